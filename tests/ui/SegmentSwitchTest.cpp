/*
 * Tests SegmentSwitch, a control that keeps one selected segment index and reports changes through
 * onChange. The tests call its handlers directly (select, keyPressed, mouseDown, the accessibility
 * press) without a window. A Recorder collects each reported index. A one-segment switch moves
 * between -1 (off) and 0. Two-segment switches toggle or pick a side, and three or more cycle.
 * Font fitting and painting are checked on their outputs alone.
 */
#include "framework/ui/ApplySkin.h"
#include "framework/ui/onyx/SegmentSwitch.h"

#include <gtest/gtest.h>

using orvek::onyx::SegmentSwitch;

namespace
{
// Takes over the switch's onChange and captures this, so it must live as long as the switch may
// report. Direct writes to selectedIndex do not pass through it.
struct Recorder
{
    explicit Recorder (SegmentSwitch& s) { s.onChange = [this] (int i) { calls.push_back (i); }; }
    std::vector<int> calls;
};

juce::KeyPress key (int code) { return juce::KeyPress (code); }

// Builds a single-click event at (x, 5) in c's coordinates from the main mouse source, with c as
// both event and originating component.
juce::MouseEvent clickAt (juce::Component& c, float x)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> at (x, 5.0f);
    return juce::MouseEvent (source, at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), at,
                             juce::Time::getCurrentTime(), 1, false);
}
} // namespace

TEST (SegmentSwitch, StartsOffWithOneSegmentAndAtTheFirstOtherwise)
{
    // A single segment starts unselected (-1). Two or more start at the first segment.
    EXPECT_EQ (SegmentSwitch ({ "FREEZE" }, true, "Freeze").selectedIndex, -1);
    EXPECT_EQ (SegmentSwitch ({ "OFF", "ON" }, true, "Sync").selectedIndex, 0);
    EXPECT_EQ (SegmentSwitch ({ "A", "B", "C" }, true, "Abc").selectedIndex, 0);
    const SegmentSwitch s ({ "OFF", "ON" }, true, "Sync");
    EXPECT_EQ (s.getTitle(), "Sync");
    EXPECT_TRUE (s.getWantsKeyboardFocus());
    // The switch takes keyboard focus, but a click does not grab it.
    EXPECT_FALSE (s.getMouseClickGrabsKeyboardFocus());
}

TEST (SegmentSwitch, SelectClampsAndReportsEvenWhenTheClampChangesNothing)
{
    struct Case { int from, select; int expectedIndex; std::vector<int> calls; };
    // onChange fires whenever the requested index differs from the current one, even if clamping
    // lands on the current value: from 1, select(5) clamps to 1 and still reports 1. An exact
    // repeat reports nothing.
    const Case cases[] = { { 0, 5, 1, { 1 } }, { 1, 5, 1, { 1 } }, { 1, 1, 1, {} }, { 1, -3, 0, { 0 } }, { 0, 0, 0, {} } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " -> " + juce::String (c.select));
        SegmentSwitch s ({ "OFF", "ON" }, true, "Sync");
        s.selectedIndex = c.from;
        Recorder r (s);
        s.select (c.select);
        EXPECT_EQ (s.selectedIndex, c.expectedIndex);
        EXPECT_EQ (r.calls, c.calls);
    }
}

TEST (SegmentSwitch, KeysTable)
{
    struct Case { juce::StringArray segments; int from, keyCode; bool handled; int expected; };
    const auto ret = juce::KeyPress::returnKey, left = juce::KeyPress::leftKey, right = juce::KeyPress::rightKey;
    // One segment: Return toggles between -1 and 0, and arrows are not handled. Two segments:
    // Return toggles, Left goes to 0, Right goes to 1, and both count as handled even when already
    // there. Three segments: Return steps forward and wraps from 2 to 0, while Up and letters go
    // unhandled.
    const Case cases[] = {
        { { "FREEZE" }, -1, ret, true, 0 },   { { "FREEZE" }, 0, ret, true, -1 },
        { { "FREEZE" }, 0, left, false, 0 },  { { "FREEZE" }, -1, right, false, -1 },
        { { "OFF", "ON" }, 0, ret, true, 1 }, { { "OFF", "ON" }, 1, ret, true, 0 },
        { { "OFF", "ON" }, 1, left, true, 0 }, { { "OFF", "ON" }, 0, left, true, 0 },
        { { "OFF", "ON" }, 0, right, true, 1 }, { { "OFF", "ON" }, 1, right, true, 1 },
        { { "A", "B", "C" }, 2, ret, true, 0 }, { { "A", "B", "C" }, 0, ret, true, 1 },
        { { "A", "B", "C" }, 1, juce::KeyPress::upKey, false, 1 }, { { "A", "B", "C" }, 1, 'x', false, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.segments.joinIntoString ("/") + " from " + juce::String (c.from) + " key " + juce::String (c.keyCode));
        SegmentSwitch s (c.segments, true, "t");
        s.selectedIndex = c.from;
        EXPECT_EQ (s.keyPressed (key (c.keyCode)), c.handled);
        EXPECT_EQ (s.selectedIndex, c.expected);
    }
}

