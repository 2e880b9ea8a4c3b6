/*
 * Splits the product area into an output strip on the right, at most 88 pixels wide, and the
 * screen-and-plates area to its left. The plates and the screen area are then placed upwards from
 * the strip's height.
 */
#include "ProductLayout.h"

namespace vesk
{
ProductLayout productLayout (juce::Rectangle<int> area)
{
    using L = ProductLayout;
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // An area narrower than the column gives all of it to the strip and leaves a zero-wide
    // screen-and-plates area.
    const int sw = juce::jmin (w, L::stripColumn);
    const int aw = w - sw;
    // The strip's height; the lower plate ends level with it.
    const int b = juce::jmax (0, h - 2 * L::stripInsetY);

    ProductLayout layout;
    layout.strip = { x + aw + L::stripInsetX, y + L::stripInsetY, juce::jmax (0, sw - 2 * L::stripInsetX), b };
    layout.screenAndPlates = { x, y, aw, h };
    // For h = 480, b is 460. The upper plate then starts at 156 and the lower at 320, and the
    // screen is min (188, 132) = 132 high.
    layout.upperPlate = { L::plateX, b - L::upperPlateRise, aw - L::plateRightMargin, L::plateHeight };
    layout.lowerPlate = { L::plateX, b - L::lowerPlateRise, aw - L::plateRightMargin, L::plateHeight };
    layout.screenArea = { L::plateX, L::screenTop, aw - L::plateRightMargin, juce::jmin (L::screenMaxHeight, b - L::screenRise) };
    return layout;
}
} // namespace vesk
