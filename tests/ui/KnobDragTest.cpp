/*
 * Drives a knob on the feedback parameter with synthesised mouse presses and drags, then checks
 * the parameter value, the gesture begin/end counts and the undo history. A drag opens only once
 * the pointer is 3 px from the press. The point where it opens becomes the anchor, so opening
 * never makes the value jump. From the anchor, 220 px vertically or 880 px horizontally covers the
 * whole normalised range, and Shift makes it ten times finer. Each test builds a fresh DragRig, so
 * counts and undo history start empty.
 */
#include "support/KnobTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using testing_support::KnobRig;
using Mods = juce::ModifierKeys;

// Parameter picker handed to KnobRig; DragRig always builds its knob on feedback.
juce::RangedAudioParameter& feedback (vesk::VeskProcessor& p) { return *p.feedback; }

const Mods left = Mods::leftButtonModifier;
// Left button with Shift, the fine-drag combination used by the range and Shift tests.
const Mods leftShift = Mods (Mods::leftButtonModifier | Mods::shiftModifier);

struct DragRig : KnobRig
{
    DragRig() : KnobRig (feedback, "Feedback") {}

    // Sets the value directly on the parameter, as a host would, so a drag can start from a known
    // position such as 0 or 1.
    void setNormalised (float v) { processor.feedback->setValueNotifyingHost (v); }
    juce::AudioProcessorParameter& parameter() { return *processor.feedback; }

    // Presses at the given point and moves 3 px up, which opens the drag
    // with the anchor 3 px above the press.
    juce::Point<float> startDrag (juce::Point<float> at = { 40.0f, 60.0f }, Mods mods = left)
    {
        mouse.press (knob, at, mods);
        const auto anchor = at.translated (0.0f, -3.0f);
        mouse.dragTo (knob, anchor, mods);
        return anchor;
    }
};

// The press is at y 60 and both moves stay within 3 px of it; the second is about 2.06 px away.
// Reaching y 57 opens the gesture without changing the value. y 35 is 22 px above that anchor,
// giving 22 / 220 = 0.1.
TEST (KnobDrag, TwoPixelsOpenNoGestureThreeDoAndTheValueFollowsWithoutAJump)
{
    DragRig rig;
    const float start = rig.normalised();
    rig.mouse.press (rig.knob, { 40.0f, 60.0f });
    rig.mouse.dragTo (rig.knob, { 40.0f, 58.0f });
    rig.mouse.dragTo (rig.knob, { 41.0f, 58.2f });
    EXPECT_EQ (rig.gestures.begins, 0);
    EXPECT_FALSE (rig.knob.isDragging());

    rig.mouse.dragTo (rig.knob, { 40.0f, 57.0f });
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_TRUE (rig.knob.isDragging());
    EXPECT_FLOAT_EQ (rig.normalised(), start);

    rig.mouse.dragTo (rig.knob, { 40.0f, 35.0f });
    EXPECT_NEAR (rig.normalised(), start + 22.0f / 220.0f, 1.0e-5f);
}

// A 2 px sideways move followed by a release must leave no gesture and no undo step.
TEST (KnobDrag, APressThatNeverMovesThreePixelsChangesNothing)
{
    DragRig rig;
    const float start = rig.normalised();
    rig.mouse.press (rig.knob, { 40.0f, 60.0f });
    rig.mouse.dragTo (rig.knob, { 42.0f, 60.0f });
    rig.mouse.release (rig.knob, { 42.0f, 60.0f });
    EXPECT_EQ (rig.gestures.begins, 0);
    EXPECT_EQ (rig.gestures.ends, 0);
    EXPECT_FLOAT_EQ (rig.normalised(), start);
    EXPECT_FALSE (rig.processor.undoManager.canUndo());
}

