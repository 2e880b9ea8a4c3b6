// The process-wide record of the current look: every painter reads its
// colours here at paint time and branches on its skin.
#pragma once

#include "Accent.h"
#include "Skin.h"

#include <array>

namespace orvek
{
struct Theme
{
    static constexpr int numColours = 20;

    Theme();

    // The one record of the process (message thread only).
    static Theme& current();

    // The defaults with the onyx colours laid over them.
    static Theme onyxPalette();

    juce::Colour colour (int index) const
    {
        jassert (index >= 0 && index < numColours);
        return colours[(size_t) index];
    }

    // Lit states, focus outlines and selection marks.
    juce::Colour activeColour() const;
    // Highlighted menu items.
    juce::Colour highlightFill() const;
    // Accent 0 at p1 to accent 1 at p2, alphas multiplied by the factor.
    juce::ColourGradient accentGradient (juce::Point<float> p1, juce::Point<float> p2, float alpha) const;

    std::array<juce::Colour, numColours> colours;
    bool dark = true;
    Accent accent;
    Skin skin = Skin::studio;
};
} // namespace orvek
