/*
 * Drives a VeskScreen through the fixture's mouse helpers (press, moveHeld, release, dragFrom,
 * double-click, move and exit) and checks the parameters the screen writes, the host gestures
 * around those writes, and the undo steps that result. Each ScreenFixture starts at Time L 375 ms,
 * Time R 500 ms and Feedback 40 % with a 3250 ms span. After each host-side setPlain, f.frame()
 * runs so the screen's snapshot, and with it tipOf and handleOf, reflects the new values before
 * the next pointer event. GestureCounter records begins, ends and changes per parameter index,
 * including changes made outside any gesture.
 */
#include "RepeatDisplayFixture.h"

#include "product/engine/NoteValues.h"

#include <gtest/gtest.h>

using namespace repeat_display_test;

namespace
{
// A full-axis drag therefore covers one span: 636 px for 3250 ms, about 5.11 ms per px.
constexpr float axisWidth = 636.0f; // the screen area's width less 60 px
const juce::Point<float> offScreen { 300.0f, 400.0f };

juce::String noteLabel (ScreenProcessor& p, const juce::String& id)
{
    // Note parameters hold an index into noteValues as a plain value, so it is rounded before use.
    return vesk::noteValues[(size_t) juce::roundToInt (p.plain (id))].label;
}
} // namespace

TEST (RepeatDisplayEditing, TimeHandleAcrossTheAxisAddsTheSpan)
{
    for (const bool shift : { false, true })
    {
        // A fresh fixture each time, so both passes start from 375 ms.
        ScreenFixture f;
        ASSERT_FLOAT_EQ (f.screen->getSpanMs(), 3250.0f);
        const auto from = f.handleOf (0);
        dragFrom (*f.screen, from, from + juce::Point<float> (axisWidth, 0.0f), shift);
        // Shift gives the fine factor of 0.15, so the drag adds 487.5 ms instead of 3250 ms.
        EXPECT_NEAR (f.processor.plain (vesk::ids::timeL), 375.0f + (shift ? 0.15f : 1.0f) * 3250.0f, 0.05f);
        EXPECT_FLOAT_EQ (f.processor.plain (vesk::ids::timeR), 500.0f);
        EXPECT_NEAR (f.processor.plain (vesk::ids::feedback), 40.0f, 1e-3); // a handle moves only sideways
    }
}

TEST (RepeatDisplayEditing, ALaterRepeatFollowsThePointer)
{
    ScreenFixture f;
    const auto from = f.tipOf (3, 0, true);
    // 0.3 of the axis is 975 ms; repeat 3 sits at three delays, so Time L moves by a third.
    dragFrom (*f.screen, from, from + juce::Point<float> (0.3f * axisWidth, 0.0f));
    // 0.3 × 636 = 190.8 px, which is 975 ms, and a third of that is 325 ms.
    EXPECT_NEAR (f.processor.plain (vesk::ids::timeL), 375.0f + 325.0f, 0.05f);
    EXPECT_NEAR (f.processor.plain (vesk::ids::feedback), 40.0f, 0.01f);
}

TEST (RepeatDisplayEditing, UpAndDownSetTheFeedback)
{
    ScreenFixture f;
    const float top = (float) standardArea.getY();
    // The centre line is 86.5 px below the top, and the tips of repeat 2 at 0 dB lie 62.5 px above
    // it (24) and below it (149), one lane of 36 dB each.
    const float cy = top + 86.5f, upperTip = top + 24.0f, lowerTip = top + 149.0f;
    struct Case
    {
        int side;
        bool above;
        float toY, feedback;
    };
    const Case cases[] = {
        { 0, true, upperTip, 100.0f }, // up to its 0 dB tip
        // Down to the centre: -36 dB. The lane is the pointer's, and a pointer on
        // the line itself is in the lower one, so the drag stops just above it.
        { 0, true, cy - 0.01f, 1.5849f },
        { 1, false, lowerTip, 100.0f },// the lower lane reversed
        { 1, false, cy, 1.5849f },
        { 0, true, top - 100.0f, 100.0f }, // never more than 100 %
    };
    for (const auto& c : cases)
    {
        // Feedback is reset and framed for every case, so tipOf finds repeat 2 where 40 % places
        // it.
        f.processor.setPlain (vesk::ids::feedback, 40.0f);
        f.frame();
        const auto from = f.tipOf (2, c.side, c.above);
        dragFrom (*f.screen, from, { from.x, c.toY });
        EXPECT_NEAR (f.processor.plain (vesk::ids::feedback), c.feedback, 0.02f) << c.side << " to " << c.toY;
    }
}

