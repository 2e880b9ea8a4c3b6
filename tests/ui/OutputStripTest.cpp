/*
 * Checks the output strip's meters and geometry. Each test fills an orvek::LevelMeterSource the
 * way the audio thread would, then calls advanceMeters with a clock it steps by hand, and reads
 * back each channel's bar, hold and clip state and the readout text. Each frame empties the
 * source's accumulators, so a feed only counts toward the next frame. The static helpers levelToY,
 * knobBounds, meterAreaFor and tickValues are checked without a component. The last test checks
 * changedArea's rectangles, for single and combined changes, against the level scale and the
 * strip's live area.
 */
#include "framework/ui/HelpText.h"
#include "framework/ui/onyx/OutputStrip.h"
#include "support/KnobTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using orvek::onyx::OutputStrip;

// A meter feed the test fills as the audio thread would.
struct FixtureSource
{
    // Accumulates as one audio block would: sample counts add up, and the peak keeps the larger of
    // the stored and new values, so two feeds before a frame merge into their maximum. The sum of
    // squares grows by a fixed 0.1 per call.
    void feed (float peakLeft, float peakRight, int samples = 256)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            source.numSamples[ch] += samples;
            source.peak[ch] = std::max (source.peak[ch].load(), ch == 0 ? peakLeft : peakRight);
            source.sumSquares[ch] = source.sumSquares[ch] + 0.1f;
        }
    }
    void feed (float peak) { feed (peak, peak); }

    orvek::LevelMeterSource source;
};

float db (float gain) { return 20.0f * std::log10 (gain); }
// Decibels to linear gain, e.g. gain (-6) ≈ 0.501 and gain (-12) ≈ 0.251, so the strip's reading
// lands on a round dB value.
float gain (float dB) { return std::pow (10.0f, dB / 20.0f); }

struct StripRig
{
    // The same 76 by 516 bounds as the layout tests, so the meter geometry matches the numbers
    // checked there.
    StripRig() { strip.setBounds (0, 0, 76, 516); }

    // Frames of 1/60 s from t = 1 s.
    void frame (double dt = 1.0 / 60.0)
    {
        // The clock moves before the meters advance; a negative dt steps it backwards, as the gap
        // test needs.
        t += dt;
        strip.advanceMeters (t);
    }

    FixtureSource feed;
    // Declared after feed, because members are built in declaration order and the strip needs the
    // source to exist first.
    OutputStrip strip { feed.source, {}, "Peak" };
    double t = 1.0;
};

TEST (OutputStrip, FullScaleLightsTheClipLampAndTheRedReadoutJustBelowDoesNot)
{
    struct Case
    {
        float peak;
        bool clip;
    };
    // 0.9999 is about −0.0009 dB and counts as full scale; 0.999 is about −0.009 dB and does not.
    // 1.5 lies above full scale and still clips.
    const Case cases[] { { 1.0f, true }, { 0.9999f, true }, { 0.999f, false }, { 1.5f, true } };
    for (const auto& c : cases)
    {
        StripRig rig;
        rig.feed.feed (c.peak, 0.1f);
        rig.strip.advanceMeters (1.0);
        EXPECT_EQ (rig.strip.channel (0).clip, c.clip) << c.peak;
        EXPECT_FALSE (rig.strip.channel (1).clip) << c.peak;
        // The lamp and the readout reaching clipDb must agree case by case.
        EXPECT_EQ (rig.strip.getReadoutMax() >= OutputStrip::clipDb, c.clip) << c.peak;
    }
}

TEST (OutputStrip, TheBarFallsFifteenDecibelsASecondAndTheHoldWaitsOneAndAHalfSeconds)
{
    StripRig rig;
    for (int i = 0; i < 30; ++i)
    {
        rig.feed.feed (gain (-12.0f));
        rig.frame();
    }
    EXPECT_NEAR (rig.strip.channel (0).bar, -12.0f, 1.0e-4f);
    EXPECT_NEAR (rig.strip.channel (0).hold, -12.0f, 1.0e-4f);

    // Silence: one second of frames, then the rest of the hold time.
    for (int i = 0; i < 60; ++i)
        rig.frame();
    // 60 frames make one second, so 15 dB of fall takes the bar from −12 to −27 while the hold
    // stays put.
    EXPECT_NEAR (rig.strip.channel (0).bar, -27.0f, 1.0e-3f);
    EXPECT_NEAR (rig.strip.channel (0).hold, -12.0f, 1.0e-4f);
    for (int i = 0; i < 30; ++i)
        rig.frame();
    EXPECT_NEAR (rig.strip.channel (0).hold, -12.0f, 1.0e-4f); // exactly 1.5 s: still held
    rig.frame();
    // One frame past 1.5 s the hold drops to the bar. By then the bar has fallen for 91 frames:
    // −12 − 15 × 91/60 = −34.75.
    EXPECT_NEAR (rig.strip.channel (0).hold, rig.strip.channel (0).bar, 1.0e-4f);
    EXPECT_NEAR (rig.strip.channel (0).bar, -34.75f, 1.0e-2f);

    // A higher peak sets the hold at once.
    rig.feed.feed (gain (-6.0f));
    rig.frame();
    // A rise is taken at once: bar and hold both jump to −6 within one frame, and the lamp stays
    // off.
    EXPECT_NEAR (rig.strip.channel (0).hold, -6.0f, 1.0e-4f);
    EXPECT_NEAR (rig.strip.channel (0).bar, -6.0f, 1.0e-4f);
    EXPECT_FALSE (rig.strip.channel (0).clip);
}

