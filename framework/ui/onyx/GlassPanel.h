#pragma once

#include "Finish.h"

namespace orvek::onyx
{
// A dark glass slot for a value or a choice.
void drawGlassPanel (juce::Graphics& g, juce::Rectangle<float> r, Finish finish);
} // namespace orvek::onyx
