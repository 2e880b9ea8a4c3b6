// Colours derived from the current theme, beside the theme's own rules.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek
{
// The lit colour of an LED dot on a base: warm white on dark bases, else
// the active colour.
juce::Colour ledColour (juce::Colour base);

// The silver sheen, top-left to bottom-right over the area, alphas multiplied
// by the factor.
juce::ColourGradient sheenGradient (juce::Rectangle<float> area, float alpha);
} // namespace orvek
