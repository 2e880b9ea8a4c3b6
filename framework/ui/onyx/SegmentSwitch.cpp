/*
 * Handles input for the segment switch. A click, Return, an arrow key or an accessibility press
 * each becomes a target index, and every route ends in select, which clamps the index, repaints on
 * a change and reports to onChange. A single-segment switch toggles between -1 (off) and 0 (on),
 * and an OFF/ON pair flips on any click wherever it lands. Two or fewer segments are presented to
 * accessibility as a toggle button, and more as a combo box whose value is the lit label.
 */
#include "SegmentSwitch.h"

#include "PressHandler.h"

namespace orvek::onyx
{
SegmentSwitch::SegmentSwitch (juce::StringArray segmentLabels, bool, const juce::String& title)
    : segments (std::move (segmentLabels))
{
    setTitle (title);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    // One segment starts off (-1); any other count, including none, starts at 0.
    selectedIndex = segments.size() == 1 ? -1 : 0;
}

void SegmentSwitch::select (int index)
{
    // A switch without segments has nothing to select.
    if (segments.isEmpty() || index == selectedIndex || ! isEnabled())
        return;
    // An out-of-range request is clamped. The right arrow on the last of three segments asks for
    // 3, clamps to 2, repaints nothing, yet still calls onChange (2).
    const int clamped = juce::jlimit (lowestIndex(), segments.size() - 1, index);
    if (clamped != selectedIndex)
    {
        selectedIndex = clamped;
        repaint();
    }
    if (onChange)
        onChange (selectedIndex);
}

bool SegmentSwitch::isOffOn() const
{
    return segments.size() == 2 && segments[0] == "OFF" && segments[1] == "ON";
}

int SegmentSwitch::indexForClick (float x) const
{
    const int count = segments.size();
    if (count == 1)
        return selectedIndex == 0 ? -1 : 0;
    if (isOffOn())
        return selectedIndex == 1 ? 0 : 1;
    const float width = static_cast<float> (getWidth());
    // The click picks the cell its x falls in. For example, x = 70 in a 100-pixel switch of three
    // segments gives 70 / 100 * 3 = 2.1, so cell 2. A zero width picks 0.
    const int under = width > 0.0f ? static_cast<int> (x / width * static_cast<float> (count)) : 0;
    return juce::jlimit (0, juce::jmax (0, count - 1), under);
}

int SegmentSwitch::indexAfterReturn() const
{
    const int count = segments.size();
    if (count == 1)
        return selectedIndex == 0 ? -1 : 0;
    // Return cycles forward and wraps from the last segment to the first. With no segments the
    // index is left as it is, and select ignores it.
    return count > 0 ? (selectedIndex + 1) % count : selectedIndex;
}

void SegmentSwitch::mouseDown (const juce::MouseEvent& e)
{
    select (indexForClick (e.position.x));
}

bool SegmentSwitch::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::returnKey)
    {
        select (indexAfterReturn());
        return true;
    }
    // Arrows are left unhandled for a single segment, so they reach other components.
    if (segments.size() >= 2 && (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey))
    {
        // There is no wrap here; select clamps the step at either end.
        select (selectedIndex + (code == juce::KeyPress::leftKey ? -1 : 1));
        return true;
    }
    return false;
}

std::unique_ptr<juce::AccessibilityHandler> SegmentSwitch::createAccessibilityHandler()
{
    if (segments.size() <= 2)
    {
        // A press flips 0 and 1, or uses the Return toggle for a single segment. The state reads
        // as checked when the last segment is lit, which for one segment is its on state (0).
        return std::make_unique<PressHandler> (
            *this, juce::AccessibilityRole::toggleButton,
            [this] { select (segments.size() == 1 ? indexAfterReturn() : 1 - selectedIndex); },
            [this]
            {
                auto state = juce::AccessibleState().withCheckable();
                if (! segments.isEmpty() && selectedIndex == segments.size() - 1)
                    state = state.withChecked();
                return state;
            });
    }
    return std::make_unique<PressHandler> (*this, juce::AccessibilityRole::comboBox, [this] { select (indexAfterReturn()); },
                                           nullptr,
                                           juce::AccessibilityHandler::Interfaces { std::make_unique<TextValue> ([this]
                                           {
                                               // The combo box's value is the label of the lit
                                               // segment.
                                               return segments[selectedIndex];
                                           }) });
}
} // namespace orvek::onyx
