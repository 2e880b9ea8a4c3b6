#pragma once

#include <juce_core/juce_core.h>

namespace orvek
{
// A number text with every hyphen-minus turned into the minus sign U+2212.
juce::String withUnicodeMinus (const juce::String& text);
} // namespace orvek
