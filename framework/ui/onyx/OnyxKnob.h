#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek::onyx
{
// The machined metal knob of the onyx look: a cylinder with a grooved top and
// a pointer; value 0..1 sweeps 270 degrees from lower left.
void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float value, bool showTicks, float hover);

struct KnobGeometry
{
    juce::Point<float> centre;
    float radius = 0.0f;
};

// Centre and radius moved onto the device pixels of a physical pixel scale.
KnobGeometry snapKnobGeometry (juce::Point<float> centre, float radius, float physicalScale);
} // namespace orvek::onyx
