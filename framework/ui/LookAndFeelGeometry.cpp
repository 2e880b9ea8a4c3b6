/*
 * Pure layout arithmetic for popup menu items, the submenu arrow and tooltip placement. It is kept
 * apart from drawing so that the paint code and the ideal-size code can share it. Every width and
 * height is clamped at zero, so a tiny area yields empty rectangles rather than negative ones.
 */
#include "LookAndFeelGeometry.h"

#include <cmath>

namespace orvek
{
PopupItemLayout popupItemLayout (juce::Rectangle<int> area)
{
    PopupItemLayout layout;
    // An area 200 × 30 at (0, 0) gives a box of 192 × 28 at (4, 1). The inner width is then 172,
    // the tick column is 12 wide at x = 14, and the text column is 160 wide from x = 26.
    layout.box = { area.getX() + 4, area.getY() + 1, std::max (0, area.getWidth() - 8), std::max (0, area.getHeight() - 2) };
    // The 20 px are the 10 px before the tick column and 10 px left free at the right end.
    const auto inner = std::max (0, layout.box.getWidth() - 20);
    const auto tick = std::min (inner, 12);
    layout.tickColumn = { layout.box.getX() + 10, layout.box.getY(), tick, layout.box.getHeight() };
    layout.textColumn = { layout.tickColumn.getRight(), layout.box.getY(), inner - tick, layout.box.getHeight() };
    return layout;
}

juce::Path submenuArrow (const PopupItemLayout& layout)
{
    const auto& text = layout.textColumn;
    const auto w = (float) std::min (text.getWidth(), 10);
    // The 6 × 8 arrow sits centred inside the last 10 px of the text column (or less, when the
    // column is narrower) and is centred vertically in the box.
    const auto x0 = (float) text.getRight() - w + (w - 6.0f) / 2.0f;
    const auto y0 = (float) layout.box.getY() + ((float) layout.box.getHeight() - 8.0f) / 2.0f;
    juce::Path arrow;
    arrow.startNewSubPath (x0, y0);
    arrow.lineTo (x0 + 6.0f, y0 + 4.0f);
    arrow.lineTo (x0, y0 + 8.0f);
    return arrow;
}

juce::Rectangle<int> tooltipBoundsFor (const juce::Font& font, const juce::String& text, juce::Point<int> p,
                                       juce::Rectangle<int> a)
{
    // 24 px of horizontal padding, with the width capped at 360.
    const auto w = std::min ((int) std::ceil (font.getStringWidthFloat (text)) + 24, 360);
    const auto h = (int) std::ceil (font.getHeight()) + 14;
    auto y = p.y > a.getY() + a.getHeight() / 2 ? p.y - h - 6 : p.y + 6;
    auto x = p.x > a.getX() + a.getWidth() / 2 ? p.x - w - 12 : p.x + 24;
    // When the tooltip is wider than the area, the clamp pins it to the area's left edge, and the
    // returned width is cut to the area's width.
    x = juce::jlimit (a.getX(), a.getX() + std::max (0, a.getWidth() - w), x);
    y = juce::jlimit (a.getY(), a.getY() + std::max (0, a.getHeight() - h), y);
    return { x, y, std::min (w, a.getWidth()), std::min (h, a.getHeight()) };
}
} // namespace orvek
