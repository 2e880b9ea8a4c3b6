#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek::onyx
{
// The closed outline of a rectangle with every corner cut at 45 degrees by c.
juce::Path chamferedRect (juce::Rectangle<float> r, float c);
} // namespace orvek::onyx
