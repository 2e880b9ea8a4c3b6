/*
 * Mouse handling for the repeat display. Hover finds the repeat under the pointer, and a press on
 * a repeat opens change gestures. Dragging then moves the time horizontally and, for later
 * repeats, the feedback vertically. Release or teardown closes the gestures. The parameters a drag
 * writes, and whether its times become note indices, are fixed at mouse-down, so host changes
 * mid-drag do not redirect its writes. A double-click resets the time for the first repeat and the
 * feedback for later ones.
 */
#include "VeskScreen.h"

#include "RepeatEditingRules.h"

namespace vesk
{
int VeskScreen::findRepeatAt (juce::Point<float> pointInScreenArea) const
{
    return vesk::findRepeatAt (buildRepeats(), snapshot, geometry(), pointInScreenArea);
}

void VeskScreen::updateHover (juce::Point<float> position)
{
    const auto list = buildRepeats();
    // The repeat search works in screen-area coordinates, so the mouse position is shifted by the
    // area's origin.
    const int index = vesk::findRepeatAt (list, snapshot, geometry(), position - screenArea.getPosition().toFloat());
    // A miss gives number -1. A repaint happens only on a change, but the cursor and help text are
    // set on every call.
    const Hit hit = index >= 0 ? Hit { list[(size_t) index].number, list[(size_t) index].side } : Hit { -1, 0 };

    if (hit != hover)
    {
        hover = hit;
        repaint (screenArea);
    }
    setMouseCursor (cursorFor (hit));
    setHelpText (helpTextFor (hit));
}

juce::RangedAudioParameter& VeskScreen::timeParameter (int side) const
{
    auto* parameter = processor.apvts.getParameter (timeParameterId (snapshot, side));
    jassert (parameter != nullptr);
    return *parameter;
}

void VeskScreen::setTimeMs (int side, float ms)
{
    writeTime (timeParameter (side), snapshot.sync, ms);
}

void VeskScreen::writeTime (juce::RangedAudioParameter& parameter, bool synced, float ms)
{
    // The range clamps a free time; a note index is always one of the table's.
    const auto& range = parameter.getNormalisableRange();
    // Under Sync, the milliseconds snap to the nearest note index at the current host tempo.
    // Otherwise they are clamped into the parameter's range before normalising.
    const float plain = synced ? (float) nearestNoteIndex (ms, processor.hostBpm.load())
                               : juce::jlimit (range.start, range.end, ms);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plain));
}

void VeskScreen::mouseMove (const juce::MouseEvent& e)
{
    mouseOver = true;
    lastMousePos = e.position;
    updateHover (e.position);
    // The readout follows the mouse.
    if (hover.number > 0)
        repaint (screenArea);
}

void VeskScreen::mouseExit (const juce::MouseEvent&)
{
    mouseOver = false;
    // During a drag the hover is kept; mouseUp recomputes it.
    if (! dragging && hover.number >= 0)
    {
        hover = { -1, 0 };
        repaint (screenArea);
    }
}

void VeskScreen::mouseDown (const juce::MouseEvent& e)
{
    // A press while a drag runs (another button) closes that drag first.
    endDragGestures();

    lastMousePos = e.position;
    updateHover (e.position);
    // Only repeats numbered 1 or more start a drag.
    if (hover.number < 1)
        return;

    drag = hover;
    dragging = true;
    lastDragPos = e.position;

    const bool left = editsLeftTime (snapshot, drag.side);
    // The starting time is read from the side whose time this repeat follows: Time L whenever
    // editsLeftTime says so.
    dragTimeMs = processor.getDelayTimeMs (left ? 0 : drag.side);
    dragLevelDb = startLevelDb (snapshot.feedback, drag.number);
    dragStartLevelDb = dragLevelDb;
    // Freeze being on at the press means this drag never writes Feedback.
    dragSetsFeedback = ! processor.freeze->get();
    feedbackWritten = false;

    dragTimeParameter = &timeParameter (drag.side);
    dragSynced = snapshot.sync;
    dragTimeParameter->beginChangeGesture();
    // Repeat 1 sits at 0 dB whatever the feedback, so only repeats 2 and up open a Feedback
    // gesture.
    if (drag.number >= 2)
    {
        dragFeedbackParameter = processor.feedback;
        dragFeedbackParameter->beginChangeGesture();
    }
}

void VeskScreen::mouseDrag (const juce::MouseEvent& e)
{
    lastMousePos = e.position;
    if (! dragging)
        return;

    const float fine = e.mods.isShiftDown() ? fineDragFactor : 1.0f;
    const auto previous = lastDragPos;
    const auto g = geometry();

    // The horizontal motion is measured since the last event, not since the press, so the time
    // accumulates step by step.
    dragTimeMs = timeAfterDrag (dragTimeMs, e.position.x - previous.x, fine, g, drag.number);
    lastDragPos = e.position;
    writeTime (*dragTimeParameter, dragSynced, dragTimeMs);

    // Freeze shows every repeat at full height and greys Feedback: once it is
    // on, this drag leaves Feedback as it is, even if Freeze goes off again.
    dragSetsFeedback = dragSetsFeedback && ! processor.freeze->get();
    if (dragFeedbackParameter != nullptr && dragSetsFeedback)
    {
        float dy = (e.position.y - previous.y) * fine;
        // Above the centre line the sign is flipped, so moving away from the centre gives the same
        // sign of dy in both lanes.
        if (g.centreY() > e.position.y - (float) screenArea.getY())
            dy = -dy;
        dragLevelDb = levelAfterDrag (dragLevelDb, dy, g.laneHeight());
        // Feedback is left alone until the level first differs from its start, so a purely
        // horizontal drag keeps a feedback above 100 %. From then on every step writes it.
        feedbackWritten = feedbackWritten || dragLevelDb != dragStartLevelDb;
        if (feedbackWritten)
        {
            const float percent = feedbackForLevel (dragLevelDb, drag.number);
            dragFeedbackParameter->setValueNotifyingHost (dragFeedbackParameter->convertTo0to1 (percent));
        }
    }

    repaint (screenArea);
}

void VeskScreen::mouseUp (const juce::MouseEvent& e)
{
    if (dragging)
    {
        endDragGestures();
        // Only now may the axis rescale to the new times.
        applySpanRule();
    }
    updateHover (e.position);
    repaint (screenArea);
}

void VeskScreen::endDragGestures()
{
    if (! dragging)
        return;

    if (dragTimeParameter != nullptr)
        dragTimeParameter->endChangeGesture();
    if (dragFeedbackParameter != nullptr)
        dragFeedbackParameter->endChangeGesture();
    dragTimeParameter = nullptr;
    dragFeedbackParameter = nullptr;
    // With dragging false, later calls return at once, so each gesture is ended only once.
    dragging = false;
}

void VeskScreen::mouseDoubleClick (const juce::MouseEvent& e)
{
    updateHover (e.position);
    if (hover.number <= 0)
        return;

    // A double-click on repeat 1 resets its side's time parameter, which is the note under Sync.
    // Later repeats reset Feedback, each as one complete gesture.
    juce::RangedAudioParameter& parameter = hover.number == 1 ? timeParameter (hover.side) : *processor.feedback;
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.getDefaultValue());
    parameter.endChangeGesture();
}
} // namespace vesk
