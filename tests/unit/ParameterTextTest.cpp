/*
 * Tests the framework's value-to-text formatters, its text parsers and its parameter makers. One
 * case table tags each case with an Fn value. textOf routes formatter cases and valueOf routes
 * parser cases, and each returns an unexpected result for a case of the other kind. The maker
 * tests check version hint, label, category, default text and the plain value that typed text
 * lands on after clamping.
 */
#include "framework/processor/ParameterMakers.h"

#include <gtest/gtest.h>

namespace params = orvek::params;

namespace
{
// Names which formatter or parser a table case exercises; isParser splits the table in two.
enum class Fn
{
    db,
    dbNoPlus,
    hz,
    ms,
    percent,
    parseNumber,
    parseHz,
    parseMs
};

const char* nameOf (Fn fn)
{
    switch (fn)
    {
        case Fn::db: return "dbToText";
        case Fn::dbNoPlus: return "dbToText (no plus)";
        case Fn::hz: return "hzToText";
        case Fn::ms: return "msToText";
        case Fn::percent: return "percentToText";
        case Fn::parseNumber: return "parseNumber";
        case Fn::parseHz: return "parseHz";
        case Fn::parseMs: return "parseMs";
    }
    // Reached only for a value outside the enum.
    return "";
}

bool isParser (Fn fn)
{
    return fn == Fn::parseNumber || fn == Fn::parseHz || fn == Fn::parseMs;
}

juce::String textOf (Fn fn, float value)
{
    switch (fn)
    {
        case Fn::db: return params::dbToText (value, true);
        case Fn::dbNoPlus: return params::dbToText (value, false);
        case Fn::hz: return params::hzToText (value);
        case Fn::ms: return params::msToText (value);
        case Fn::percent: return params::percentToText (value);
        case Fn::parseNumber:
        case Fn::parseHz:
        case Fn::parseMs: break;
    }
    // Parser cases get an empty string here, so a mis-tagged case fails its comparison.
    return {};
}

float valueOf (Fn fn, const juce::String& text)
{
    switch (fn)
    {
        case Fn::parseNumber: return params::parseNumber (text);
        case Fn::parseHz: return params::parseHz (text);
        case Fn::parseMs: return params::parseMs (text);
        case Fn::db:
        case Fn::dbNoPlus:
        case Fn::hz:
        case Fn::ms:
        case Fn::percent: break;
    }
    // A value no case expects, so a formatter case routed here fails visibly.
    return -12345.0f;
}
} // namespace