TEST (RepeatDisplayEditing, FeedbackAbove100StaysUntilTheLevelReallyMoves)
{
    const float top = (float) standardArea.getY();
    struct Case
    {
        const char* what;
        juce::Point<float> by;
        bool lowered;
    };
    const Case cases[] = {
        { "sideways", { 60.0f, 0.0f }, false },
        // Its tip already stands at 0 dB: away from the centre line is no change.
        { "away from the centre line", { 0.0f, -30.0f }, false },
        { "towards the centre line", { 0.0f, 20.0f }, true },
    };
    for (const auto& c : cases)
    {
        ScreenFixture f;
        f.processor.setPlain (vesk::ids::feedback, 110.0f);
        f.frame();
        // The normalised value is compared exactly, since any write, even one clamped to 100 %,
        // would change it from 110 %.
        const float feedbackBefore = f.processor.param (vesk::ids::feedback).getValue();
        const auto from = f.tipOf (2, 0, true);
        // The tip must lie above the centre line, so the up and down moves in these cases are
        // measured against the upper lane.
        ASSERT_LT (from.y, top + 86.5f);
        GestureCounter gestures (f.processor);
        dragFrom (*f.screen, from, from + c.by);

        if (c.lowered)
        {
            EXPECT_LT (f.processor.plain (vesk::ids::feedback), 100.0f) << c.what;
        }
        else
        {
            EXPECT_EQ (f.processor.param (vesk::ids::feedback).getValue(), feedbackBefore) << c.what;
            // No change at all reaches the host, not merely a change back to the same value.
            EXPECT_EQ (gestures.changesOn (f.indexOf (vesk::ids::feedback)), 0) << c.what;
        }
        if (c.by.x != 0.0f)
        {
            EXPECT_GT (f.processor.plain (vesk::ids::timeL), 375.0f) << c.what;
        }
        // The gesture still spans the drag.
        EXPECT_EQ (gestures.beginsOn (f.indexOf (vesk::ids::feedback)), 1) << c.what;
        EXPECT_EQ (gestures.endsOn (f.indexOf (vesk::ids::feedback)), 1) << c.what;
    }
}

TEST (RepeatDisplayEditing, UnderFreezeARepeatDragSetsOnlyItsTime)
{
    for (const bool freezeEndsMidDrag : { false, true })
    {
        ScreenFixture f;
        f.processor.setPlain (vesk::ids::freeze, 1.0f);
        f.frame();
        GestureCounter gestures (f.processor);
        const auto from = f.tipOf (2, 0, true);
        const auto to = from + juce::Point<float> (30.0f, 25.0f);
        // The drag starts while Freeze is on. Even when Freeze ends halfway, the rest of the drag
        // still leaves Feedback alone, although it moves 25 px towards the centre line.
        press (*f.screen, from);
        moveHeld (*f.screen, from, (from + to) / 2.0f);
        if (freezeEndsMidDrag)
        {
            f.processor.setPlain (vesk::ids::freeze, 0.0f);
            f.frame();
        }
        moveHeld (*f.screen, (from + to) / 2.0f, to);
        release (*f.screen, to);

        EXPECT_FLOAT_EQ (f.processor.plain (vesk::ids::feedback), 40.0f) << freezeEndsMidDrag;
        EXPECT_GT (f.processor.plain (vesk::ids::timeL), 375.0f) << freezeEndsMidDrag;
        // The Feedback gesture is still opened and closed once, so the host sees balanced
        // gestures.
        EXPECT_EQ (gestures.beginsOn (f.indexOf (vesk::ids::feedback)), 1);
        EXPECT_EQ (gestures.endsOn (f.indexOf (vesk::ids::feedback)), 1);
    }

    // A double-click still resets Feedback.
    ScreenFixture f;
    f.processor.setPlain (vesk::ids::feedback, 70.0f);
    f.processor.setPlain (vesk::ids::freeze, 1.0f);
    f.frame();
    const auto at = f.tipOf (2, 0, true);
    // A click count of 2 makes the event a double-click; it resets Feedback from 70 % to the
    // default 40 % even under Freeze.
    f.screen->mouseDoubleClick (mouseAt (*f.screen, at, {}, at, 2));
    EXPECT_FLOAT_EQ (f.processor.plain (vesk::ids::feedback), 40.0f);
}

