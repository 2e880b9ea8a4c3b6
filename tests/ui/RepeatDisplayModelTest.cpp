/*
 * Checks the repeat model and its texts against worked numbers: the geometry of the 696 x 188
 * area, the span rule, which repeats buildRepeats lists and where they sit, the handle positions,
 * label steps and text formatting. Most tests build a snapshot directly with snapshotOf and pair
 * it with standardGeometry, so no editor is involved. The last two tests go through ScreenFixture
 * to check that the screen reads the processor's parameters and engine times into its snapshot and
 * span.
 */
#include "RepeatDisplayFixture.h"

#include "product/editor/RepeatModel.h"
#include "product/editor/RepeatTexts.h"

#include <gtest/gtest.h>

using namespace repeat_display_test;

namespace
{
// Sets only mode, both times, feedback and freeze; link, sync, the note indices and hostBpm keep
// RepeatSnapshot's own defaults unless a test assigns them afterwards.
vesk::RepeatSnapshot snapshotOf (int mode, float timeL, float timeR, float feedback, bool freeze = false)
{
    vesk::RepeatSnapshot s;
    s.mode = mode;
    s.timeLMs = timeL;
    s.timeRMs = timeR;
    s.feedback = feedback;
    s.freeze = freeze;
    return s;
}

// The product editor's screen area at the base size: 696 x 188.
vesk::RepeatGeometry standardGeometry (const vesk::RepeatSnapshot& s)
{
    // The span comes from the snapshot, so the time axis follows the delay; for stereo 375 and 500
    // ms it is 3250 ms.
    return { 696.0f, 188.0f, vesk::spanFor (s) };
}

// Mode values as the tests pass them; ListOrderAndLanes also passes 7, which lies outside them.
constexpr int stereo = 0, pingPong = 1, mono = 2;
} // namespace

TEST (RepeatDisplayModel, GeometryOfTheStandardArea)
{
    // A fixed 3000 ms span. xAt maps 0 to 44 and 3000 to 680, so 636 px cover the span. The extent
    // checks fit a lane height of 62.5 that falls linearly to nothing at -36 dB, so -18 dB gives
    // half of it.
    const vesk::RepeatGeometry g { 696.0f, 188.0f, 3000.0f };
    // 188 / 2 - 8 = 86, and the expected centre lies half a pixel below that.
    EXPECT_FLOAT_EQ (g.centreY(), 86.5f);
    EXPECT_FLOAT_EQ (g.laneHeight(), 62.5f);
    EXPECT_FLOAT_EQ (g.xAt (0.0f), 44.0f);
    EXPECT_FLOAT_EQ (g.xAt (3000.0f), 680.0f);
    EXPECT_FLOAT_EQ (g.extent (0.0f), 62.5f);
    EXPECT_FLOAT_EQ (g.extent (-18.0f), 31.25f);
    EXPECT_FLOAT_EQ (g.extent (-40.0f), 0.0f);
    // Halves round away from zero: 189 / 2 - 8 = 86.5 gives 87.5.
    EXPECT_FLOAT_EQ ((vesk::RepeatGeometry { 696.0f, 189.0f, 3000.0f }.centreY()), 87.5f);
}

