/*
 * Builds the framework's host parameters and their value text. Every maker uses ID version 1; the
 * float makers hand one text formatter and one parser to makeFloat, which wraps the plain function
 * pointers in the lambdas JUCE's attributes expect. Frequency and time use a logarithmic range,
 * decibels a linear range with a step, percent a plain linear one. Formatters choose their
 * decimals by magnitude, and parsers strip everything but number characters and scale by unit
 * letters.
 */
#include "ParameterMakers.h"

#include "OnOffParameter.h"

#include <cmath>

namespace orvek::params
{
namespace
{
// Part of every ParameterID made here, so changing it changes the ID of each parameter.
constexpr int idVersion = 1;

juce::String fixed (float value, int decimals)
{
    // With a positive decimal count the text has exactly that many places: fixed (1.234f, 1) gives
    // "1.2".
    return juce::String (value, decimals);
}

// Six significant digits at most, no trailing zeros.
juce::String general (float value)
{
    return juce::String (value, 0);
}

// Halves go to the even neighbour, as the default rounding mode does.
juce::String nearestInteger (float value)
{
    const double rounded = std::nearbyint ((double) value);
    // Values of 9e18 or more in size, infinities and NaN fail this test and are printed as a
    // double, since they cannot be cast to int64.
    if (! (std::abs (rounded) < 9.0e18))
        return juce::String (rounded, 0);
    return juce::String ((juce::int64) rounded);
}

// Keeps the characters of a number, reads a comma as the decimal point.
float readNumberCore (const juce::String& text)
{
    // Example: "-3,5 dB" keeps "-3,5", becomes "-3.5" and reads as -3.5; text with no digits reads
    // as 0.
    return text.retainCharacters ("0123456789.,-+eE").replaceCharacter (',', '.').getFloatValue();
}

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const juce::String& id,
                                                      const juce::String& name,
                                                      juce::NormalisableRange<float> range,
                                                      float defaultValue,
                                                      juce::String (*toText) (float),
                                                      float (*fromText) (const juce::String&))
{
    // The lambdas hold the function pointers by value and ignore the maximum-length argument, so
    // value text is never shortened for narrow host displays.
    auto attributes = juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction ([toText] (float value, int) { return toText (value); })
                          .withValueFromStringFunction ([fromText] (const juce::String& text) { return fromText (text); });
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, idVersion }, name, range, defaultValue, attributes);
}

juce::String dbWithPlus (float value)
{
    // Decibel parameters always show a plus sign on positive values.
    return dbToText (value, true);
}
} // namespace

std::unique_ptr<juce::AudioParameterChoice> choice (const juce::String& id,
                                                    const juce::String& name,
                                                    const juce::StringArray& choices,
                                                    int defaultIndex)
{
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, idVersion }, name, choices, defaultIndex);
}

std::unique_ptr<juce::AudioParameterBool> toggle (const juce::String& id, const juce::String& name, bool defaultValue)
{
    // Returns an OnOffParameter behind the base pointer, so its value holds only 0 or 1.
    return std::make_unique<OnOffParameter> (juce::ParameterID { id, idVersion }, name, defaultValue);
}

std::unique_ptr<juce::AudioParameterFloat> decibels (const juce::String& id,
                                                     const juce::String& name,
                                                     float min,
                                                     float max,
                                                     float defaultValue,
                                                     float interval)
{
    // The interval becomes the linear range's step size.
    return makeFloat (id, name, juce::NormalisableRange<float> (min, max, interval), defaultValue, dbWithPlus, parseNumber);
}

std::unique_ptr<juce::AudioParameterFloat> frequency (const juce::String& id,
                                                      const juce::String& name,
                                                      float min,
                                                      float max,
                                                      float defaultValue)
{
    // The logarithmic range puts the geometric middle of min and max at the control's centre: from
    // 20 to 20000 Hz, 0.5 maps to about 632 Hz.
    return makeFloat (id, name, logRange (min, max), defaultValue, hzToText, parseHz);
}