TEST (RepeatDisplayEditing, FreezeComingOnMidDragStopsItsFeedbackWrites)
{
    // Freeze comes on (the host's automation, or a key press on the focused
    // Freeze key) while repeat 2 is held, before or after the drag wrote
    // Feedback; it may go off again before the release.
    struct Case
    {
        const char* what;
        bool writesFirst, freezeEndsBeforeRelease;
    };
    const Case cases[] = {
        { "Freeze on before any write", false, false },
        { "Freeze on after a write", true, false },
        { "Freeze on after a write, then off again", true, true },
    };
    for (const auto& c : cases)
    {
        ScreenFixture f;
        GestureCounter gestures (f.processor);
        const auto from = f.tipOf (2, 0, true);
        const auto down = juce::Point<float> (0.0f, 25.0f); // towards the centre line
        press (*f.screen, from);
        auto at = from;
        if (c.writesFirst)
        {
            // Half the move, 12.5 px towards the centre line, is enough to pull Feedback below 39
            // %.
            moveHeld (*f.screen, at, at + down * 0.5f);
            at += down * 0.5f;
            ASSERT_LT (f.processor.plain (vesk::ids::feedback), 39.0f) << c.what;
        }
        // The value before Freeze came on, which the end of the drag must still show exactly.
        const float written = f.processor.plain (vesk::ids::feedback);

        f.processor.setPlain (vesk::ids::freeze, 1.0f);
        f.frame();
        moveHeld (*f.screen, at, at + down);
        at += down;
        if (c.freezeEndsBeforeRelease)
        {
            f.processor.setPlain (vesk::ids::freeze, 0.0f);
            f.frame();
            moveHeld (*f.screen, at, at + down * 0.5f);
            at += down * 0.5f;
        }
        release (*f.screen, at);

        // Exact equality: once Freeze has come on mid-drag, no later move writes Feedback, even
        // after Freeze goes off again.
        EXPECT_EQ (f.processor.plain (vesk::ids::feedback), written) << c.what;
        if (! c.writesFirst)
        {
            EXPECT_FLOAT_EQ (f.processor.plain (vesk::ids::feedback), 40.0f) << c.what;
        }
        EXPECT_EQ (gestures.beginsOn (f.indexOf (vesk::ids::feedback)), 1) << c.what;
        EXPECT_EQ (gestures.endsOn (f.indexOf (vesk::ids::feedback)), 1) << c.what;
        // No gesture is left open, whichever case ended the drag.
        EXPECT_EQ (gestures.openGestures(), 0) << c.what;
    }
}

TEST (RepeatDisplayEditing, PingPongMonoAndLinkEditTheLeftTime)
{
    struct Case
    {
        const char* name;
        int mode;
        bool link;
        int number, side;
        bool above;
        const char* edited;
    };
    const Case cases[] = {
        { "ping-pong, lower repeat", 1, false, 2, 0, false, "timeL" },
        { "mono, lower half", 2, false, 2, 0, false, "timeL" },
        { "stereo linked, right repeat", 0, true, 2, 1, false, "timeL" },
        { "stereo, right repeat", 0, false, 2, 1, false, "timeR" },
        { "stereo, left repeat", 0, false, 2, 0, true, "timeL" },
    };
    for (const auto& c : cases)
    {
        ScreenFixture f;
        f.processor.setPlain (vesk::ids::mode, (float) c.mode);
        f.processor.setPlain (vesk::ids::link, c.link ? 1.0f : 0.0f);
        f.frame();
        // Both times are read after the mode and link have been framed, so the parameter that is
        // not edited must stay exactly at its value.
        const float beforeL = f.processor.plain (vesk::ids::timeL), beforeR = f.processor.plain (vesk::ids::timeR);
        const auto from = f.tipOf (c.number, c.side, c.above);
        dragFrom (*f.screen, from, from + juce::Point<float> (40.0f, 0.0f));
        const bool left = juce::String (c.edited) == "timeL";
        EXPECT_NE (f.processor.plain (left ? vesk::ids::timeL : vesk::ids::timeR), left ? beforeL : beforeR) << c.name;
        EXPECT_FLOAT_EQ (f.processor.plain (left ? vesk::ids::timeR : vesk::ids::timeL), left ? beforeR : beforeL)
            << c.name;
    }
}

