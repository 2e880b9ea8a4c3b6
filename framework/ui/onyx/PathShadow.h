#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek::onyx
{
// Draws the same pixels as juce::DropShadow::drawForPath, with the same
// integer blur run over whole rows at a time, which is many times faster on
// the large radii of the plates.
void drawPathShadow (juce::Graphics& g, const juce::Path& path, const juce::DropShadow& shadow);

// JUCE's drop-shadow blur of a single-channel image: `repetitions` passes of a
// rounded three-tap mean along every row, then along every column.
void blurTriplets (juce::Image& image, int repetitions);
} // namespace orvek::onyx
