// The product area's division into the repeat display, the two plates and
// the output strip, in base pixels.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vesk
{
struct ProductLayout
{
    juce::Rectangle<int> strip;
    juce::Rectangle<int> screenAndPlates;
    // In the plates' own coordinates.
    juce::Rectangle<int> upperPlate, lowerPlate;
    // In the screen's own coordinates.
    juce::Rectangle<int> screenArea;

    static constexpr int stripColumn = 88;
    static constexpr int stripInsetX = 6, stripInsetY = 10;
    static constexpr int plateX = 22, plateRightMargin = 36, plateHeight = 150;
    static constexpr int upperPlateRise = 304, lowerPlateRise = 140;
    static constexpr int screenTop = 10, screenMaxHeight = 188, screenRise = 328;
};

ProductLayout productLayout (juce::Rectangle<int> area);
} // namespace vesk