TEST (RepeatDisplayEditing, SyncSnapsToTheNearestNote)
{
    struct Case
    {
        float toMs;
        const char* note;
    };
    for (const auto& c : { Case { 400.0f, "1/8D" }, Case { 436.0f, "1/4" }, Case { 260.0f, "1/8" } })
    {
        ScreenFixture f;
        f.processor.setPlain (vesk::ids::sync, 1.0f);
        // Note index 10 is 1/8D, which is 375 ms at 120 bpm and the same as the free Time L.
        f.processor.setPlain (vesk::ids::noteL, 10.0f); // 1/8D, 375 ms at 120 bpm
        f.frame();
        const auto from = f.handleOf (0);
        // Turns the target time into pixels. For 400 ms this is 25 / 3250 × 636, about 4.9 px.
        const float dx = (c.toMs - 375.0f) / f.screen->getSpanMs() * axisWidth;
        dragFrom (*f.screen, from, from + juce::Point<float> (dx, 0.0f));
        EXPECT_EQ (noteLabel (f.processor, vesk::ids::noteL), juce::String (c.note)) << c.toMs;
        // With Sync on, only the note parameter is written and the free time is left as it was.
        EXPECT_NEAR (f.processor.plain (vesk::ids::timeL), 375.0f, 0.01f); // the free time stays
    }
}

TEST (RepeatDisplayEditing, DoubleClickSetsTheDefaults)
{
    ScreenFixture f;
    f.processor.setPlain (vesk::ids::timeR, 900.0f);
    f.processor.setPlain (vesk::ids::feedback, 70.0f);
    f.frame();
    GestureCounter gestures (f.processor);

    auto doubleClick = [&] (juce::Point<float> at)
    {
        f.screen->mouseDoubleClick (mouseAt (*f.screen, at, {}, at, 2));
    };
    // Side 1's handle resets Time R to 500 ms, and repeat 3's tip resets Feedback to 40 %. A
    // double-click at the off-screen point resets nothing.
    doubleClick (f.handleOf (1));
    EXPECT_FLOAT_EQ (f.processor.plain (vesk::ids::timeR), 500.0f);
    doubleClick (f.tipOf (3, 0, true));
    EXPECT_FLOAT_EQ (f.processor.plain (vesk::ids::feedback), 40.0f);
    doubleClick (offScreen);
    EXPECT_EQ (gestures.beginsOn (f.indexOf (vesk::ids::timeR)), 1);
    EXPECT_EQ (gestures.beginsOn (f.indexOf (vesk::ids::feedback)), 1);
    // Each reset is its own gesture, begun once and closed.
    EXPECT_EQ (gestures.openGestures(), 0);

    f.processor.setPlain (vesk::ids::sync, 1.0f);
    f.processor.setPlain (vesk::ids::noteL, 3.0f);
    f.frame();
    doubleClick (f.handleOf (0));
    EXPECT_EQ (noteLabel (f.processor, vesk::ids::noteL), "1/8D");
    EXPECT_EQ (gestures.changesOutsideGesture, 2); // only the two host writes above
}

