// The accessibility handler of a pressable control.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace orvek
{
// A handler with the role and one press action; when a state function is
// given, it supplies the handler's state.
std::unique_ptr<juce::AccessibilityHandler> pressHandler (juce::Component& component,
                                                          juce::AccessibilityRole role,
                                                          std::function<void()> press,
                                                          std::function<juce::AccessibleState()> state = {});
} // namespace orvek