TEST (KnobDrag, TheDragDistancesCoverTheRange)
{
    struct Case
    {
        const char* name;
        juce::Point<float> move;
        Mods mods;
        float expected;
    };
    const Case cases[] {
        { "220 px up", { 0.0f, -220.0f }, left, 1.0f },
        { "110 px up", { 0.0f, -110.0f }, left, 0.5f },
        { "880 px right", { 880.0f, 0.0f }, left, 1.0f },
        { "440 px right", { 440.0f, 0.0f }, left, 0.5f },
        { "2200 px up with Shift", { 0.0f, -2200.0f }, leftShift, 1.0f },
        { "1100 px up with Shift", { 0.0f, -1100.0f }, leftShift, 0.5f },
        { "left and down pull it back", { -440.0f, 110.0f }, left, 0.0f },
    };
    // Vertical and horizontal moves add up: in the last case 440 px left gives -0.5 and 110 px
    // down another -0.5, pulling 1 to 0.
    for (const auto& c : cases)
    {
        DragRig rig;
        // Starts at 0 so the upward and rightward cases can climb, or at 1 for the case that
        // expects 0.
        rig.setNormalised (c.expected == 0.0f ? 1.0f : 0.0f);
        const auto anchor = rig.startDrag ({ 40.0f, 60.0f }, c.mods);
        rig.mouse.dragTo (rig.knob, anchor + c.move, c.mods);
        EXPECT_NEAR (rig.normalised(), c.expected, 1.0e-5f) << c.name;
        rig.mouse.release (rig.knob, anchor + c.move);
    }
}

// A Ctrl or Alt press resets to the default as one complete gesture inside the press itself. The
// following 60 px drag must neither open a drag nor move the value.
TEST (KnobDrag, CtrlOrAltPressResetsAndNeverDrags)
{
    for (const auto modifier : { Mods::ctrlModifier, Mods::altModifier })
    {
        DragRig rig;
        rig.setNormalised (0.9f);
        const auto mods = Mods (Mods::leftButtonModifier | modifier);
        rig.mouse.press (rig.knob, { 40.0f, 60.0f }, mods);
        EXPECT_NEAR (rig.normalised(), rig.parameter().getDefaultValue(), 1.0e-6f);
        EXPECT_EQ (rig.gestures.begins, 1);
        EXPECT_EQ (rig.gestures.ends, 1);

        rig.mouse.dragTo (rig.knob, { 40.0f, 0.0f }, mods);
        rig.mouse.release (rig.knob, { 40.0f, 0.0f });
        EXPECT_FALSE (rig.knob.isDragging());
        EXPECT_EQ (rig.gestures.begins, 1);
        EXPECT_NEAR (rig.normalised(), rig.parameter().getDefaultValue(), 1.0e-6f);
    }
}

// From 0.2, 44 px up adds 44 / 220 = 0.2. With Shift, 22 px adds 22 / 2200 = 0.01. After Shift is
// released, 22 px adds 0.1, for 0.11 in all, so each modifier change re-anchors the drag at the
// current point.
TEST (KnobDrag, ToggleShiftMidDragCausesNoJump)
{
    DragRig rig;
    rig.setNormalised (0.2f);
    const auto anchor = rig.startDrag();
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -44.0f));
    const float before = rig.normalised();
    EXPECT_NEAR (before, 0.4f, 1.0e-5f);

    // Shift pressed: the value stays, then moves ten times finer.
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -44.0f), leftShift);
    EXPECT_NEAR (rig.normalised(), before, 1.0e-5f);
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -66.0f), leftShift);
    EXPECT_NEAR (rig.normalised(), before + 0.01f, 1.0e-5f);

    // Shift released: no jump back to the coarse line.
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -66.0f));
    EXPECT_NEAR (rig.normalised(), before + 0.01f, 1.0e-5f);
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -88.0f));
    EXPECT_NEAR (rig.normalised(), before + 0.11f, 1.0e-5f);
}

// From 0.9 only 22 px are needed to reach 1, so 100 px up leaves 78 px of overshoot. Coming back
// to 11 px above the anchor is 89 px down: 78 px are absorbed and the last 11 px give 1 - 11 / 220
// = 0.95.
TEST (KnobDrag, OvershootHoldsAtTheEndUntilThePointerComesBack)
{
    DragRig rig;
    rig.setNormalised (0.9f);
    const auto anchor = rig.startDrag();
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -100.0f));
    EXPECT_FLOAT_EQ (rig.normalised(), 1.0f);
    // 78 px past the end: back by 50 px it still holds.
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -50.0f));
    EXPECT_FLOAT_EQ (rig.normalised(), 1.0f);
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -11.0f));
    EXPECT_NEAR (rig.normalised(), 0.95f, 1.0e-5f);
}

