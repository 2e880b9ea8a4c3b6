// The display form of labels (chip and knob captions, section headers):
// lower case, except short all-capital words ("SC", "LFO") and the units.
#pragma once

#include <juce_core/juce_core.h>

namespace orvek
{
// Words are cut at blanks (U+0020 only); every blank is kept, so runs survive.
juce::String toDisplayCase (const juce::String& text);

// Appends one word in its display form.
void appendDisplayWord (juce::String& result, const juce::String& word);
} // namespace orvek