// Value to text for the formatters, text to value for the parsers.
TEST (ParameterText, ValueTextsAndParsers)
{
    struct Case
    {
        Fn fn;
        float value;
        const char* text;
    };
    // Decibels show one decimal with a plus for positive values, and -0.04 to 0.04 read "0.0 dB".
    // Whole-number formats round halves to even, so 440.5 gives 440 and 441.5 gives 442. A value
    // that rounds up across a boundary keeps the lower format, as 99.96 gives "100.0 Hz". Parsers
    // accept a comma decimal and a k or s suffix, and read empty text as 0.
    const Case cases[] = {
        { Fn::db, 0.04f, "0.0 dB" },
        { Fn::db, 3.0f, "+3.0 dB" },
        { Fn::db, -6.0f, "-6.0 dB" },
        { Fn::db, 24.0f, "+24.0 dB" },
        { Fn::db, -0.04f, "0.0 dB" },
        { Fn::db, -0.05f, "-0.1 dB" },
        { Fn::db, 0.05f, "+0.1 dB" },
        { Fn::db, 0.0f, "0.0 dB" },
        { Fn::db, 150.0f, "+150 dB" },
        { Fn::db, -123.456f, "-123.456 dB" },
        { Fn::dbNoPlus, 3.0f, "3.0 dB" },

        { Fn::hz, 0.6f, "0.60 Hz" },
        { Fn::hz, 80.0f, "80.0 Hz" },
        { Fn::hz, 440.5f, "440 Hz" },
        { Fn::hz, 441.5f, "442 Hz" },
        { Fn::hz, 8000.0f, "8.00 kHz" },
        { Fn::hz, 20000.0f, "20.0 kHz" },
        { Fn::hz, 99.96f, "100.0 Hz" },
        { Fn::hz, 999.6f, "1000 Hz" },
        { Fn::hz, 1000.0f, "1.00 kHz" },
        { Fn::hz, 9999.0f, "10.00 kHz" },
        { Fn::hz, 10000.0f, "10.0 kHz" },
        { Fn::hz, 9.999f, "10.00 Hz" },

        { Fn::ms, 1.0f, "1.00 ms" },
        { Fn::ms, 12.34f, "12.3 ms" },
        { Fn::ms, 375.0f, "375 ms" },
        { Fn::ms, 1500.0f, "1.50 s" },
        { Fn::ms, 99.96f, "100.0 ms" },
        { Fn::ms, 999.5f, "1000 ms" },
        { Fn::ms, 998.5f, "998 ms" },
        { Fn::ms, 12000.0f, "12.00 s" },

        { Fn::percent, 40.0f, "40%" },
        { Fn::percent, 99.6f, "100%" },
        { Fn::percent, -0.4f, "0%" },
        { Fn::percent, 40.5f, "40%" },
        { Fn::percent, 41.5f, "42%" },

        { Fn::parseNumber, -6.0f, "-6 dB" },
        { Fn::parseNumber, 3.0f, "+3" },
        { Fn::parseNumber, 50.0f, "50 %" },
        { Fn::parseNumber, 0.0f, "none" },
        { Fn::parseNumber, 0.0f, "" },
        { Fn::parseNumber, 0.5f, "0,5" },
        { Fn::parseNumber, 1000.0f, "1e3" },
        { Fn::parseNumber, 12.5f, "  12.5  " },

        { Fn::parseHz, 880.0f, "880 Hz" },
        { Fn::parseHz, 1200.0f, "  1.2 KHZ  " },
        { Fn::parseHz, 1500.0f, "1.5k" },
        { Fn::parseHz, 1500.0f, "1,5 kHz" },
        { Fn::parseHz, 2000.0f, "2 khz" },
        { Fn::parseHz, 0.0f, "" },

        { Fn::parseMs, 2.0f, "2 sec" },
        { Fn::parseMs, 500.0f, "0.5s" },
        { Fn::parseMs, 1500.0f, "1.5 s" },
        { Fn::parseMs, 2000.0f, "2S" },
        { Fn::parseMs, 250.0f, "250ms" },
        { Fn::parseMs, 250.0f, "250 ms" },
        { Fn::parseMs, 250.0f, "250" },
        { Fn::parseMs, 0.0f, "" },
    };

    for (const auto& c : cases)
    {
        // Labels any failure with the function, value and text of its case.
        SCOPED_TRACE (juce::String (nameOf (c.fn)) + " " + juce::String (c.value) + " / \"" + c.text + "\"");
        if (isParser (c.fn))
            EXPECT_FLOAT_EQ (valueOf (c.fn, c.text), c.value);
        else
            EXPECT_EQ (textOf (c.fn, c.value), juce::String (c.text));
    }
}

TEST (ParameterText, LogRangeMapsGeometricallyAndClampsOutside)
{
    const auto range = params::logRange (20.0f, 2000.0f);
    EXPECT_FLOAT_EQ (range.start, 20.0f);
    EXPECT_FLOAT_EQ (range.end, 2000.0f);
    EXPECT_EQ (range.interval, 0.0f);
    // The midpoint of a log range is the geometric mean, sqrt(20 * 2000) = 200.
    EXPECT_NEAR (range.convertFrom0to1 (0.5f), 200.0f, 1e-3f);
    EXPECT_NEAR (range.convertFrom0to1 (0.0f), 20.0f, 1e-4f);
    EXPECT_NEAR (range.convertFrom0to1 (1.0f), 2000.0f, 1e-2f);
    EXPECT_NEAR (range.convertTo0to1 (200.0f), 0.5f, 1e-6f);
    // Values outside the range clamp to 0 and 1.
    EXPECT_EQ (range.convertTo0to1 (5.0f), 0.0f);
    EXPECT_EQ (range.convertTo0to1 (9000.0f), 1.0f);
    EXPECT_EQ (range.snapToLegalValue (9000.0f), 2000.0f);
    EXPECT_EQ (range.snapToLegalValue (1.0f), 20.0f);
    // With interval 0 an in-range value is not snapped.
    EXPECT_EQ (range.snapToLegalValue (333.0f), 333.0f);
}

