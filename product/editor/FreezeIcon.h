#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vesk
{
// The Freeze key's icon in a 24 x 24 box: a six-pointed star of three strokes
// through the centre.
juce::Path freezeIcon();
} // namespace vesk