TEST (OutputStrip, AMonoSourceMirrorsTheLeftChannel)
{
    StripRig rig;
    rig.feed.source.numChannels = 1;
    rig.feed.feed (1.0f, 0.0f);
    // The right accumulator is empty. With numChannels at 1, the right channel shows the left's 0
    // dB peak and its clip lamp.
    rig.feed.source.numSamples[1] = 0;
    rig.frame();
    EXPECT_FLOAT_EQ (rig.strip.channel (1).bar, 0.0f);
    EXPECT_FLOAT_EQ (rig.strip.channel (1).hold, 0.0f);
    EXPECT_TRUE (rig.strip.channel (1).clip);
}

TEST (OutputStrip, AGapInFramesCountsATenthOfASecondAndABackwardsClockNothing)
{
    StripRig rig;
    rig.feed.feed (gain (-6.0f));
    rig.frame();
    // A 0.5 s gap drops the bar only 1.5 dB, which is 15 dB/s × 0.1 s, so the time step is capped
    // at a tenth of a second.
    rig.frame (0.5);
    EXPECT_NEAR (rig.strip.channel (0).bar, -7.5f, 1.0e-4f);
    rig.frame (-0.3);
    EXPECT_NEAR (rig.strip.channel (0).bar, -7.5f, 1.0e-4f);
    // This 0.75 dB drop is 15 × 0.05. The backwards time became the reference, so this step counts
    // only its own 0.05 s.
    rig.frame (0.05);
    EXPECT_NEAR (rig.strip.channel (0).bar, -8.25f, 1.0e-4f);
}

TEST (OutputStrip, SilenceLetsTheBarsFallAndNeverLightsALamp)
{
    StripRig rig;
    // 600 frames are ten seconds with no samples. The bar ends clamped at floorDb, and the readout
    // stays at its empty dash.
    for (int i = 0; i < 600; ++i)
        rig.frame();
    EXPECT_FLOAT_EQ (rig.strip.channel (0).bar, OutputStrip::floorDb);
    EXPECT_FALSE (rig.strip.channel (0).clip);
    EXPECT_EQ (rig.strip.readoutText(), "-");
}

TEST (OutputStrip, TheFrameTakesEveryAccumulatorOnce)
{
    StripRig rig;
    rig.feed.feed (0.5f);
    rig.frame();
    for (int ch = 0; ch < 2; ++ch)
    {
        // advanceMeters zeroes each accumulator it reads, so no block is counted by two frames.
        EXPECT_EQ (rig.feed.source.numSamples[ch].load(), 0);
        EXPECT_EQ (rig.feed.source.peak[ch].load(), 0.0f);
        EXPECT_EQ (rig.feed.source.sumSquares[ch].load(), 0.0f);
    }
}

