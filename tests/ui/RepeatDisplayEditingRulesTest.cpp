/*
 * Checks the pure rules behind editing the repeat display, with no component or processor
 * involved. It covers which handle or repeat tip a point hits, which time or note parameter a side
 * edits, snapping a time to the nearest note value, turning a sideways drag into milliseconds and
 * a vertical drag into a level, and mapping between level and feedback. It also checks the help
 * text and cursor for each kind of hit. Each test builds its own RepeatSnapshot and RepeatGeometry
 * and calls the rule functions directly.
 */
#include "product/editor/RepeatEditingRules.h"
#include "product/engine/NoteValues.h"
#include "product/engine/ParameterIds.h"

#include <gtest/gtest.h>

namespace
{
// Left time 375 ms, right 500 ms and feedback 40 %. Every other field keeps its default, which the
// later tests read as mode 0, unlinked and unsynced.
vesk::RepeatSnapshot stereoSnapshot()
{
    vesk::RepeatSnapshot s;
    s.timeLMs = 375.0f;
    s.timeRMs = 500.0f;
    s.feedback = 40.0f;
    return s;
}

const vesk::RepeatGeometry standard { 696.0f, 188.0f, 3250.0f };

vesk::Repeat tip (int number, int side, float x, float y)
{
    // Only the number, the side and the tip's x, y matter here. The third field is true for side
    // 0, and the two zeros fill the fields between them in the Repeat aggregate's order.
    return { number, side, side == 0, 0.0f, 0.0f, x, y };
}
} // namespace

TEST (RepeatEditingRules, HandlesAreTestedBeforeTips)
{
    const auto s = stereoSnapshot();
    const auto handleL = vesk::handlePosition (s, standard, 0);
    const auto handleR = vesk::handlePosition (s, standard, 1);

    // A later repeat's tip right on the handle still loses to the handle.
    const std::vector<vesk::Repeat> list { tip (2, 0, handleL.x, handleL.y), tip (1, 0, handleL.x, 60.0f),
                                           tip (1, 1, handleR.x, 130.0f) };
    // The list's entry 0, repeat 2, sits exactly on the left handle, yet the handle is tested
    // first and selects repeat 1 of side 0, which is list index 1.
    EXPECT_EQ (vesk::findRepeatAt (list, s, standard, handleL), 1);
    // The right handle selects the first repeat of side 1, at list index 2.
    EXPECT_EQ (vesk::findRepeatAt (list, s, standard, handleR), 2);

    // Without a first repeat of its side, the handle hits nothing and the tips are tried.
    const std::vector<vesk::Repeat> noFirst { tip (2, 0, handleL.x, handleL.y) };
    // With no repeat 1 on side 0, the handle yields nothing and the tip test then finds repeat 2
    // at the same point.
    EXPECT_EQ (vesk::findRepeatAt (noFirst, s, standard, handleL), 0);
    const std::vector<vesk::Repeat> farTips { tip (2, 0, 400.0f, 60.0f) };
    EXPECT_EQ (vesk::findRepeatAt (farTips, s, standard, handleL), -1);
}

