/*
 * Builds an accessibility handler whose single press action runs a given callback, and whose
 * reported state can come from an optional function. The class stays private to this file, and
 * callers get it from pressHandler as a unique_ptr to the base type.
 */
#include "PressHandler.h"

namespace orvek
{
namespace
{
class PressAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    // The press callback is registered as the handler's only action.
    PressAccessibilityHandler (juce::Component& c, juce::AccessibilityRole role, std::function<void()> press,
                               std::function<juce::AccessibleState()> s)
        : juce::AccessibilityHandler (c, role,
                                      juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press,
                                                                              std::move (press))),
          state (std::move (s))
    {
    }

    juce::AccessibleState getCurrentState() const override
    {
        // With no state function, the base class's own state is reported.
        return state ? state() : juce::AccessibilityHandler::getCurrentState();
    }

private:
    std::function<juce::AccessibleState()> state;
};
} // namespace

std::unique_ptr<juce::AccessibilityHandler> pressHandler (juce::Component& component, juce::AccessibilityRole role,
                                                          std::function<void()> press,
                                                          std::function<juce::AccessibleState()> state)
{
    return std::make_unique<PressAccessibilityHandler> (component, role, std::move (press), std::move (state));
}
} // namespace orvek
