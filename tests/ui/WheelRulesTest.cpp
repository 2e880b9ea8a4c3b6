/*
 * Tests the mouse-wheel step rules: each rule maps a value, a direction and a fine flag to the
 * next value. The rules tested are a linear grid, a magnitude-dependent time step and a list of
 * stops. Also tests the ratio stop lists, the size of one wheel click, and how defaultFor picks a
 * rule for a parameter from its kind or from the text it displays. A rule that is empty means the
 * parameter has no wheel rule. Results are compared with a tolerance of 1e-4, scaled up for values
 * above 1.
 */
#include "framework/processor/ParameterMakers.h"
#include "framework/ui/WheelRules.h"

#include <gtest/gtest.h>

namespace
{
namespace wheel = orvek::wheel;

struct StepCase
{
    const char* name;
    wheel::Rule rule;
    float from;
    int direction;
    bool fine;
    float expected;
};

TEST (WheelRules, StepsToTheNeighbouringGridPointOrStop)
{
    const auto ratios = wheel::list (wheel::ratioStops (20.0f));
    // Runs the millisecond rule on seconds: 0.25 s becomes 250 ms, steps to 260 ms and comes back
    // as 0.26 s.
    const auto seconds = [] (float v, int d, bool f) { return wheel::time() (v * 1000.0f, d, f) / 1000.0f; };
    const StepCase cases[] {
        { "linear between points up", wheel::linear (1.0f), 2.5f, 1, false, 3.0f },
        { "linear between points down", wheel::linear (1.0f), 2.5f, -1, false, 2.0f },
        { "linear just above a point up", wheel::linear (1.0f), 3.0005f, 1, false, 4.0f },
        { "linear just above a point down", wheel::linear (1.0f), 3.0005f, -1, false, 2.0f },
        { "linear just below a point up", wheel::linear (1.0f), 2.9995f, 1, false, 4.0f },
        { "linear just below a point down", wheel::linear (1.0f), 2.9995f, -1, false, 2.0f },
        { "linear direction 0 counts as down", wheel::linear (1.0f), 2.5f, 0, false, 2.0f },
        { "linear fine is a fifth", wheel::linear (0.5f), 1.0f, 1, true, 1.1f },
        { "linear fine down", wheel::linear (0.5f), 1.0f, -1, true, 0.9f },
        { "time 250 up", wheel::time(), 250.0f, 1, false, 260.0f },
        { "time 250 down", wheel::time(), 250.0f, -1, false, 240.0f },
        { "time 200 up takes the larger step", wheel::time(), 200.0f, 1, false, 220.0f },
        { "time 200 down takes the smaller step", wheel::time(), 200.0f, -1, false, 190.0f },
        { "time 1000 up", wheel::time(), 1000.0f, 1, false, 1100.0f },
        { "time 1000 down", wheel::time(), 1000.0f, -1, false, 950.0f },
        { "time 0.05 up", wheel::time(), 0.05f, 1, false, 0.06f },
        { "time 250 fine up", wheel::time(), 250.0f, 1, true, 252.0f },
        { "time 6000 up", wheel::time(), 6000.0f, 1, false, 6500.0f },
        { "seconds 0.25 up", seconds, 0.25f, 1, false, 0.26f },
        { "seconds 0.25 down", seconds, 0.25f, -1, false, 0.24f },
        { "ratio 3.5 up", ratios, 3.5f, 1, false, 4.0f },
        { "ratio 3.5 down", ratios, 3.5f, -1, false, 3.0f },
        { "ratio top holds", ratios, 20.0f, 1, false, 20.0f },
        { "ratio bottom holds", ratios, 1.0f, -1, false, 1.0f },
        { "ratio on a stop up", ratios, 4.0f, 1, false, 6.0f },
        { "list without stops leaves the value", wheel::list ({}), 7.25f, 1, false, 7.25f },
        { "list without stops leaves the value down", wheel::list ({}), 7.25f, -1, false, 7.25f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (c.rule (c.from, c.direction, c.fine), c.expected, 1.0e-4f * std::max (1.0f, c.expected)) << c.name;
}

TEST (WheelRules, RatioStops)
{
    using V = std::vector<float>;
    // The stops run 1 to 4 in ones and then in twos. The maximum always closes the list, as with 5
    // and with 0.5, where it is the only stop.
    EXPECT_EQ (wheel::ratioStops (20.0f), (V { 1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20 }));
    EXPECT_EQ (wheel::ratioStops (5.0f), (V { 1, 2, 3, 4, 5 }));
    EXPECT_EQ (wheel::ratioStops (0.5f), (V { 0.5f }));
    const auto upTo30 = wheel::ratioStops (30.0f);
    // Up to 30 the list has 15 stops and ends 24, 30, so the steps widen above 20.
    ASSERT_EQ (upTo30.size(), 15u);
    EXPECT_EQ (upTo30[13], 24.0f);
    EXPECT_EQ (upTo30[14], 30.0f);
}

TEST (WheelRules, OneClickOfTheWheelIsOneNotch)
{
#if JUCE_LINUX || JUCE_BSD
    // What JUCE's X11 layer reports for one click.
    EXPECT_EQ (wheel::notch, 50.0f / 256.0f);
#else
    // The expected click size differs by platform, following the wheel delta each JUCE backend
    // reports.
    EXPECT_EQ (wheel::notch, 0.234375f);
#endif
}

// A float parameter with a text function of the test's own.
std::unique_ptr<juce::AudioParameterFloat> floatWithText (juce::NormalisableRange<float> range,
                                                          std::function<juce::String (float)> toText)
{
    // defaultFor sees only the text this produces, so each case controls the unit that the
    // parameter shows.
    auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction (
        [toText] (float v, int) { return toText (v); });
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "p", 1 }, "P", range, range.start, attributes);
}

struct DefaultCase
{
    const char* name;
    std::unique_ptr<juce::RangedAudioParameter> parameter;
    float from;
    // up and down are the results of one notch each way from 'from'.
    float up, down; // NAN: the parameter gets no rule
};

TEST (WheelRules, DefaultForTheFrameworksParameterKinds)
{
    namespace p = orvek::params;
    std::vector<DefaultCase> cases;
    // NaN in up marks a parameter expected to get no rule at all.
    const float none = std::numeric_limits<float>::quiet_NaN();
    // A span of 11 dB, below 12, steps by 0.5 dB. The 48 dB span below steps by 1 dB.
    cases.push_back ({ "dB span below 12 steps half decibels", p::decibels ("a", "A", -6.0f, 5.0f, 0.0f, 0.0f), 1.0f, 1.5f, 0.5f });
    cases.push_back ({ "dB span of 12 or more steps decibels", p::decibels ("a", "A", -24.0f, 24.0f, 0.0f, 0.0f), 1.0f, 2.0f, 0.0f });
    cases.push_back ({ "milliseconds", p::timeMs ("a", "A", 1.0f, 4000.0f, 375.0f), 250.0f, 260.0f, 240.0f });
    // A 40 % span steps by 1 and a 120 % span by 5.
    cases.push_back ({ "percent over a span below 50", p::percent ("a", "A", 0.0f, 40.0f, 0.0f), 10.0f, 11.0f, 9.0f });
    cases.push_back ({ "percent over a wide span", p::percent ("a", "A", 0.0f, 120.0f, 40.0f), 40.0f, 45.0f, 35.0f });
    cases.push_back ({ "frequencies get no rule", p::frequency ("a", "A", 20.0f, 2000.0f, 80.0f), 80.0f, none, none });
    cases.push_back ({ "choices step by one", p::choice ("a", "A", { "x", "y", "z" }, 0), 1.0f, 2.0f, 0.0f });
    // The rule does not clamp to the range: a toggle at 0 stepped down gives -1.
    cases.push_back ({ "toggles step by one", p::toggle ("a", "A", false), 0.0f, 1.0f, -1.0f });
    cases.push_back ({ "integers step by one",
                       std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "i", 1 }, "I", 0, 10, 3), 3.0f, 4.0f, 2.0f });
    // Plain seconds shown as milliseconds or seconds.
    cases.push_back ({ "plain seconds shown in ms",
                       floatWithText ({ 0.0f, 1.0f }, [] (float v) { return juce::String (v * 1000.0f, 0) + " ms"; }),
                       0.25f, 0.26f, 0.24f });
    cases.push_back ({ "plain seconds shown in s",
                       floatWithText ({ 0.0f, 4.0f }, [] (float v) { return juce::String (v, 2) + " s"; }),
                       0.25f, 0.26f, 0.24f });
    // A plain 1500 shown as 1.5 s is in milliseconds already.
    cases.push_back ({ "plain milliseconds shown in s",
                       floatWithText ({ 0.0f, 3000.0f }, [] (float v) { return juce::String (v / 1000.0f, 2) + " s"; }),
                       1500.0f, 1600.0f, 1400.0f });
    // Text ending in ": 1" marks a ratio, which steps through the ratio stops.
    cases.push_back ({ "ratios step through the ratio stops",
                       floatWithText ({ 1.0f, 20.0f }, [] (float v) { return juce::String (v, 1) + ": 1"; }), 3.5f, 4.0f, 3.0f });
    cases.push_back ({ "other units get no rule",
                       floatWithText ({ 0.0f, 10.0f }, [] (float v) { return juce::String (v, 1) + " st"; }), 1.0f, none, none });

    for (auto& c : cases)
    {
        const auto rule = wheel::defaultFor (*c.parameter);
        if (std::isnan (c.up))
        {
            // An empty rule converts to false, which is how "no rule" shows.
            EXPECT_FALSE (rule) << c.name;
            continue;
        }
        ASSERT_TRUE (rule) << c.name;
        EXPECT_NEAR (rule (c.from, 1, false), c.up, 1.0e-4f * std::max (1.0f, std::abs (c.up))) << c.name;
        EXPECT_NEAR (rule (c.from, -1, false), c.down, 1.0e-4f * std::max (1.0f, std::abs (c.down))) << c.name;
    }
}

TEST (WheelRules, DefaultForTheProductsTimeKnobsIsTheMillisecondRule)
{
    // 1..4000 ms on a log scale shows "63.2 ms" in the middle: plain milliseconds.
    auto time = orvek::params::timeMs ("t", "Time", 1.0f, 4000.0f, 375.0f);
    const auto rule = wheel::defaultFor (*time);
    ASSERT_TRUE (rule);
    // A coarse step at 1000 ms is 100. The fine step is a fifth of that, 20.
    EXPECT_NEAR (rule (1000.0f, 1, false), 1100.0f, 1.0e-3f);
    EXPECT_NEAR (rule (1000.0f, 1, true), 1020.0f, 1.0e-3f);
}
} // namespace