// Sixty one-pixel moves must stay inside the single gesture opened at the threshold. It ends only
// on release and leaves one undo step back to the start value.
TEST (KnobDrag, OneGestureFromThresholdToReleaseAndOneUndoStep)
{
    DragRig rig;
    const float start = rig.normalised();
    const auto anchor = rig.startDrag();
    for (int y = 1; y <= 60; ++y)
        rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, (float) -y));
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_EQ (rig.gestures.ends, 0);

    rig.mouse.release (rig.knob, anchor.translated (0.0f, -60.0f));
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_EQ (rig.gestures.ends, 1);
    EXPECT_FALSE (rig.knob.isDragging());
    EXPECT_NEAR (rig.normalised(), start + 60.0f / 220.0f, 1.0e-5f);

    rig.processor.undoManager.undo();
    EXPECT_NEAR (rig.parameter().getValue(), start, 1.0e-6f);
    EXPECT_FALSE (rig.processor.undoManager.canUndo());
}

// Neither a Ctrl press, which resets an enabled knob, nor a plain press and drag may start a
// gesture.
TEST (KnobDrag, ADisabledKnobIgnoresPresses)
{
    DragRig rig;
    rig.knob.setEnabled (false);
    const float start = rig.normalised();
    rig.mouse.press (rig.knob, { 40.0f, 60.0f }, Mods (Mods::leftButtonModifier | Mods::ctrlModifier));
    rig.mouse.press (rig.knob, { 40.0f, 60.0f });
    rig.mouse.dragTo (rig.knob, { 40.0f, 0.0f });
    EXPECT_EQ (rig.gestures.begins, 0);
    EXPECT_FLOAT_EQ (rig.normalised(), start);
}

TEST (KnobDrag, DisablingMidDragEndsTheGesture)
{
    // Freeze greys Feedback while the user may be dragging it.
    DragRig rig;
    const auto anchor = rig.startDrag();
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -20.0f));
    // Disabling ends the open gesture at once and sets the drag animation target to 0. Later moves
    // and the release must not change the value or end the gesture a second time.
    rig.knob.setEnabled (false);
    EXPECT_FALSE (rig.knob.isDragging());
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_EQ (rig.gestures.ends, 1);
    EXPECT_FLOAT_EQ (rig.knob.getDrag().target, 0.0f);

    const float held = rig.normalised();
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -80.0f));
    rig.mouse.release (rig.knob, anchor.translated (0.0f, -80.0f));
    EXPECT_FLOAT_EQ (rig.normalised(), held);
    EXPECT_EQ (rig.gestures.ends, 1);
}

// A wheel notch, an Up key and an accessibility setValue during the drag must reuse its gesture:
// no second begin, no nested begin and no end until release.
TEST (KnobDrag, WheelKeysAndAccessibilityDuringADragJoinItsGesture)
{
    DragRig rig;
    const float start = rig.normalised();
    const auto anchor = rig.startDrag();
    rig.mouse.dragTo (rig.knob, anchor.translated (0.0f, -22.0f));

    rig.mouse.wheel (rig.knob, orvek::wheel::notch);
    EXPECT_TRUE (rig.knob.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    auto handler = rig.knob.createAccessibilityHandler();
    handler->getValueInterface()->setValue (0.7);
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_EQ (rig.gestures.nestedBegins, 0);
    EXPECT_EQ (rig.gestures.ends, 0);

    rig.mouse.release (rig.knob, anchor.translated (0.0f, -22.0f));
    EXPECT_EQ (rig.gestures.ends, 1);
    // Still one undo step for the whole drag.
    rig.processor.undoManager.undo();
    EXPECT_NEAR (rig.parameter().getValue(), start, 1.0e-6f);
    EXPECT_FALSE (rig.processor.undoManager.canUndo());
}

// Destroying the knob at the end of the inner scope must close the gesture its drag opened,
// leaving none open.
TEST (KnobDrag, AKnobDestroyedMidDragEndsItsGesture)
{
    vesk::VeskProcessor processor;
    testing_support::ProcessorGestureCounter gestures { processor };
    {
        orvek::Knob knob (*processor.timeL, &processor.undoManager, "Time", orvek::Knob::Style::fromStart);
        knob.setBounds (0, 0, 80, 118);
        testing_support::MouseSynth mouse { knob };
        mouse.press (knob, { 40.0f, 60.0f });
        mouse.dragTo (knob, { 40.0f, 40.0f });
        ASSERT_TRUE (knob.isDragging());
    }
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_EQ (gestures.openCount(), 0);

    // A later edit is an undo step of its own.
    processor.timeL->beginChangeGesture();
    processor.timeL->setValueNotifyingHost (0.9f);
    processor.timeL->endChangeGesture();
    // Undoing the later edit still leaves the drag's own step undoable, so the two were kept
    // apart.
    processor.undoManager.undo();
    EXPECT_TRUE (processor.undoManager.canUndo());
}
} // namespace