TEST (RepeatDisplayEditing, HoverHelpAndCursors)
{
    ScreenFixture f;
    struct Case
    {
        juce::Point<float> at;
        int number;
        juce::MouseCursor::StandardCursorType cursor;
        const char* help;
    };
    // Handle 0 and repeat 1's tip in the lower lane both count as number 1. The last two cases use
    // the 11 px radius: 10.9 px below repeat 2's tip hits it, and 11.0 px misses.
    const Case cases[] = {
        { f.handleOf (0), 1, juce::MouseCursor::LeftRightResizeCursor,
          "Time: drag sideways, Shift = fine, double-click = default" },
        { f.tipOf (1, 1, false), 1, juce::MouseCursor::LeftRightResizeCursor,
          "Time: drag sideways, Shift = fine, double-click = default" },
        { f.tipOf (2, 0, true) + juce::Point<float> (0.0f, 10.9f), 2, juce::MouseCursor::UpDownLeftRightResizeCursor,
          "Repeat: sideways = time, up/down = feedback, Shift = fine, double-click = default feedback" },
        { f.tipOf (2, 0, true) + juce::Point<float> (0.0f, 11.0f), -1, juce::MouseCursor::NormalCursor,
          "Repeats: drag TIME L / TIME R or any repeat. Sideways = time, up/down = feedback" },
    };
    for (const auto& c : cases)
    {
        f.screen->mouseMove (mouseAt (*f.screen, c.at));
        EXPECT_EQ (f.screen->getHover().number, c.number);
        EXPECT_TRUE (f.screen->getMouseCursor() == c.cursor) << c.help;
        // The help text is both a component property under "orvekHelp" and the description.
        EXPECT_EQ (f.screen->getProperties()["orvekHelp"].toString(), juce::String (c.help));
        EXPECT_EQ (f.screen->getDescription(), juce::String (c.help));
    }

    // Leaving clears the hover but keeps the last help text.
    f.screen->mouseMove (mouseAt (*f.screen, f.handleOf (0)));
    f.screen->mouseExit (mouseAt (*f.screen, offScreen));
    EXPECT_EQ (f.screen->getHover().number, -1);
    EXPECT_EQ (f.screen->getDescription(), "Time: drag sideways, Shift = fine, double-click = default");
}

TEST (RepeatDisplayEditing, ADragIsOneUndoStepForTimeAndFeedback)
{
    ScreenFixture f;
    GestureCounter gestures (f.processor);
    const auto from = f.tipOf (2, 0, true);
    // dx 60 moves the time, and dy −8 moves up, away from the centre line, which raises Feedback.
    dragFrom (*f.screen, from, from + juce::Point<float> (60.0f, -8.0f));
    ASSERT_NE (f.processor.plain (vesk::ids::timeL), 375.0f);
    ASSERT_GT (f.processor.plain (vesk::ids::feedback), 41.0f);
    EXPECT_EQ (gestures.beginsOn (f.indexOf (vesk::ids::timeL)), 1);
    EXPECT_EQ (gestures.beginsOn (f.indexOf (vesk::ids::feedback)), 1);
    EXPECT_EQ (gestures.openGestures(), 0);
    EXPECT_EQ (gestures.changesOutsideGesture, 0);

    // One undo restores both Time L and Feedback, so the two gestures make a single undo step.
    ASSERT_TRUE (f.processor.undoManager.undo());
    EXPECT_NEAR (f.processor.plain (vesk::ids::timeL), 375.0f, 0.01f);
    EXPECT_NEAR (f.processor.plain (vesk::ids::feedback), 40.0f, 1e-4);
    EXPECT_FALSE (f.processor.undoManager.canUndo());
}

TEST (RepeatDisplayEditing, TheAxisStaysStillUntilRelease)
{
    ScreenFixture f;
    const auto from = f.handleOf (1);
    const auto to = from + juce::Point<float> (200.0f, 0.0f);
    press (*f.screen, from);
    moveHeld (*f.screen, from, to);
    f.frame();
    // 200 px is about 1022 ms, putting Time R past 1400 ms, yet the span stays at 3250 ms while
    // the button is held.
    EXPECT_GT (f.screen->getSnapshot().timeRMs, 1400.0f);
    EXPECT_FLOAT_EQ (f.screen->getSpanMs(), 3250.0f);

    // Leaving the display keeps the drag and what it highlights.
    f.screen->mouseExit (mouseAt (*f.screen, offScreen));
    EXPECT_TRUE (f.screen->isDragging());
    // The hover stays on side 1's handle, number 1, while the pointer is outside.
    EXPECT_EQ (f.screen->getHover(), (vesk::VeskScreen::Hit { 1, 1 }));

    release (*f.screen, to);
    EXPECT_FALSE (f.screen->isDragging());
    EXPECT_GT (f.processor.plain (vesk::ids::timeR), 1000.0f);
    // The span is recomputed only on release, here to 6000 ms.
    EXPECT_FLOAT_EQ (f.screen->getSpanMs(), 6000.0f);
}

