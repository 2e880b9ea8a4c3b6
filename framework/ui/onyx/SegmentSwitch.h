#pragma once

#include "Finish.h"

namespace orvek::onyx
{
// A row of segments with one lit. With a single segment it is an on/off
// button: 0 is on, -1 off.
class SegmentSwitch : public juce::Component
{
public:
    // The flag is accepted for the callers and has no effect.
    SegmentSwitch (juce::StringArray segmentLabels, bool, const juce::String& title);

    std::function<void (int)> onChange;
    std::function<Finish()> getFinish;
    juce::StringArray segments;
    int selectedIndex = 0;

    // Selects a segment (clamped); onChange hears the result, also when the
    // clamp left the index as it was.
    void select (int index);

    // The lowest valid index: -1 (off) with one segment, else 0.
    int lowestIndex() const { return segments.size() == 1 ? -1 : 0; }
    // The index a click at x selects.
    int indexForClick (float x) const;
    // The index Return selects.
    int indexAfterReturn() const;

    // A label's font for the width of its cell: it loses its kerning first,
    // then shrinks, never below 0.72 of its height.
    static juce::Font labelFont (const juce::String& label, float availableWidth);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    bool isOffOn() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentSwitch)
};
} // namespace orvek::onyx