TEST (SegmentSwitch, ADisabledSwitchHandlesItsKeysButChangesNothing)
{
    SegmentSwitch s ({ "OFF", "ON" }, true, "Sync");
    Recorder r (s);
    s.setEnabled (false);
    // A disabled switch still reports its keys as handled, so they are used up, but the index
    // stays 0 and onChange is never called.
    EXPECT_TRUE (s.keyPressed (key (juce::KeyPress::returnKey)));
    EXPECT_TRUE (s.keyPressed (key (juce::KeyPress::rightKey)));
    s.select (1);
    EXPECT_EQ (s.selectedIndex, 0);
    EXPECT_TRUE (r.calls.empty());
}

TEST (SegmentSwitch, ClicksToggleOffOnAnywhereAndSelectOtherSegmentsUnderThePointer)
{
    SegmentSwitch offOn ({ "OFF", "ON" }, true, "Sync");
    offOn.setSize (60, 20);
    Recorder r (offOn);
    offOn.mouseDown (clickAt (offOn, 50.0f)); // on the ON half
    EXPECT_EQ (offOn.selectedIndex, 1);
    offOn.mouseDown (clickAt (offOn, 50.0f)); // the lit segment again
    EXPECT_EQ (offOn.selectedIndex, 0);
    // A click on the OFF half still toggles 0 to 1, so this OFF/ON switch toggles wherever it is
    // clicked.
    offOn.mouseDown (clickAt (offOn, 5.0f));
    EXPECT_EQ (offOn.selectedIndex, 1);
    EXPECT_EQ (r.calls, (std::vector<int> { 1, 0, 1 }));

    SegmentSwitch other ({ "L", "R" }, true, "Side");
    other.setSize (60, 20);
    Recorder o (other);
    // The L/R switch picks the segment under the pointer instead: x = 5 lies in segment 0, which
    // is already selected, so nothing is reported.
    other.mouseDown (clickAt (other, 5.0f)); // the selected one: nothing
    EXPECT_TRUE (o.calls.empty());
    // 60 wide over two segments is 30 each, so x = 31 falls in segment 1.
    other.mouseDown (clickAt (other, 31.0f));
    EXPECT_EQ (other.selectedIndex, 1);
    EXPECT_EQ (o.calls, (std::vector<int> { 1 }));

    SegmentSwitch three ({ "A", "B", "C" }, true, "Abc");
    three.setSize (90, 20);
    struct Case { float x; int index; };
    // 90 over three segments is 30 each: 29.9 → 0 and 30.0 → 1. Points past either end clamp, 120
    // → 2 and −5 → 0.
    for (const auto& c : { Case { 0.0f, 0 }, Case { 29.9f, 0 }, Case { 30.0f, 1 }, Case { 89.9f, 2 }, Case { 120.0f, 2 }, Case { -5.0f, 0 } })
        EXPECT_EQ (three.indexForClick (c.x), c.index) << c.x;

    SegmentSwitch one ({ "FREEZE" }, true, "Freeze");
    one.setSize (60, 20);
    // A single segment toggles on any click, -1 → 0 → -1.
    one.mouseDown (clickAt (one, 10.0f));
    EXPECT_EQ (one.selectedIndex, 0);
    one.mouseDown (clickAt (one, 10.0f));
    EXPECT_EQ (one.selectedIndex, -1);
}

TEST (SegmentSwitch, WithoutSegmentsNothingIsSelected)
{
    // With no segments, select, clicks, Return and the accessibility press must report nothing and
    // not throw, and paint must cope with an empty list.
    SegmentSwitch s (juce::StringArray(), true, "none");
    s.setSize (60, 20);
    Recorder r (s);
    s.select (0);
    s.select (3);
    s.mouseDown (clickAt (s, 10.0f));
    s.keyPressed (key (juce::KeyPress::returnKey));
    EXPECT_TRUE (r.calls.empty());
    EXPECT_NO_THROW (s.createAccessibilityHandler()->getActions().invoke (juce::AccessibilityActionType::press));
    juce::Image image (juce::Image::ARGB, 60, 20, true);
    juce::Graphics g (image);
    s.paint (g);
}