TEST (RepeatDisplayEditing, APressAwayFromEveryRepeatStartsNothing)
{
    ScreenFixture f;
    GestureCounter gestures (f.processor);
    dragFrom (*f.screen, offScreen, offScreen + juce::Point<float> (100.0f, -50.0f));
    EXPECT_TRUE (gestures.begins.empty());
    EXPECT_TRUE (gestures.changes.empty());
}

// The parameters a drag writes are those it began its gestures on, whatever
// the host switches while the button is held.
TEST (RepeatDisplayEditing, GesturesBalanceWhenTheHostSwitchesMidDrag)
{
    struct Case
    {
        const char* name;
        juce::String switched;
        float value;
        int side;
        const char* dragged;
    };
    const Case cases[] = {
        { "Sync on", vesk::ids::sync, 1.0f, 0, "timeL" },
        { "Link on", vesk::ids::link, 1.0f, 1, "timeR" },
        { "Mode to Mono", vesk::ids::mode, 2.0f, 1, "timeR" },
    };
    for (const auto& c : cases)
    {
        ScreenFixture f;
        GestureCounter gestures (f.processor);
        const auto from = f.tipOf (2, c.side, c.side == 0);
        const auto mid = from + juce::Point<float> (20.0f, 0.0f), to = mid + juce::Point<float> (20.0f, -5.0f);
        press (*f.screen, from);
        moveHeld (*f.screen, from, mid);

        // Host automation arrives between the two moves, after both gestures have begun.
        f.processor.setPlain (c.switched, c.value); // the host's automation
        f.frame();
        // Counts the host's own write(s), so the drag must add no outside-gesture changes after
        // this point.
        const int hostWrites = gestures.changesOutsideGesture;
        moveHeld (*f.screen, mid, to);
        release (*f.screen, to);

        const int dragged = f.indexOf (c.dragged);
        EXPECT_EQ (gestures.beginsOn (dragged), 1) << c.name;
        EXPECT_EQ (gestures.endsOn (dragged), 1) << c.name;
        EXPECT_EQ (gestures.beginsOn (f.indexOf (vesk::ids::feedback)), 1) << c.name;
        EXPECT_EQ (gestures.endsOn (f.indexOf (vesk::ids::feedback)), 1) << c.name;
        EXPECT_EQ (gestures.openGestures(), 0) << c.name;
        EXPECT_EQ (gestures.unmatchedEnds, 0) << c.name;
        EXPECT_EQ (gestures.changesOutsideGesture, hostWrites) << c.name;
        // Every other time or note parameter stays untouched, even when the switch makes a
        // different one the side's parameter.
        for (const auto& other : { vesk::ids::noteL, vesk::ids::noteR, vesk::ids::timeL, vesk::ids::timeR })
            if (other != juce::String (c.dragged))
                EXPECT_EQ (gestures.changesOn (f.indexOf (other)), 0) << c.name << ": " << other;
    }
}

TEST (RepeatDisplayEditing, DestroyedMidDragEndsItsGestures)
{
    ScreenFixture f;
    GestureCounter gestures (f.processor);
    const auto from = f.tipOf (2, 0, true);
    press (*f.screen, from);
    moveHeld (*f.screen, from, from + juce::Point<float> (30.0f, -6.0f));
    // The press and move opened two gestures, one on Time L and one on Feedback.
    ASSERT_EQ (gestures.openGestures(), 2);

    // Destroying the screen must end both gestures without a release event.
    f.screen.reset(); // the host closes the editor with the button held
    EXPECT_EQ (gestures.openGestures(), 0);
    EXPECT_EQ (gestures.endsOn (f.indexOf (vesk::ids::timeL)), 1);
    EXPECT_EQ (gestures.endsOn (f.indexOf (vesk::ids::feedback)), 1);
    // The drag is still one undo step.
    ASSERT_TRUE (f.processor.undoManager.undo());
    // Undo brings Time L back to 375 ms, so the drag cut short by destruction still forms one
    // step.
    EXPECT_NEAR (f.processor.plain (vesk::ids::timeL), 375.0f, 0.01f);
}
