// Two painting routines the framework's controls share: the instrument
// skin's raised key and the keyboard focus ring.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek
{
// A key seen from the front, 3 px deep; its cap sinks by 3 x press (0..1).
void drawKeyCap (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, juce::Colour colour, float press);

// The cap and the skirt drawKeyCap fills, for painters and tests.
struct KeyCapGeometry
{
    juce::Rectangle<float> cap, skirt;
};
KeyCapGeometry keyCapGeometry (juce::Rectangle<float> r, float press);

// A 2 px ring 3 px outside r.
void drawFocusRing (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius);
} // namespace orvek
