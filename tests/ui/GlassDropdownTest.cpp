/*
 * Tests GlassDropdown through its function members. getIndex, getCount and setIndex let the arrow
 * keys step the selection, buildMenu fills the popup, and getText feeds accessibility. The Items
 * helper wires the three index functions to a local index and records every setIndex call, so each
 * test can check exactly which indices were requested. Cases cover clamping at both ends,
 * modifiers, keys passed on, missing functions, the disabled state, the static text split,
 * accessibility and painting with nothing set.
 */
#include "framework/ui/onyx/GlassDropdown.h"

#include <gtest/gtest.h>

using orvek::onyx::GlassDropdown;

namespace
{
struct Items
{
    // The lambdas capture this, so the Items object must stay where it is while the dropdown can
    // call them.
    explicit Items (GlassDropdown& d, int count, int start)
        : index (start)
    {
        d.getIndex = [this] { return index; };
        d.getCount = [count] { return count; };
        // Records the request first, then updates index, so a later getIndex sees the new value.
        d.setIndex = [this] (int i) { calls.push_back (i); index = i; };
    }
    int index;
    // Every index passed to setIndex, in order. Empty means that no call was made.
    std::vector<int> calls;
};
} // namespace

TEST (GlassDropdown, ArrowKeysStepClampAndAreConsumed)
{
    struct Case { int count, from, keyCode; std::vector<int> calls; };
    // Left and up step back; right and down step forward. At either end nothing is set, rather
    // than repeating the same index, yet the key still counts as handled. From 7 with 3 items, a
    // right step clamps to index 2. With 0 items nothing is set.
    const Case cases[] = {
        { 3, 0, juce::KeyPress::leftKey, {} },   { 3, 0, juce::KeyPress::upKey, {} },
        { 3, 2, juce::KeyPress::rightKey, {} },  { 3, 2, juce::KeyPress::downKey, {} },
        { 3, 1, juce::KeyPress::leftKey, { 0 } }, { 3, 1, juce::KeyPress::downKey, { 2 } },
        { 3, 7, juce::KeyPress::rightKey, { 2 } }, // an index past the end comes back into range
        { 0, 0, juce::KeyPress::rightKey, {} },   // no items: nothing to select
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.count) + " items at " + juce::String (c.from) + " key " + juce::String (c.keyCode));
        GlassDropdown d;
        Items items (d, c.count, c.from);
        EXPECT_TRUE (d.keyPressed (juce::KeyPress (c.keyCode)));
        EXPECT_EQ (items.calls, c.calls);
    }
}

TEST (GlassDropdown, ModifiersAreIgnoredAndOtherKeysPassOn)
{
    GlassDropdown d;
    Items items (d, 3, 1);
    // Shift does not stop right from stepping 1 to 2. A letter and space return false, so they are
    // not consumed, while return is handled.
    EXPECT_TRUE (d.keyPressed (juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (items.calls, (std::vector<int> { 2 }));
    EXPECT_FALSE (d.keyPressed (juce::KeyPress ('a')));
    EXPECT_FALSE (d.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (d.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
}

TEST (GlassDropdown, ArrowsNeedAllThreeFunctions)
{
    // Removing any one of the three functions leaves arrows unhandled, so keyPressed returns false
    // in each case.
    for (int missing = 0; missing < 3; ++missing)
    {
        GlassDropdown d;
        Items items (d, 3, 1);
        if (missing == 0)
            d.getIndex = nullptr;
        else if (missing == 1)
            d.getCount = nullptr;
        else
            d.setIndex = nullptr;
        EXPECT_FALSE (d.keyPressed (juce::KeyPress (juce::KeyPress::rightKey))) << missing;
    }
}

TEST (GlassDropdown, ADisabledDropdownIsInert)
{
    GlassDropdown d;
    Items items (d, 3, 1);
    int builds = 0;
    d.buildMenu = [&builds] (juce::PopupMenu&) { ++builds; };
    // When disabled, none of these keys is handled, and neither showMenu nor a mouse press builds
    // a menu or sets an index.
    d.setEnabled (false);
    for (int code : { (int) juce::KeyPress::returnKey, (int) juce::KeyPress::leftKey, (int) juce::KeyPress::rightKey })
        EXPECT_FALSE (d.keyPressed (juce::KeyPress (code)));
    d.showMenu();
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // A hand-built press at the origin, with one click, whose event and originating component are
    // both the dropdown.
    d.mouseDown (juce::MouseEvent (source, {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &d, &d, {}, {}, {}, 1, false));
    EXPECT_EQ (builds, 0);
    EXPECT_TRUE (items.calls.empty());
}

TEST (GlassDropdown, SplitsANumberFromItsUpperCaseSuffix)
{
    struct Case { juce::String text, main, suffix; };
    // The cases show that text is split only when it starts with a number followed by a space and
    // a word. "12.5 ms" gives "12.5" and "MS", and the suffix may hold several words. A fraction,
    // a leading space or text without a number stays whole, upper-cased.
    const Case cases[] = { { "12.5 ms", "12.5", "MS" },       { "250 Hz", "250", "HZ" },
                           { "Ping-Pong", "PING-PONG", "" }, { "1/4 note", "1/4 NOTE", "" },
                           { " 5 ms", " 5 MS", "" },         { "5 dotted eighth", "5", "DOTTED EIGHTH" },
                           { "", "", "" },                   { "Stereo", "STEREO", "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto split = GlassDropdown::splitText (c.text);
        EXPECT_EQ (split.main, c.main);
        EXPECT_EQ (split.suffix, c.suffix);
    }
}

TEST (GlassDropdown, AccessibilityIsAComboBoxWithItsText)
{
    GlassDropdown d;
    const auto handler = d.createAccessibilityHandler();
    // The dropdown is reported as a read-only combo box whose value is getText's result, read each
    // time. The value is empty before getText is set, and setValueAsString changes nothing. The
    // dropdown takes keyboard focus, but a click does not grab it.
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::comboBox);
    ASSERT_NE (handler->getValueInterface(), nullptr);
    EXPECT_TRUE (handler->getValueInterface()->isReadOnly());
    EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), "");
    d.getText = [] { return juce::String ("Ping-Pong"); };
    EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), "Ping-Pong");
    handler->getValueInterface()->setValueAsString ("Mono");
    EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), "Ping-Pong");
    EXPECT_TRUE (d.getWantsKeyboardFocus());
    EXPECT_FALSE (d.getMouseClickGrabsKeyboardFocus());
}

TEST (GlassDropdown, PaintsWithEveryFunctionEmpty)
{
    GlassDropdown d;
    d.setSize (120, 26);
    juce::Image image (juce::Image::ARGB, 120, 26, true);
    juce::Graphics g (image);
    d.paint (g);
    // With every function left empty, paint still draws, and the centre pixel is not transparent.
    EXPECT_GT (image.getPixelAt (60, 13).getAlpha(), 0);
}
