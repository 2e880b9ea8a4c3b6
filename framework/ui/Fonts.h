// The font getters: face, weight, size and tracking by use and by skin. The
// skin is read from the current theme at each call.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek
{
// Weight indices of the getters.
namespace weight
{
inline constexpr int regular = 0, medium = 1, semiBold = 2, bold = 3, extraBold = 4;
}

// Every font of the framework is built here: an embedded typeface at a
// height, with extra kerning. Without a typeface (it failed to load) the font
// is JUCE's default at that height.
juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height, float extraKerning);

// JUCE 7 cannot ask for tabular figures; the flag is kept for callers, and the
// faces readouts use have tabular digits already.
juce::Font primaryFont (float height, int weightIndex = weight::regular, bool tabular = false);
// Bold for weight indices above 3, else Medium.
juce::Font condensedFont (float height, int weightIndex = weight::regular, bool tabular = false);
juce::Font standardFont (float height, int weightIndex = weight::regular);
juce::Font brandFont (float height, bool display);
// weight: a CSS-like number (400, 500, ...).
juce::Font uiFont (float height, int weight);
juce::Font captionFont (float height);
juce::Font valueFont (float height, int weightIndex = weight::regular);

// 0 below 450, 1 below 550, 2 below 650, 3 below 750, else 4.
int weightIndexFor (int cssWeight);
} // namespace orvek
