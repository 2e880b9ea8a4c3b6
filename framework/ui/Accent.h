// The four accent colours a product gives the framework: 0 primary (active
// colour of the dark skins, highlights, focus, gradient start), 1 secondary
// (gradient end), 2 the instrument skin's active colour, 3 carried only.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace orvek
{
struct Accent
{
    Accent() = default;
    Accent (juce::Colour c0, juce::Colour c1, juce::Colour c2, juce::Colour c3) : colours { c0, c1, c2, c3 } {}

    juce::Colour& operator[] (int index) { return colours[(size_t) index]; }
    const juce::Colour& operator[] (int index) const { return colours[(size_t) index]; }
    bool operator== (const Accent& other) const { return colours == other.colours; }
    bool operator!= (const Accent& other) const { return ! (*this == other); }

    std::array<juce::Colour, 4> colours;
};
} // namespace orvek
