// The measures of popup menu items and tooltips.
#include "framework/ui/LookAndFeelGeometry.h"

#include <gtest/gtest.h>

// The rows give the popup item rule. The box is the area inset 4 px at the sides and 1 px at top
// and bottom. The tick column starts 10 px into the box and is 12 px wide. The text column runs
// from the tick's end to 10 px before the box's right edge. In a 36 px area the tick shrinks to 8
// px (14 to 22) and the text to 0. In narrower areas both widths stay at 0.
TEST (LookAndFeelGeometry, PopupItemColumns)
{
    const struct
    {
        juce::Rectangle<int> area, box, tick, text;
    } cases[] = {
        { { 0, 0, 200, 30 }, { 4, 1, 192, 28 }, { 14, 1, 12, 28 }, { 26, 1, 160, 28 } },
        { { 10, 40, 100, 24 }, { 14, 41, 92, 22 }, { 24, 41, 12, 22 }, { 36, 41, 60, 22 } },
        { { 0, 0, 36, 30 }, { 4, 1, 28, 28 }, { 14, 1, 8, 28 }, { 22, 1, 0, 28 } },  // a narrow tick, no text
        { { 0, 0, 20, 30 }, { 4, 1, 12, 28 }, { 14, 1, 0, 28 }, { 14, 1, 0, 28 } },  // neither column
        { { 0, 0, 4, 1 }, { 4, 1, 0, 0 }, { 14, 1, 0, 0 }, { 14, 1, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        const auto layout = orvek::popupItemLayout (c.area);
        EXPECT_EQ (layout.box, c.box) << c.area.toString();
        EXPECT_EQ (layout.tickColumn, c.tick) << c.area.toString();
        EXPECT_EQ (layout.textColumn, c.text) << c.area.toString();
    }
}

TEST (LookAndFeelGeometry, SubmenuArrowAtTheEndOfTheTextColumn)
{
    const auto layout = orvek::popupItemLayout ({ 0, 0, 200, 30 });
    const auto bounds = orvek::submenuArrow (layout).getBounds();
    // w = 10, x0 = 186 - 10 + 2, y0 = 1 + (28 - 8) / 2
    EXPECT_EQ (bounds, juce::Rectangle<float> (178, 11, 6, 8));
}

// The size is the text width rounded up plus 24, by the font height rounded up plus 14. A pointer
// at or left of the area's horizontal middle puts the tooltip 24 px to its right; otherwise w + 12
// px to its left. A pointer at or above the vertical middle puts it 6 px below; otherwise h + 6 px
// above. Each axis is chosen on its own, as the (990, 5) row shows.
TEST (LookAndFeelGeometry, TooltipBounds)
{
    const auto font = juce::Font (14.0f);
    const juce::Rectangle<int> screen (0, 0, 1000, 800);
    const juce::String tip = "Mix";
    const auto w = (int) std::ceil (font.getStringWidthFloat (tip)) + 24;
    const auto h = (int) std::ceil (font.getHeight()) + 14;
    const struct
    {
        juce::Point<int> pointer;
        juce::Point<int> topLeft;
    } cases[] = {
        { { 100, 100 }, { 124, 106 } },               // upper left: below and to the right
        { { 900, 700 }, { 900 - w - 12, 700 - h - 6 } }, // lower right: above and to the left
        { { 500, 400 }, { 524, 406 } },               // the middle counts as upper left
        { { 501, 401 }, { 501 - w - 12, 401 - h - 6 } },
        { { 990, 5 }, { 990 - w - 12, 11 } },
        { { 995, 795 }, { 995 - w - 12, 795 - h - 6 } },
        { { 980, 100 }, { 980 - w - 12, 106 } },
        { { 0, 795 }, { 24, 795 - h - 6 } },
    };
    for (const auto& c : cases)
    {
        const auto b = orvek::tooltipBoundsFor (font, tip, c.pointer, screen);
        EXPECT_EQ (b, juce::Rectangle<int> (c.topLeft.x, c.topLeft.y, w, h)) << c.pointer.toString();
    }

    // Kept inside the area: pushed back from the edges, and never larger than it.
    EXPECT_EQ (orvek::tooltipBoundsFor (font, tip, { 990, 100 }, { 0, 0, 1000, 800 }).getRight(), 990 - 12);
    const auto atEdge = orvek::tooltipBoundsFor (font, tip, { 1, 1 }, { 0, 0, 60, 30 });
    EXPECT_LE (atEdge.getRight(), 60);
    EXPECT_LE (atEdge.getBottom(), 30);
    EXPECT_GE (atEdge.getX(), 0);
    EXPECT_GE (atEdge.getY(), 0);
    // An area smaller than the tooltip gives exactly the area: the box is clamped to it rather
    // than overflowing.
    const auto tiny = orvek::tooltipBoundsFor (font, tip, { 5, 5 }, { 0, 0, 20, 10 });
    EXPECT_EQ (tiny, juce::Rectangle<int> (0, 0, 20, 10));

    // A 500 px text gives a 360 px tooltip.
    juce::String wide;
    // Appends words until the text is at least 500 px wide, so the 360 px width cap is sure to
    // apply.
    while (font.getStringWidthFloat (wide) < 500)
        wide << "wide ";
    EXPECT_EQ (orvek::tooltipBoundsFor (font, wide, { 100, 100 }, screen).getWidth(), 360);
}
