// The fixed colours of the onyx look.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek::onyx
{
// Background of the editor, canvas, header and screens.
inline const juce::Colour ink { 0xff050506 };
// Light lines on dark glass.
inline const juce::Colour chalk { 0xffeeeef1 };
// Bright labels, glass text and keyboard focus outlines.
inline const juce::Colour pearl { 0xfff4f4f7 };
// Clip lamps and the meter's clip indication.
inline const juce::Colour clipRed { 0xffff3b30 };
} // namespace orvek::onyx