TEST (OutputStrip, ReadoutTextWithTheUnicodeMinusAndAClickResets)
{
    StripRig rig;
    EXPECT_EQ (rig.strip.readoutText(), "-");
    rig.feed.feed (gain (-3.24f));
    rig.frame();
    // One decimal, with the Unicode minus sign rather than a hyphen.
    EXPECT_EQ (rig.strip.readoutText(), juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92" "3.2")));
    rig.feed.feed (gain (-8.0f));
    rig.frame();
    // A lower level leaves the readout at the highest value seen.
    EXPECT_EQ (rig.strip.readoutText(), juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92" "3.2")));

    rig.feed.feed (1.0f);
    rig.frame();
    int resets = 0;
    rig.strip.onReset = [&resets] { ++resets; };
    testing_support::MouseSynth mouse { rig.strip };
    // The point (30, 200) lies inside the meter. A press there fires onReset once and clears the
    // readout, both clip lamps and both holds.
    rig.strip.mouseDown (mouse.at ({ 30.0f, 200.0f }));
    EXPECT_EQ (resets, 1);
    EXPECT_EQ (rig.strip.readoutText(), "-");
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_FALSE (rig.strip.channel (ch).clip);
        EXPECT_FLOAT_EQ (rig.strip.channel (ch).hold, rig.strip.channel (ch).bar);
    }
}

TEST (OutputStrip, AReadoutOverrideSuppliesTheValue)
{
    StripRig rig;
    // With an override set, getReadoutMax returns the override's value even while the meter has a
    // 0 dB peak.
    rig.strip.readoutOverride = [] { return -42.0f; };
    rig.feed.feed (1.0f);
    rig.frame();
    EXPECT_FLOAT_EQ (rig.strip.getReadoutMax(), -42.0f);
}

TEST (OutputStrip, LevelScale)
{
    const juce::Rectangle<float> meter { 25.6f, 83.2f, 44.0f, 296.0f };
    // The scale is inset 4.8 px at the top and at the bottom of the 296 px meter, which leaves
    // 286.4 px.
    const float usable = 296.0f - 9.6f;
    struct Case
    {
        float dB, fraction;
    };
    // The scale has two linear pieces. From 0 to −24 dB takes 62 % of the height, so −12 gives
    // 0.31: y = 88 + 286.4 × 0.31 = 176.784. From −24 to −60 dB takes the other 38 %, so −42 lands
    // at 0.81. Levels above 0 clamp to the top and levels below −60 to the bottom.
    const Case cases[] { { 0.0f, 0.0f }, { 6.0f, 0.0f }, { -12.0f, 0.31f }, { -24.0f, 0.62f }, { -42.0f, 0.81f },
                         { -60.0f, 1.0f }, { -120.0f, 1.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (OutputStrip::levelToY (c.dB, meter), 83.2f + 4.8f + usable * c.fraction, 1.0e-3f) << c.dB;
}

TEST (OutputStrip, LayoutAt76x516WithOneKnob)
{
    testing_support::KnobRig knobRig ([] (vesk::VeskProcessor& p) -> juce::RangedAudioParameter& { return *p.output; }, "Output");
    FixtureSource feed;
    OutputStrip strip (feed.source, { &knobRig.knob }, "Peak");
    strip.setBounds (0, 0, 76, 516);

    EXPECT_EQ (strip.getReadoutArea(), juce::Rectangle<float> (11.6f, 32.8f, 52.8f, 20.8f));
    const auto meter = strip.getMeterArea();
    EXPECT_FLOAT_EQ (meter.getX(), 25.6f);
    EXPECT_FLOAT_EQ (meter.getY(), 83.2f);
    EXPECT_FLOAT_EQ (meter.getWidth(), 44.0f);
    EXPECT_NEAR (meter.getHeight(), 296.0f, 1.0e-3f);
    // The single knob takes the bottom slot, the same as index 1 of 2 in the next test, and
    // becomes a visible child of the strip.
    EXPECT_EQ (knobRig.knob.getBounds(), juce::Rectangle<int> (8, 416, 60, 86));
    EXPECT_EQ (knobRig.knob.getParentComponent(), &strip);
    EXPECT_TRUE (knobRig.knob.isVisible());
    EXPECT_EQ (strip.liveArea(), juce::Rectangle<int> (8, 0, 66, 383));
    EXPECT_EQ (OutputStrip::tickValues (meter.getHeight()).size(), 10u);
    EXPECT_EQ (orvek::findHelp (&strip), "Output: peak meter. Click it to reset the peak and the clip lamps");
    EXPECT_EQ (strip.getDescription(), "Output: peak meter. Click it to reset the peak and the clip lamps");
    // The knob belongs to knobRig, so it is detached here before the strip goes out of scope.
    strip.removeChildComponent (&knobRig.knob);
}

TEST (OutputStrip, KnobsStackUpwardsAndTheMeterNeverGoesBelowZero)
{
    // Slots count from the top: index 1 of 2 sits at the bottom, and index 0 sits one 86 px slot
    // plus a 16 px gap higher, at y 314.
    EXPECT_EQ (OutputStrip::knobBounds (76, 516, 2, 1), juce::Rectangle<int> (8, 416, 60, 86));
    EXPECT_EQ (OutputStrip::knobBounds (76, 516, 2, 0), juce::Rectangle<int> (8, 314, 60, 86));
    // With no knobs the meter ends 32 px above the bottom, 400.8 px tall. Two knobs take 0.8 × 298
    // = 238.4 px and leave 194.4. A strip too short gives 0, never a negative height.
    EXPECT_NEAR (OutputStrip::meterAreaFor (76, 516, 0).getHeight(), 516.0f - 83.2f - 32.0f, 1.0e-3f);
    EXPECT_NEAR (OutputStrip::meterAreaFor (76, 516, 2).getHeight(), 516.0f - 83.2f - 0.8f * 298.0f, 1.0e-3f);
    EXPECT_EQ (OutputStrip::meterAreaFor (76, 150, 1).getHeight(), 0.0f);
    EXPECT_EQ (OutputStrip::meterAreaFor (76, 0, 3).getHeight(), 0.0f);
}

TEST (OutputStrip, TickSetsByMeterHeight)
{
    struct Case
    {
        float height;
        size_t count;
    };
    // The editor's strip (296) and the meter windows of other sizes.
    const Case cases[] { { 200.0f, 5 }, { 208.0f, 5 }, { 208.1f, 8 }, { 220.0f, 8 }, { 240.0f, 8 }, { 240.1f, 10 },
                         { 250.0f, 10 }, { 296.0f, 10 }, { 0.0f, 5 } };
    // Heights up to and including 208 px get 5 ticks, up to and including 240 get 8, and taller
    // meters get 10. A zero height falls in the smallest set.
    for (const auto& c : cases)
        EXPECT_EQ (OutputStrip::tickValues (c.height).size(), c.count) << c.height;
    EXPECT_EQ (OutputStrip::tickValues (220.0f), (std::vector<int> { 0, 3, 6, 12, 18, 24, 36, 60 }));
}
} // namespace

TEST (OutputStrip, AFrameRepaintsOnlyThePartsThatChangedWithinTheLiveArea)
{
    StripRig rig;
    const auto& strip = rig.strip;
    const auto meter = strip.getMeterArea();
    // Pixel columns of the left and right bars; they overlap between 46 and 49.
    const int left = 26, leftRight = 49, right = 46, rightRight = 69;
    // The state each change is measured from: left bar and hold at −20 dB, the right ones at the
    // floor, no lamps and an empty readout.
    OutputStrip::Shown quiet { { -20.0f, OutputStrip::floorDb }, { -20.0f, OutputStrip::floorDb }, { false, false }, "-" };
    const auto y = [&] (float dB) { return OutputStrip::levelToY (dB, meter); };
    struct Case
    {
        const char* what;
        std::function<void (OutputStrip::Shown&)> change;
        juce::Rectangle<int> expected;
    };
    // A bar change spans its old and new tops padded by 4 px, and a hold change is padded by 4.75
    // px. A right bar rising from the floor spans down to the bottom of the usable scale. The lamp
    // has a fixed rectangle, and the readout takes the live area from its top down to y 58.
    const Case cases[] {
        { "nothing", [] (OutputStrip::Shown&) {}, {} },
        { "the left bar falls", [] (OutputStrip::Shown& s) { s.bar[0] = -21.0f; },
          juce::Rectangle<int>::leftTopRightBottom (left, (int) std::floor (y (-20.0f) - 4.0f), leftRight, (int) std::ceil (y (-21.0f) + 4.0f)) },
        { "the right bar shows", [] (OutputStrip::Shown& s) { s.bar[1] = -6.0f; },
          juce::Rectangle<int>::leftTopRightBottom (right, (int) std::floor (y (-6.0f) - 4.0f), rightRight,
                                                    (int) std::ceil (meter.getBottom() - OutputStrip::meterInset + 4.0f)) },
        { "the left hold moves", [] (OutputStrip::Shown& s) { s.hold[0] = -10.0f; },
          juce::Rectangle<int>::leftTopRightBottom (left, (int) std::floor (y (-10.0f) - 4.75f), leftRight, (int) std::ceil (y (-20.0f) + 4.75f)) },
        { "the right lamp lights", [] (OutputStrip::Shown& s) { s.clip[1] = true; },
          juce::Rectangle<int>::leftTopRightBottom (43, 54, 72, 83) },
        { "the readout", [] (OutputStrip::Shown& s) { s.readout = "-3.0"; }, strip.liveArea().withBottom (58) },
    };
    for (const auto& c : cases)
    {
        auto after = quiet;
        c.change (after);
        const auto area = strip.changedArea (quiet, after);
        EXPECT_EQ (area, c.expected) << c.what;
        // Every repainted area must lie inside liveArea.
        EXPECT_TRUE (area.isEmpty() || strip.liveArea().contains (area)) << c.what;
    }
    // Two changes at once: one rectangle around both.
    auto both = quiet;
    both.bar[0] = -21.0f;
    both.readout = "-3.0";
    // Several changes are joined into one bounding rectangle, here from the live area's top to the
    // left bar's lower padded edge.
    EXPECT_EQ (strip.changedArea (quiet, both), strip.liveArea().withBottom ((int) std::ceil (y (-21.0f) + 4.0f)));
}