TEST (RepeatEditingRules, HitRadiusAndTies)
{
    const auto s = stereoSnapshot();
    // The tips lie 20 px apart on one row, so a point can be within 11 px of both.
    const std::vector<vesk::Repeat> list { tip (2, 0, 300.0f, 60.0f), tip (3, 0, 320.0f, 60.0f) };
    struct Case
    {
        float x, y;
        int index;
    };
    // Hits need a distance strictly under 11 px: 70.9 is 10.9 px away and hits, while 71.0 is
    // exactly 11 and misses. At 310 both tips are 10 px away, and the earlier list entry wins the
    // tie. At 310.1 the second tip is 9.9 px away, and at 331.5 it is 11.5 px away.
    const Case cases[] = {
        { 300.0f, 60.0f, 0 },   // on the tip
        { 300.0f, 70.9f, 0 },   // just inside 11 px
        { 300.0f, 71.0f, -1 },  // 11 px is outside
        { 289.1f, 60.0f, 0 },
        { 310.0f, 60.0f, 0 },   // equally near both: the first in the list
        { 310.1f, 60.0f, 1 },
        { 331.5f, 60.0f, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vesk::findRepeatAt (list, s, standard, { c.x, c.y }), c.index) << c.x << ", " << c.y;
}

TEST (RepeatEditingRules, OnlyTheLeftHandleWithoutStereoOrWithLink)
{
    for (const auto& [mode, link] : { std::pair { 1, false }, std::pair { 2, false }, std::pair { 0, true } })
    {
        auto s = stereoSnapshot();
        s.mode = mode;
        s.link = link;
        // handlePosition still answers for side 1, but a point there must hit nothing in
        // ping-pong, in mono or when linked, so only the left handle is a target in those states.
        const auto handleR = vesk::handlePosition (s, standard, 1);
        const std::vector<vesk::Repeat> list { tip (1, 0, 50.0f, 24.0f), tip (1, 1, 500.0f, 149.0f) };
        EXPECT_EQ (vesk::findRepeatAt (list, s, standard, handleR), -1) << mode << link;
    }
}

TEST (RepeatEditingRules, WhichTimeParameterASideEdits)
{
    struct Case
    {
        int mode;
        bool link, sync;
        int side;
        juce::String id;
    };
    // Sync picks the note ids over the time ids, and link or modes 1 and 2 send side 1 to the left
    // side's parameter.
    const Case cases[] = {
        { 0, false, false, 0, vesk::ids::timeL }, { 0, false, false, 1, vesk::ids::timeR },
        { 0, false, true, 0, vesk::ids::noteL },  { 0, false, true, 1, vesk::ids::noteR },
        { 0, true, false, 1, vesk::ids::timeL },  { 0, true, true, 1, vesk::ids::noteL },
        { 1, false, false, 1, vesk::ids::timeL }, { 2, false, true, 1, vesk::ids::noteL },
    };
    for (const auto& c : cases)
    {
        auto s = stereoSnapshot();
        s.mode = c.mode;
        s.link = c.link;
        s.sync = c.sync;
        EXPECT_EQ (vesk::timeParameterId (s, c.side), c.id) << c.mode << c.link << c.sync << c.side;
    }
}

TEST (RepeatEditingRules, SyncSnapsByLogRatio)
{
    struct Case
    {
        float ms;
        double bpm;
        const char* note;
    };
    // The nearest note is the one with the smallest log ratio to the target. For 400 ms, ln (400 /
    // 375) = 0.065 against ln (500 / 400) = 0.223, so 1/8D wins. At 30 bpm a beat is 2000 ms, so
    // 1/1 is 8000 ms and 2/1 is 16000 ms; their geometric mean is about 11314 ms, so 12000 ms goes
    // to 2/1 and 9000 ms to 1/1.
    const Case cases[] = {
        { 400.0f, 120.0, "1/8D" },   // 375 and 500 ms: ln (400 / 375) < ln (500 / 400)
        { 436.0f, 120.0, "1/4" },    // past their geometric mean, 433 ms
        { 375.0f, 120.0, "1/8D" },
        { 0.0f, 120.0, "1/64" },     // the target never goes below 1 ms
        { 1.0e6f, 120.0, "2/1" },
        { 3000.0f, 10.0, "1/4" },    // at the 20 bpm floor a beat lasts 3 s
        { 12000.0f, 30.0, "2/1" },   // 16 s at 30 bpm, beyond the engine's cap, is still selectable
        { 9000.0f, 30.0, "1/1" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ (vesk::noteValues[(size_t) vesk::nearestNoteIndex (c.ms, c.bpm)].label, c.note)
            << c.ms << " ms at " << c.bpm;
}

TEST (RepeatEditingRules, SidewaysDragConversion)
{
    const float axis = standard.axisWidth(); // 636 px for the whole span
    EXPECT_FLOAT_EQ (axis, 636.0f);
    // The change in ms is dx / axis × span × factor / repeat number. A full-axis drag of repeat 1
    // adds 3250 ms, and the fine factor gives 487.5 ms, so that factor is 0.15.
    EXPECT_FLOAT_EQ (vesk::timeAfterDrag (375.0f, axis, 1.0f, standard, 1), 375.0f + 3250.0f);
    EXPECT_FLOAT_EQ (vesk::timeAfterDrag (375.0f, axis, vesk::fineDragFactor, standard, 1), 375.0f + 487.5f);
    // Repeat 3 lies at three delays, so moving its tip by the whole span changes the delay time by
    // a third of it.
    EXPECT_FLOAT_EQ (vesk::timeAfterDrag (375.0f, -axis, 1.0f, standard, 3), 375.0f - 3250.0f / 3.0f);
}

TEST (RepeatEditingRules, LevelDragAndFeedback)
{
    const float lane = standard.laneHeight(); // 62.5 px = 36 dB
    struct Case
    {
        float startDb, dyAway, endDb;
    };
    // A drag changes the level by dyAway / lane × 36 dB, clamped to the range −36 to 0 dB. For
    // example, −18 dB plus a quarter lane, 9 dB, gives −9 dB.
    const Case cases[] = {
        { -7.9588f, 7.9588f / 36.0f * lane, 0.0f },
        { -7.9588f, lane, 0.0f },          // never above the first repeat
        { -7.9588f, -lane, -36.0f },       // nor below the floor
        { -18.0f, lane / 4.0f, -9.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (vesk::levelAfterDrag (c.startDb, c.dyAway, lane), c.endDb, 1e-4) << c.startDb << " " << c.dyAway;

    struct FeedbackCase
    {
        float levelDb;
        int number;
        float percent;
    };
    // Percent is 100 × 10^(level / (20 × (number − 1))). At −36 dB this is 10^−1.8 = 1.5849 % for
    // repeat 2 and 10^−0.6 for repeat 4. At −7.9588 dB repeat 2 gets 10^−0.398, or 40 %.
    const FeedbackCase feedbacks[] = {
        { 0.0f, 2, 100.0f },
        { -36.0f, 2, 1.5849f },        // the display's floor on the second repeat
        { -36.0f, 4, 100.0f * std::pow (10.0f, -0.6f) },
        { -7.9588f, 2, 40.0f },
        { -100.0f, 2, 0.0f },
    };
    for (const auto& c : feedbacks)
        EXPECT_NEAR (vesk::feedbackForLevel (c.levelDb, c.number), c.percent, 1e-3) << c.levelDb << " #" << c.number;

    // The inverse is 20 × (number − 1) × log10 (percent / 100), clamped to −36 to 0 dB. So 0 %
    // gives the −36 dB floor, 120 % clamps to 0 dB, and repeat 1 is always at 0 dB.
    EXPECT_NEAR (vesk::startLevelDb (40.0f, 2), -7.9588f, 1e-3);
    EXPECT_FLOAT_EQ (vesk::startLevelDb (0.0f, 2), -36.0f);
    EXPECT_FLOAT_EQ (vesk::startLevelDb (120.0f, 5), 0.0f);
    EXPECT_FLOAT_EQ (vesk::startLevelDb (40.0f, 1), 0.0f);
}

TEST (RepeatEditingRules, HelpAndCursorOfEachKindOfHit)
{
    struct Case
    {
        int number;
        const char* help;
        juce::MouseCursor::StandardCursorType cursor;
    };
    // Number −1 means no hit, 1 a time handle or first repeat, and 2 or more any later repeat, up
    // to 24 here.
    const Case cases[] = {
        { -1, "Repeats: drag TIME L / TIME R or any repeat. Sideways = time, up/down = feedback",
          juce::MouseCursor::NormalCursor },
        { 1, "Time: drag sideways, Shift = fine, double-click = default", juce::MouseCursor::LeftRightResizeCursor },
        { 2, "Repeat: sideways = time, up/down = feedback, Shift = fine, double-click = default feedback",
          juce::MouseCursor::UpDownLeftRightResizeCursor },
        { 24, "Repeat: sideways = time, up/down = feedback, Shift = fine, double-click = default feedback",
          juce::MouseCursor::UpDownLeftRightResizeCursor },
    };
    for (const auto& c : cases)
    {
        // Help is checked with side 0 and the cursor with side 1; each case expects one answer for
        // its number.
        EXPECT_EQ (vesk::helpTextFor ({ c.number, 0 }), juce::String (c.help));
        EXPECT_EQ (vesk::cursorFor ({ c.number, 1 }), c.cursor);
    }
}
