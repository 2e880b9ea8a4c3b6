#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvek::onyx
{
// Accessibility of the onyx widgets: one press action, an optional state and
// optional interfaces (a read-only text value).
class PressHandler : public juce::AccessibilityHandler
{
public:
    PressHandler (juce::Component& component, juce::AccessibilityRole role, std::function<void()> press,
                  std::function<juce::AccessibleState()> stateFunction, Interfaces interfaces = {});

    juce::AccessibleState getCurrentState() const override;

private:
    std::function<juce::AccessibleState()> state;
};

// A read-only text value read from a function.
class TextValue : public juce::AccessibilityTextValueInterface
{
public:
    explicit TextValue (std::function<juce::String()> textFunction) : text (std::move (textFunction)) {}

    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return text ? text() : juce::String(); }
    void setValueAsString (const juce::String&) override {}

private:
    std::function<juce::String()> text;
};
} // namespace orvek::onyx
