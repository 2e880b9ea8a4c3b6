#pragma once

#include "Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvek
{
// The three areas of a knob: face, caption and value.
struct KnobLayout
{
    juce::Rectangle<float> face;
    juce::Rectangle<int> label, value;

    // Instrument face sides by size variant: large, medium (and any other), small.
    static constexpr float largeFace = 100.0f, mediumFace = 70.0f, smallFace = 52.0f;
    static constexpr int textRows = 36, textRow = 17, faceGap = 4;
    static constexpr int onyxLabelHeight = 16, onyxValueHeight = 19, onyxValueWidth = 58, onyxGap = 4;
    static constexpr int onyxMaxFace = 64;

    static KnobLayout compute (Skin skin, int width, int height, int sizeVariant, bool valueOnly);

    // The value entry field: at most 84 wide, 20 high, centred on the value area.
    static juce::Rectangle<int> entryBounds (juce::Rectangle<int> valueArea, int width);
};
} // namespace orvek