TEST (ParameterText, MakersGiveVersionOneNoLabelAndTheirKindsTexts)
{
    struct Case
    {
        std::unique_ptr<juce::RangedAudioParameter> parameter;
        const char* defaultText;
        const char* typed;
        float typedPlain; // the plain value the typed text lands on, clamped to the range
    };
    // "+30 dB" clamps to 24, "9 kHz" to 2000 and empty text, read as 0 ms, to the 1 ms minimum.
    Case cases[] = {
        { params::decibels ("gain", "Gain", -24.0f, 24.0f, 3.0f, 0.5f), "+3.0 dB", "+30 dB", 24.0f },
        { params::frequency ("cut", "Cut", 20.0f, 2000.0f, 440.0f), "440 Hz", "1.2k", 1200.0f },
        { params::frequency ("low", "Low", 20.0f, 2000.0f, 80.0f), "80.0 Hz", "9 kHz", 2000.0f },
        { params::timeMs ("time", "Time", 1.0f, 4000.0f, 1500.0f), "1.50 s", "0.5s", 500.0f },
        { params::timeMs ("short", "Short", 1.0f, 4000.0f, 12.34f), "12.3 ms", "", 1.0f },
        { params::percent ("amount", "Amount", 0.0f, 200.0f, 40.0f), "40%", "250 %", 200.0f },
        { params::percent ("dry", "Dry", 0.0f, 100.0f, 0.0f), "0%", "-5", 0.0f },
    };

    for (auto& c : cases)
    {
        auto& p = *c.parameter;
        SCOPED_TRACE (p.getParameterID());
        EXPECT_EQ (p.getVersionHint(), 1);
        EXPECT_EQ (p.getLabel(), juce::String());
        EXPECT_EQ (p.getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (p.isAutomatable());
        EXPECT_FALSE (p.isMetaParameter());
        EXPECT_FALSE (p.isOrientationInverted());
        EXPECT_EQ (p.getCurrentValueAsText(), juce::String (c.defaultText));
        // The tolerance is relative with a small floor, so values near zero are still checked.
        EXPECT_NEAR (p.convertFrom0to1 (p.getValueForText (c.typed)), c.typedPlain, 1e-3f * c.typedPlain + 1e-4f);
    }

    // The decibel maker keeps its interval; the percent maker is continuous.
    auto db = params::decibels ("gain", "Gain", -24.0f, 24.0f, 0.0f, 0.5f);
    // The interval passes through unchanged and the range stays linear.
    EXPECT_EQ (db->getNormalisableRange().interval, 0.5f);
    EXPECT_EQ (db->getNormalisableRange().skew, 1.0f);
    auto pc = params::percent ("amount", "Amount", 0.0f, 100.0f, 10.0f);
    EXPECT_EQ (pc->getNormalisableRange().interval, 0.0f);

    auto choice = params::choice ("pick", "Pick", { "A", "B", "C" }, 2);
    EXPECT_EQ (choice->getVersionHint(), 1);
    EXPECT_EQ (choice->getIndex(), 2);
    EXPECT_EQ (choice->getCurrentValueAsText(), "C");

    auto toggle = params::toggle ("on", "On", true);
    EXPECT_EQ (toggle->getVersionHint(), 1);
    EXPECT_EQ (toggle->getCurrentValueAsText(), "On");
    // getText is reached through the base class, as a host calls it.
    EXPECT_EQ (static_cast<juce::AudioProcessorParameter&> (*toggle).getText (0.0f, 100), "Off");
}
