/*
 * Pure helpers behind knob interaction: deciding when a press becomes a drag, turning the
 * pointer's offset into a normalised change, splitting wheel deltas into whole notches, stepping a
 * parameter by a plain-unit wheel rule, and parsing value text and choice names. None keeps state,
 * so the caller must store the wheel remainder that wheelNotches returns and pass it back on the
 * next wheel event.
 */
#include "KnobRules.h"

#include <cmath>

namespace orvek::knob
{
bool passesDragThreshold (juce::Point<float> press, juce::Point<float> pointer)
{
    // The distance is rounded before the test, so a 2.5 px move rounds to 3 and already passes.
    return std::round (press.getDistanceFrom (pointer)) >= (float) dragThreshold;
}

float dragDelta (juce::Point<int> anchor, juce::Point<int> pointer, bool fine)
{
    const auto offset = pointer - anchor;
    // Screen y grows downward, so y is subtracted to make upward movement positive. Offset (40,
    // -22): 40 × 0.25 + 22 = 32, and 32 / 220 ≈ 0.145, or ≈ 0.0145 when fine.
    return ((float) offset.x * horizontalWeight - (float) offset.y) / dragRange * (fine ? fineDragFactor : 1.0f);
}

Notches wheelNotches (float delta, float remainder, float notch)
{
    if ((remainder > 0.0f && delta < 0.0f) || (remainder < 0.0f && delta > 0.0f))
        remainder = 0.0f;

    // Delta 0.3, remainder 0.8, notch 0.5: n = 1.4, so 1 notch and 0.4 carried. trunc rounds
    // toward zero, so a negative n keeps a negative remainder.
    const float n = delta / notch + remainder;
    const float whole = std::trunc (n);
    return { (int) whole, n - whole };
}

float applyWheelRule (const wheel::Rule& rule, const juce::RangedAudioParameter& parameter, float normalised,
                      int direction, bool fine)
{
    const auto& range = parameter.getNormalisableRange();
    float plain = parameter.convertFrom0to1 (normalised);
    float result = normalised;
    for (int i = 0; i < maxRuleRepeats; ++i)
    {
        const float next = juce::jlimit (range.start, range.end, rule (plain, direction, fine));
        if (next == plain)
            break;
        plain = next;
        result = parameter.convertTo0to1 (next);
        if (std::abs (result - normalised) >= 1.0e-6f)
            return result;
    }
    // The last step tried, or the value itself when no step moved it.
    return result;
}

ValueTextParts splitValueText (const juce::String& text)
{
    const auto t = text.trim();
    const int space = t.lastIndexOfChar (' ');
    if (space > 0 && ! t.substring (space + 1).containsAnyOf ("0123456789"))
        return { t.substring (0, space), t.substring (space + 1) };
    return { t, {} };
}

int findChoice (const juce::StringArray& choices, const juce::String& text)
{
    const auto wanted = text.trim();
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].trim().equalsIgnoreCase (wanted))
            return i;
    return -1;
}
} // namespace orvek::knob