std::unique_ptr<juce::AudioParameterFloat> timeMs (const juce::String& id,
                                                   const juce::String& name,
                                                   float min,
                                                   float max,
                                                   float defaultValue)
{
    return makeFloat (id, name, logRange (min, max), defaultValue, msToText, parseMs);
}

std::unique_ptr<juce::AudioParameterFloat> percent (const juce::String& id,
                                                    const juce::String& name,
                                                    float min,
                                                    float max,
                                                    float defaultValue)
{
    return makeFloat (id, name, juce::NormalisableRange<float> (min, max), defaultValue, percentToText, parseNumber);
}

juce::NormalisableRange<float> logRange (float min, float max)
{
    return juce::NormalisableRange<float> (
        min,
        max,
        [] (float start, float end, float proportion) { return start * std::pow (end / start, proportion); },
        [] (float start, float end, float value)
        {
            const float clamped = juce::jlimit (start, end, value);
            // The value is clamped first, so anything outside the range maps to 0 or 1 rather than
            // a negative or above-one proportion; both logarithms need min above zero.
            return std::log (clamped / start) / std::log (end / start);
        },
        [] (float start, float end, float value) { return juce::jlimit (start, end, value); });
}

juce::String dbToText (float value, bool showPlusSign)
{
    // Tiny negative values would otherwise show "-0.0".
    if (std::abs (value) < 0.05f)
        value = 0.0f;

    // Below 100 in size one decimal is shown (-12.34 gives "-12.3"), from 100 on the general form,
    // so 120 gives "120".
    auto text = std::abs (value) < 100.0f ? fixed (value, 1) : general (value);
    // After the zero snap, -0.04 shows as "0.0 dB" with no sign, and 2.5 as "+2.5 dB".
    if (showPlusSign && value > 0.0f)
        text = "+" + text;
    return text + " dB";
}

juce::String hzToText (float value)
{
    // Examples: 1234 Hz gives "1.23 kHz", 12345 Hz "12.3 kHz", 440 Hz "440 Hz", 55.55 Hz "55.5 Hz"
    // or so, 7.25 Hz "7.25 Hz".
    if (value >= 1000.0f)
    {
        const float khz = value / 1000.0f;
        return fixed (khz, value >= 10000.0f ? 1 : 2) + " kHz";
    }
    if (value >= 100.0f)
        return nearestInteger (value) + " Hz";
    return fixed (value, value >= 10.0f ? 1 : 2) + " Hz";
}

juce::String msToText (float value)
{
    // Examples: 1500 ms gives "1.50 s", 250 ms "250 ms", 12.34 ms "12.3 ms".
    if (value >= 1000.0f)
        return fixed (value / 1000.0f, 2) + " s";
    if (value >= 100.0f)
        return nearestInteger (value) + " ms";
    return fixed (value, value >= 10.0f ? 1 : 2) + " ms";
}

juce::String percentToText (float value)
{
    // Rounded to a whole number, so 12.5 shows as "12%".
    return nearestInteger (value) + "%";
}

float parseNumber (const juce::String& text)
{
    return readNumberCore (text.trim());
}

float parseHz (const juce::String& text)
{
    const auto lower = text.toLowerCase().trim();
    const float number = readNumberCore (lower);
    // Any k marks kilohertz: "2.5 kHz" and "2.5k" both read as 2500.
    return lower.containsChar ('k') ? number * 1000.0f : number;
}

float parseMs (const juce::String& text)
{
    const auto lower = text.toLowerCase().trim();
    const float number = readNumberCore (lower);
    // A trailing s that is not part of ms means seconds: "1.5 s" reads as 1500, while "250 ms" and
    // "250" read as 250.
    const bool seconds = lower.endsWith ("s") && ! lower.endsWith ("ms");
    return seconds ? number * 1000.0f : number;
}
} // namespace orvek::params
