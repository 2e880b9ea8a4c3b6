// The faint white noise tiled over the studio skin's canvas.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek
{
// A size x size ARGB image of white pixels with alphas 0..6 from a fixed seed:
// the same texture in every run.
void makeGrainTexture (juce::Image& image, int size);
} // namespace orvek
