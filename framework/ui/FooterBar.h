// The bar at the bottom of the canvas: the help text of whatever the pointer
// is over (or a hint about the knobs), and the footer chips at its right end.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <utility>
#include <vector>

namespace orvek
{
class FooterBar : public juce::Component
{
public:
    // Listens to the mouse over every descendant of the canvas.
    explicit FooterBar (juce::Component& canvas);
    ~FooterBar() override;

    // The bar does not own its chips; they are placed right to left in the
    // order they were added.
    void addChip (juce::Component* chip, int width);

    void mouseMove (const juce::MouseEvent& e) override { mouseEnter (e); }
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr const char* defaultHint = "Knobs: drag, Shift = fine, double-click = type value, Ctrl-click = reset";
    static constexpr const char* shortHint = "Shift = fine, double-click = type, Ctrl-click = reset";
    static constexpr int chipInset = 8;
    static constexpr int chipGap = 8;
    static constexpr int chipMaxHeight = 22;
    static constexpr int textLeft = 14;
    static constexpr int textGapToChips = 12;
    static constexpr int minimumTextWidth = 90;

    // The chips' places in a bar of the given size, one per width, in order.
    static std::vector<juce::Rectangle<int>> chipBounds (juce::Rectangle<int> bar, const std::vector<int>& widths);
    // The help text's area, given the leftmost visible chip (none: nullopt).
    static juce::Rectangle<int> textArea (juce::Rectangle<int> bar, std::optional<juce::Rectangle<int>> leftmostChip);
    juce::Rectangle<int> currentTextArea() const;

    juce::Component* content;
    std::vector<std::pair<juce::Component*, int>> chips;
    juce::String helpText;
};
} // namespace orvek
