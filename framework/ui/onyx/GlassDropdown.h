#pragma once

#include "Finish.h"

#include <optional>

namespace orvek::onyx
{
// A choice shown as a glass slot; a click or Return opens its menu, the arrow
// keys step through the items. It knows nothing of parameters: an owner or an
// attachment fills its functions.
class GlassDropdown : public juce::Component
{
public:
    GlassDropdown();

    std::function<juce::String()> getText;
    std::function<juce::Path()> getIcon; // on the 24-unit icon grid
    std::function<void (juce::PopupMenu&)> buildMenu;
    std::function<Finish()> getFinish;
    std::function<int()> getIndex;
    std::function<int()> getCount;
    std::function<void (int)> setIndex;
    bool hovered = false;

    void showMenu();

    // A text made of a number, a space and a word shows the number large and
    // the word as a small suffix; both in upper case.
    struct SplitText
    {
        juce::String main, suffix;
    };
    static SplitText splitText (const juce::String& text);

    // The index an arrow key moves to, or none when there is nothing to select.
    static std::optional<int> steppedIndex (int current, int count, int step);

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlassDropdown)
};
} // namespace orvek::onyx
