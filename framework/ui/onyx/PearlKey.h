#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvek::onyx
{
// A square pale push key with an icon; lit while isOn says so.
class PearlKey : public juce::Component
{
public:
    PearlKey (const juce::Path& iconPath, const juce::String& title);

    std::function<void()> onClick;
    std::function<bool()> isOn; // when set, the key is a toggle for accessibility
    juce::Path icon;            // on the 24-unit icon grid
    bool hovered = false;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void press();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PearlKey)
};

// The key's body: shadow, rim, face, bevel and icon. A lit key sits pressed in.
void drawPearlKey (juce::Graphics& g, juce::Rectangle<float> r, const juce::Path& icon, bool lit, float hover);
} // namespace orvek::onyx
