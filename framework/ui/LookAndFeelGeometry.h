// The measures of the look-and-feel's menus and tooltips, as pure functions.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek
{
// A popup menu item: its box inside the area, the tick column 10 px into the
// box (at most 12 wide) and the text column after it. Narrow items have
// empty columns.
struct PopupItemLayout
{
    juce::Rectangle<int> box, tickColumn, textColumn;
};
PopupItemLayout popupItemLayout (juce::Rectangle<int> area);

// The open arrow of a submenu item at the right end of its text column.
juce::Path submenuArrow (const PopupItemLayout& layout);

// Where a tooltip goes: above the pointer in the lower half of the area, to
// its left in the right half, kept inside the area.
juce::Rectangle<int> tooltipBoundsFor (const juce::Font& font, const juce::String& text, juce::Point<int> pointer,
                                       juce::Rectangle<int> parentArea);
} // namespace orvek
