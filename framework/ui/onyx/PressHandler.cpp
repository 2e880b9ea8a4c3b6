/*
 * An accessibility handler for the onyx widgets whose only action, press, calls the given
 * function. Its state comes from the optional state function and falls back to the base handler's
 * state when none was given.
 */
#include "PressHandler.h"

namespace orvek::onyx
{
PressHandler::PressHandler (juce::Component& component, juce::AccessibilityRole role, std::function<void()> press,
                            std::function<juce::AccessibleState()> stateFunction, Interfaces interfaces)
    : juce::AccessibilityHandler (component, role,
                                  juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, std::move (press)),
                                  std::move (interfaces)),
      state (std::move (stateFunction))
{
}

juce::AccessibleState PressHandler::getCurrentState() const
{
    // An empty function falls back to the default state.
    return state ? state() : juce::AccessibilityHandler::getCurrentState();
}
} // namespace orvek::onyx