TEST (SegmentSwitch, Accessibility)
{
    SegmentSwitch one ({ "FREEZE" }, true, "Freeze");
    auto h1 = one.createAccessibilityHandler();
    EXPECT_EQ (h1->getRole(), juce::AccessibilityRole::toggleButton);
    EXPECT_TRUE (h1->getCurrentState().isCheckable());
    // For one segment, checked means index 0. For two segments, it means index 1. Neither offers a
    // value interface.
    EXPECT_FALSE (h1->getCurrentState().isChecked());
    EXPECT_TRUE (h1->getActions().invoke (juce::AccessibilityActionType::press));
    EXPECT_EQ (one.selectedIndex, 0);
    EXPECT_TRUE (h1->getCurrentState().isChecked());
    EXPECT_EQ (h1->getValueInterface(), nullptr);

    SegmentSwitch two ({ "OFF", "ON" }, true, "Sync");
    auto h2 = two.createAccessibilityHandler();
    EXPECT_EQ (h2->getRole(), juce::AccessibilityRole::toggleButton);
    EXPECT_FALSE (h2->getCurrentState().isChecked());
    h2->getActions().invoke (juce::AccessibilityActionType::press);
    EXPECT_EQ (two.selectedIndex, 1);
    EXPECT_TRUE (h2->getCurrentState().isChecked());
    h2->getActions().invoke (juce::AccessibilityActionType::press);
    EXPECT_EQ (two.selectedIndex, 0);

    SegmentSwitch three ({ "A", "B", "C" }, true, "Abc");
    three.selectedIndex = 2;
    auto h3 = three.createAccessibilityHandler();
    // Three or more segments show as a combo box. Its read-only value is the selected label, and a
    // press steps to the next segment, wrapping 2 → 0.
    EXPECT_EQ (h3->getRole(), juce::AccessibilityRole::comboBox);
    ASSERT_NE (h3->getValueInterface(), nullptr);
    EXPECT_TRUE (h3->getValueInterface()->isReadOnly());
    EXPECT_EQ (h3->getValueInterface()->getCurrentValueAsString(), "C");
    h3->getActions().invoke (juce::AccessibilityActionType::press);
    EXPECT_EQ (three.selectedIndex, 0);
    EXPECT_EQ (h3->getValueInterface()->getCurrentValueAsString(), "A");
}

TEST (SegmentSwitch, LabelsLoseKerningThenShrinkNeverBelowTheirFloor)
{
    orvek::Accent accent;
    orvek::applySkin (2, accent); // the onyx skin's condensed face carries extra kerning
    // At width 100, "ON" fits with room to spare, so this is the font before any fitting.
    const auto natural = SegmentSwitch::labelFont ("ON", 100.0f);
    EXPECT_GT (natural.getExtraKerningFactor(), 0.0f);
    // At exactly its own rounded-up width the label keeps the skin's kerning. Half a pixel less
    // drops the kerning to zero before any shrinking.
    const auto width = std::ceil (natural.getStringWidthFloat ("ON"));
    EXPECT_FLOAT_EQ (SegmentSwitch::labelFont ("ON", width).getExtraKerningFactor(), natural.getExtraKerningFactor());
    const auto tight = SegmentSwitch::labelFont ("ON", width - 0.5f);
    EXPECT_FLOAT_EQ (tight.getExtraKerningFactor(), 0.0f);
    // Even with zero or negative width, the height never drops below 0.72 of the natural height,
    // and at zero it sits exactly on that floor.
    for (float available : { 8.0f, 2.0f, 0.0f, -3.0f })
        EXPECT_GE (SegmentSwitch::labelFont ("FEEDBACK", available).getHeight(), 0.72f * natural.getHeight() - 1e-4f) << available;
    EXPECT_NEAR (SegmentSwitch::labelFont ("FEEDBACK", 0.0f).getHeight(), 0.72f * natural.getHeight(), 1e-4f);
}

TEST (SegmentSwitch, AnOffOneSegmentSwitchShowsNoLitSegment)
{
    const auto brightestRed = [] (int index)
    {
        SegmentSwitch s ({ "FREEZE" }, true, "Freeze");
        s.setSize (70, 24);
        s.selectedIndex = index;
        juce::Image image (juce::Image::ARGB, 70, 24, true);
        {
            juce::Graphics g (image);
            s.paint (g);
        }
        // The brightest red channel anywhere in the painted switch tells a lit face from an unlit
        // one.
        int most = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 70; ++x)
                most = std::max (most, (int) image.getPixelAt (x, y).getRed());
        return most;
    };
    EXPECT_LT (brightestRed (-1), 220); // the unlit label is 0xc8 grey at most
    EXPECT_GT (brightestRed (0), 240);  // the lit segment's face is near white
}