TEST (RepeatDisplayModel, SpanRule)
{
    struct Case
    {
        int mode;
        float timeL, timeR, span;
    };
    // The cases fit span = max (1.15 t, clamp (6.5 t, 300, 6000)), where t is the longer of the
    // two times in Stereo and Time L alone otherwise. For example, 5500 ms gives 6.5 t = 35750,
    // which is clamped to 6000, but 1.15 t = 6325 is larger and wins.
    const Case cases[] = {
        { stereo, 375.0f, 500.0f, 3250.0f },    // the longer right time sets it
        { stereo, 500.0f, 375.0f, 3250.0f },
        { pingPong, 375.0f, 2000.0f, 2437.5f }, // Time R plays no part
        { mono, 375.0f, 2000.0f, 2437.5f },
        { mono, 4000.0f, 500.0f, 6000.0f },     // at most 6 s ...
        { stereo, 5500.0f, 100.0f, 6325.0f },   // ... but always 1.15 times the delay
        { stereo, 100.0f, 12000.0f, 13800.0f }, // a synced time at the engine's cap
        { mono, 30.0f, 500.0f, 300.0f },        // at least 300 ms
        { stereo, 1.0f, 1.0f, 300.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (vesk::spanFor (snapshotOf (c.mode, c.timeL, c.timeR, 40.0f)), c.span)
            << "mode " << c.mode << " L " << c.timeL << " R " << c.timeR;
}

// Repeat n lies at n times the delay and is (n - 1) level steps down. Its x is 44 + 636 t / 3250,
// so 375 ms gives 117.3846. Its tip is 86.5 minus the extent above the centre line, or plus it
// below. At 0 dB that gives 24 and 149.
TEST (RepeatDisplayModel, WorkedStereoCasePositionsAndTips)
{
    const auto s = snapshotOf (stereo, 375.0f, 500.0f, 40.0f);
    const auto list = vesk::buildRepeats (s, standardGeometry (s));

    struct Expected
    {
        int number, side;
        bool above;
        float timeMs, levelDb, x, y;
    };
    // Level step 20 log10 (0.4) = -7.9588 dB; repeat 6 would be at -39.8 dB.
    const Expected expected[] = {
        { 1, 0, true, 375.0f, 0.0f, 117.3846f, 24.0f },
        { 1, 1, false, 500.0f, 0.0f, 141.8462f, 149.0f },
        { 2, 0, true, 750.0f, -7.9588f, 190.7692f, 37.8174f },
        { 2, 1, false, 1000.0f, -7.9588f, 239.6923f, 135.1826f },
        { 3, 0, true, 1125.0f, -15.9176f, 264.1538f, 51.6347f },
        { 3, 1, false, 1500.0f, -15.9176f, 337.5385f, 121.3653f },
        { 4, 0, true, 1500.0f, -23.8764f, 337.5385f, 65.4521f },
        { 4, 1, false, 2000.0f, -23.8764f, 435.3846f, 107.5479f },
        { 5, 0, true, 1875.0f, -31.8352f, 410.9231f, 79.2694f },
        { 5, 1, false, 2500.0f, -31.8352f, 533.2308f, 93.7306f },
    };
    ASSERT_EQ (list.size(), std::size (expected));
    for (size_t i = 0; i < list.size(); ++i)
    {
        const auto& r = list[i];
        const auto& e = expected[i];
        EXPECT_EQ (r.number, e.number) << i;
        EXPECT_EQ (r.side, e.side) << i;
        EXPECT_EQ (r.above, e.above) << i;
        EXPECT_FLOAT_EQ (r.timeMs, e.timeMs) << i;
        EXPECT_NEAR (r.levelDb, e.levelDb, 1e-3) << i;
        EXPECT_NEAR (r.x, e.x, 1e-3) << i;
        EXPECT_NEAR (r.y, e.y, 1e-3) << i;
    }
}

// The counts follow from the span, the -36 dB floor and a cap of 24 numbers per side, as the 1 ms
// cases show. Feedback of 100 % or more behaves like freeze and keeps every level at 0 dB.
TEST (RepeatDisplayModel, HowManyRepeatsEachSettingShows)
{
    struct Case
    {
        const char* name;
        vesk::RepeatSnapshot s;
        int left, right, above, below; // entries of each side and of each lane
        bool allAtZeroDb;
    };
    const Case cases[] = {
        { "stereo, no feedback", snapshotOf (stereo, 375.0f, 500.0f, 0.0f), 1, 1, 1, 1, true },
        { "ping-pong, no feedback", snapshotOf (pingPong, 375.0f, 500.0f, 0.0f), 1, 0, 1, 0, true },
        { "mono, no feedback", snapshotOf (mono, 375.0f, 500.0f, 0.0f), 2, 0, 1, 1, true },
        // Every multiple up to the span: 3000 ms of 3250 on the left, 3000 on the right.
        { "stereo, frozen", snapshotOf (stereo, 375.0f, 500.0f, 40.0f, true), 8, 6, 8, 6, true },
        { "stereo, feedback 100 %", snapshotOf (stereo, 375.0f, 500.0f, 100.0f), 8, 6, 8, 6, true },
        { "stereo, feedback 120 %", snapshotOf (stereo, 375.0f, 500.0f, 120.0f), 8, 6, 8, 6, true },
        { "frozen, 1 ms", snapshotOf (stereo, 1.0f, 1.0f, 0.0f, true), 24, 24, 24, 24, true },
        { "ping-pong, 120 %, 1 ms", snapshotOf (pingPong, 1.0f, 1.0f, 120.0f), 24, 0, 12, 12, true },
        // 8000 ms would lie beyond the 6 s span.
        { "mono, 4000 ms", snapshotOf (mono, 4000.0f, 500.0f, 40.0f), 2, 0, 1, 1, true },
        // The level ends it at the fifth (the sixth is at -39.8 dB) ...
        { "mono, 30 ms", snapshotOf (mono, 30.0f, 500.0f, 40.0f), 10, 0, 5, 5, false },
        // ... and the 300 ms span at the tenth.
        { "mono, 30 ms, 100 %", snapshotOf (mono, 30.0f, 500.0f, 100.0f), 20, 0, 10, 10, true },
    };
    for (const auto& c : cases)
    {
        const auto list = vesk::buildRepeats (c.s, standardGeometry (c.s));
        // Each entry must also lie within the span and above -36 dB, whichever rule ended the
        // list.
        int left = 0, right = 0, above = 0, below = 0;
        bool allZero = true;
        for (const auto& r : list)
        {
            (r.side == 0 ? left : right)++;
            (r.above ? above : below)++;
            allZero = allZero && r.levelDb == 0.0f;
            EXPECT_LE (r.timeMs, vesk::spanFor (c.s)) << c.name;
            EXPECT_GT (r.levelDb, -36.0f) << c.name;
        }
        EXPECT_EQ (left, c.left) << c.name;
        EXPECT_EQ (right, c.right) << c.name;
        EXPECT_EQ (above, c.above) << c.name;
        EXPECT_EQ (below, c.below) << c.name;
        EXPECT_EQ (allZero, c.allAtZeroDb) << c.name;
    }
}

TEST (RepeatDisplayModel, ListOrderAndLanes)
{
    // Ping-Pong: all multiples of Time L, odd ones above, even ones below.
    const auto pp = snapshotOf (pingPong, 375.0f, 2000.0f, 100.0f);
    const auto ppList = vesk::buildRepeats (pp, standardGeometry (pp));
    ASSERT_EQ (ppList.size(), 6u); // 2437.5 ms span
    for (size_t i = 0; i < ppList.size(); ++i)
    {
        EXPECT_EQ (ppList[i].number, (int) i + 1);
        EXPECT_EQ (ppList[i].side, 0);
        EXPECT_EQ (ppList[i].above, ppList[i].number % 2 == 1);
        EXPECT_FLOAT_EQ (ppList[i].timeMs, 375.0f * (float) (i + 1));
    }

    // Mono: a mirrored pair per number, the upper one first.
    const auto m = snapshotOf (mono, 500.0f, 100.0f, 40.0f);
    const auto g = standardGeometry (m);
    const auto mList = vesk::buildRepeats (m, g);
    // Mono repeats come in pairs mirrored about the centre line, so the two tips' y values sum to
    // twice centreY.
    ASSERT_EQ (mList.size() % 2, 0u);
    for (size_t i = 0; i < mList.size(); i += 2)
    {
        EXPECT_TRUE (mList[i].above);
        EXPECT_FALSE (mList[i + 1].above);
        EXPECT_EQ (mList[i].number, mList[i + 1].number);
        EXPECT_FLOAT_EQ (mList[i].y + mList[i + 1].y, 2.0f * g.centreY());
    }

    // A mode outside the list draws nothing.
    const auto odd = snapshotOf (7, 375.0f, 500.0f, 40.0f);
    EXPECT_TRUE (vesk::buildRepeats (odd, standardGeometry (odd)).empty());
}

// Each handle shares the x of its side's first repeat and sits 9 px beyond that repeat's tip: 24 -
// 9 = 15 above, 149 + 9 = 158 below.
TEST (RepeatDisplayModel, HandlesSitBeyondTheFirstBars)
{
    const auto s = snapshotOf (stereo, 375.0f, 500.0f, 40.0f);
    const auto g = standardGeometry (s);
    EXPECT_NEAR (vesk::handlePosition (s, g, 0).x, 117.3846f, 1e-3);
    EXPECT_FLOAT_EQ (vesk::handlePosition (s, g, 0).y, 15.0f);
    EXPECT_NEAR (vesk::handlePosition (s, g, 1).x, 141.8462f, 1e-3);
    EXPECT_FLOAT_EQ (vesk::handlePosition (s, g, 1).y, 158.0f);
}

TEST (RepeatDisplayTexts, LabelStep)
{
    // The cases fit the smallest step from 50, 100, 250, 500, 1000, 2000 and 5000 that divides the
    // span into at most 6.5 steps, with a little tolerance. 3250 / 500 = 6.5 keeps 500, as does
    // 3250.003, but 3260 / 500 = 6.52 moves to 1000.
    const std::pair<float, float> cases[] = {
        { 300.0f, 50.0f }, { 326.0f, 100.0f }, { 650.0f, 100.0f }, { 1625.0f, 250.0f },
        { 3250.0f, 500.0f }, { 3250.003f, 500.0f }, { 3260.0f, 1000.0f }, { 6000.0f, 1000.0f }, { 13000.0f, 2000.0f }, { 13800.0f, 5000.0f },
    };
    for (const auto& [span, step] : cases)
        EXPECT_FLOAT_EQ (vesk::labelStep (span), step) << span;
}

TEST (RepeatDisplayTexts, MsText)
{
    // Below 1000 ms the time is rounded to whole milliseconds. From 1000 ms it is shown in seconds
    // with at most two decimals and no trailing zeros, so 2009 becomes 2 s and 3333.3 becomes 3.33
    // s.
    const std::pair<float, const char*> cases[] = {
        { 375.0f, "375 ms" }, { 0.4f, "0 ms" }, { 12.5f, "13 ms" }, { 999.4f, "999 ms" },
        { 1000.0f, "1 s" }, { 1500.0f, "1.5 s" }, { 1250.0f, "1.25 s" }, { 2000.0f, "2 s" },
        { 2009.0f, "2 s" }, { 2980.0f, "2.98 s" }, { 12000.0f, "12 s" }, { 3333.3f, "3.33 s" },
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ (vesk::msText (ms), juce::String (text)) << ms;
}

TEST (RepeatDisplayTexts, TimeLabelAndCaptions)
{
    struct Case
    {
        bool sync;
        int noteL, noteR;
        double bpm;
        int side;
        const char* label;
    };
    // A 2/1 note is 8 beats. At 30 bpm that is 16 s, above the 12 s cap; at 40 bpm it is exactly
    // 12 s. At 10 bpm the 20 bpm floor still gives 24 s, so the cap applies.
    const Case cases[] = {
        { true, 18, 0, 30.0, 0, "2/1 MAX 12 s" },
        { true, 18, 0, 120.0, 0, "2/1" },
        { true, 18, 0, 40.0, 0, "2/1" },          // exactly 12 s: not capped
        { true, 18, 18, 10.0, 1, "2/1 MAX 12 s" }, // the tempo floor of 20 bpm
        { true, 10, 11, 120.0, 1, "1/4" },
        { true, 40, -3, 120.0, 0, "2/1" },         // indices clamped to the table
        { true, 40, -3, 120.0, 1, "1/64" },
        { false, 18, 18, 30.0, 0, "375 ms" },
        { false, 18, 18, 30.0, 1, "1.5 s" },
    };
    for (const auto& c : cases)
    {
        auto s = snapshotOf (stereo, 375.0f, 1500.0f, 40.0f);
        s.sync = c.sync;
        s.noteL = c.noteL;
        s.noteR = c.noteR;
        s.hostBpm = c.bpm;
        EXPECT_EQ (vesk::timeLabel (s, c.side), juce::String (c.label)) << c.label << " at " << c.bpm;
    }

    // A feedback of 39.6 is rounded to 40 in the caption.
    auto s = snapshotOf (stereo, 375.0f, 1500.0f, 39.6f);
    EXPECT_EQ (vesk::handleCaption (s, 0), "TIME L  375 ms");
    EXPECT_EQ (vesk::handleCaption (s, 1), "TIME R  1.5 s");
    EXPECT_EQ (vesk::feedbackCaption (s), "FEEDBACK 40 %");
    s.freeze = true;
    EXPECT_EQ (vesk::feedbackCaption (s), "FREEZE");
}

TEST (RepeatDisplayTexts, Readout)
{
    // Negative levels are written with U+2212 MINUS SIGN, not a hyphen, so the expected texts are
    // built with it.
    const juce::String minus = juce::String::charToString ((juce::juce_wchar) 0x2212);
    struct Case
    {
        vesk::RepeatSnapshot s;
        int number, side;
        juce::String text;
    };
    auto linked = snapshotOf (stereo, 375.0f, 500.0f, 40.0f);
    linked.link = true;
    const Case cases[] = {
        { snapshotOf (stereo, 375.0f, 500.0f, 40.0f), 2, 0, "L #2   750 ms   " + minus + "8.0 dB" },
        { snapshotOf (stereo, 375.0f, 500.0f, 40.0f), 1, 0, "L #1   375 ms   0.0 dB" },
        { snapshotOf (stereo, 375.0f, 500.0f, 40.0f), 3, 1, "R #3   1.5 s   " + minus + "15.9 dB" },
        // With Link both sides play Time L.
        { linked, 2, 1, "R #2   750 ms   " + minus + "8.0 dB" },
        // Ping-Pong repeats are all multiples of Time L, the lower ones too.
        { snapshotOf (pingPong, 375.0f, 500.0f, 40.0f), 2, 0, "L #2   750 ms   " + minus + "8.0 dB" },
        { snapshotOf (stereo, 375.0f, 500.0f, 40.0f, true), 4, 0, "L #4   1.5 s   0.0 dB" },
        // A level a hair below zero still reads as 0.0.
        { snapshotOf (stereo, 375.0f, 500.0f, 99.5f), 2, 0, "L #2   750 ms   0.0 dB" },
        { snapshotOf (stereo, 375.0f, 500.0f, 99.0f), 2, 0, "L #2   750 ms   " + minus + "0.1 dB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vesk::readoutText (c.s, c.number, c.side), c.text) << c.text;
}

TEST (RepeatDisplayModel, SnapshotReadsTheEngineTimes)
{
    ScreenFixture f;
    f.processor.setPlain (vesk::ids::sync, 1.0f);
    f.processor.setPlain (vesk::ids::noteL, 18.0f); // 2/1
    f.processor.setPlain (vesk::ids::noteR, 5.0f);
    f.processor.setPlain (vesk::ids::diffusion, 35.0f);
    f.processor.setPlain (vesk::ids::freeze, 1.0f);
    // hostBpm is a plain member, not a parameter. Together with 2/1 it gives 16 s, which the
    // engine clamps to 12000 ms.
    f.processor.hostBpm = 30.0;

    const auto s = f.screen->readSnapshot();
    EXPECT_FLOAT_EQ (s.timeLMs, 12000.0f); // the engine's cap
    // Time R is taken from the engine's own delay time rather than worked out here.
    EXPECT_FLOAT_EQ (s.timeRMs, f.processor.getDelayTimeMs (1));
    EXPECT_EQ (s.noteL, 18);
    EXPECT_EQ (s.noteR, 5);
    EXPECT_TRUE (s.sync);
    EXPECT_TRUE (s.freeze);
    EXPECT_FALSE (s.link);
    EXPECT_FLOAT_EQ (s.diffusion, 35.0f);
    EXPECT_EQ (s.hostBpm, 30.0);

    f.frame();
    EXPECT_EQ (f.screen->timeLabel (0), "2/1 MAX 12 s");
    const auto list = f.screen->buildRepeats();
    ASSERT_FALSE (list.empty());
    EXPECT_FLOAT_EQ (list.front().timeMs, 12000.0f);
    // 1.15 times the capped 12000 ms.
    EXPECT_FLOAT_EQ (f.screen->getSpanMs(), 13800.0f);
}

TEST (RepeatDisplayTexts, LabelStepOfTimesReadBackFromTheParameters)
{
    // A normalised round trip can leave Time R a hair off 500 ms. That is why a tolerance is used
    // and why LabelStep includes 3250.003.
    ScreenFixture f; // Time R 500 ms, set through its normalised value
    EXPECT_NEAR (f.screen->getSpanMs(), 3250.0f, 0.01f);
    EXPECT_FLOAT_EQ (vesk::labelStep (f.screen->getSpanMs()), 500.0f);
}
