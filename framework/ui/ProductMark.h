// A product's own mark beside its name in the header, and the category shown
// as its title.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek
{
// Chosen by the lower-cased name; names without a mark get the maker's mark.
juce::Path productIcon (const juce::String& productName);

// Exact, case-sensitive lookup ("Vesk" is "Delay"); other names come back unchanged.
juce::String categoryFor (const juce::String& productName);
} // namespace orvek
