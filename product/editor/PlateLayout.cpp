/*
 * Computes each plate control's pixel rectangle from its plate's rectangle. The dropdown and
 * switches sit at fixed offsets and the Freeze key is anchored to the right edge. Knobs are
 * centred in equal columns of the width left after fixed reserves. Half-pixel positions round to
 * even, while divider x values round halves away from zero.
 */
#include "PlateLayout.h"

#include <cmath>

namespace vesk::plateLayout
{
int roundHalfEven (double v)
{
    const double whole = std::floor (v);
    const double fraction = v - whole;
    if (fraction > 0.5)
        return (int) whole + 1;
    if (fraction < 0.5)
        return (int) whole;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0.
    return std::fmod (whole, 2.0) == 0.0 ? (int) whole : (int) whole + 1;
}

juce::Rectangle<int> modeDropdown (juce::Rectangle<int> upper)
{
    return { upper.getX() + 14, upper.getY() + 38, 116, 30 };
}

juce::Rectangle<int> syncSwitch (juce::Rectangle<int> upper)
{
    return { upper.getX() + 12, upper.getY() + 104, 56, 28 };
}

juce::Rectangle<int> linkSwitch (juce::Rectangle<int> upper)
{
    return { upper.getX() + 76, upper.getY() + 104, 56, 28 };
}

juce::Rectangle<int> freezeKey (juce::Rectangle<int> upper)
{
    const int size = (int) freezeKeySize;
    // A plate at x 0 and 600 wide puts the key at 550.5, which rounds to 550. The top of 66.5
    // rounds to 66.
    return { roundHalfEven (upper.getX() + upper.getWidth() - freezeKeyInsetFromRight),
             roundHalfEven (upper.getY() + freezeKeyTop), size, size };
}

juce::Rectangle<int> upperKnob (juce::Rectangle<int> upper, int column)
{
    // Columns split what is left after the reserve. A plate 616 wide gives 80 px steps; column 0
    // is centred at 146 + 40 = 186, so its knob's x is 146.
    const double step = (upper.getWidth() - upperKnobsReserve) / (double) upperColumns;
    const double centre = upper.getX() + upperKnobsLeft + step * (column + 0.5);
    return { roundHalfEven (centre - knobWidth / 2.0), upper.getY() + knobTop, knobWidth, knobHeight };
}

double lowerColumnWidth (juce::Rectangle<int> lower)
{
    return (lower.getWidth() - lowerReserve) / (double) lowerColumns;
}

juce::Rectangle<int> lowerKnob (juce::Rectangle<int> lower, int column)
{
    // A plate 572 wide gives (572 - 12) / 7 = 80 px columns, so column 0's knob starts at 6 + 40 -
    // 40 = 6.
    const double x = lower.getX() + lowerInset + lowerColumnWidth (lower) * (column + 0.5) - knobWidth / 2.0;
    return { roundHalfEven (x), lower.getY() + knobTop, knobWidth, knobHeight };
}

std::array<double, 2> upperDividerOffsets (juce::Rectangle<int> upper)
{
    // The first divider is fixed from the left edge; the second keeps 68 px from the right edge.
    return { 144.0, upper.getWidth() - 68.0 };
}

std::array<double, 2> lowerDividerOffsets (juce::Rectangle<int> lower)
{
    const double m = lowerColumnWidth (lower);
    // The dividers fall after the fourth and sixth columns.
    return { 4.0 * m + lowerInset, 6.0 * m + lowerInset };
}

int dividerX (juce::Rectangle<int> plate, double offset)
{
    // std::round takes halves away from zero, unlike roundHalfEven.
    return (int) std::round (plate.getX() + offset);
}
} // namespace vesk::plateLayout
