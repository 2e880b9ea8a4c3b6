// A labelled on/off chip. Bound to a parameter it mirrors it (0.5 and above
// is on); without one it keeps its own light.
#pragma once

#include "AnimatedValue.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace orvek
{
class ToggleChip : public juce::Component
{
public:
    // As with the knob, undo steps are the processor's gesture listener's:
    // JUCE's attachment is handed no undo manager.
    ToggleChip (juce::String text, juce::RangedAudioParameter* parameter, juce::UndoManager* undoManager);
    ~ToggleChip() override;

    void toggle();
    // Changes the light only: no callback, no parameter change.
    void setLit (bool on);
    int getIdealWidth() const;
    // One display frame of the hover and glow animations; true when either moved.
    bool advanceFrame (double seconds);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    static void drawChipHover (juce::Graphics& g, juce::Rectangle<float> face, float radius, float amount);
    static void drawChipLed (juce::Graphics& g, juce::Point<float> centre, bool isLit, juce::Colour colour);

    std::function<void (bool)> onToggle;
    std::function<void()> onAltClick;
    juce::String text;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    bool lit = false;
    bool warning = false;
    bool hasIcon = false;
    juce::Path icon;
    AnimatedValue hover { 0.0f, 0.0f, 80.0f };
    AnimatedValue glow { 0.0f, 0.0f, 70.0f };
    double lastFrameTime = 0.0;
    juce::VBlankAttachment frameCallback;

private:
    void valueChanged (float plainValue);
    void paintPill (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour base, juce::Colour litColour);
    void paintKey (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour base, juce::Colour litColour);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleChip)
};
} // namespace orvek
