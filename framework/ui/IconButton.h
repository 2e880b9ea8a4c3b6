// An icon-only push button with a help text.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvek
{
class IconButton : public juce::Component
{
public:
    IconButton (juce::Path icon, juce::String help);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // The accessible title: the help text up to its first colon.
    static juce::String titleFromHelp (const juce::String& help);

    std::function<void()> onClick;
    juce::Path icon;
    bool hovered = false;
    bool pressed = false;
    bool active = false;
    bool clickable = true;
    bool onDark = false;

private:
    bool canClick() const { return onClick && clickable && isEnabled(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
} // namespace orvek
