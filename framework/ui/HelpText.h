// Every control carries a short help text ("Name: what it does") as the
// component property "orvekHelp" and as its accessibility description.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvek
{
inline const juce::Identifier helpProperty { "orvekHelp" };

void setHelp (juce::Component& component, const juce::String& help);

// The help text of the component or of the nearest parent that has one;
// empty when none on the way up has one.
juce::String findHelp (const juce::Component* component);
} // namespace orvek
