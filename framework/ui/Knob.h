#pragma once

#include "AnimatedValue.h"
#include "Clipboard.h"
#include "Theme.h"
#include "WheelRules.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvek
{
// The framework's rotary control, bound to one parameter. Every change it
// makes happens inside a host change gesture, so hosts record automation and
// the processor records undo steps.
class Knob : public juce::Component
{
public:
    // Where the face's value span starts.
    enum class Style
    {
        fromStart = 0,
        fromCentre = 1
    };

    // Undo steps are the processor's gesture listener's, so that a step made
    // while another control's gesture is open joins it; JUCE's attachment
    // would begin one of its own when handed the undo manager.
    Knob (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager, const juce::String& label, Style style);
    ~Knob() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // Clamped, passed through valueFilter, then set on the parameter: inside
    // the open gesture, or inside one of its own.
    void setNormalisedValue (float v, bool withinGesture);
    void resetToDefault();
    juce::String getValueText() const;
    // Whether the text was taken as a value.
    bool applyText (const juce::String& text);
    void closeTextEntry();

    // One display frame at the given time in seconds; true when the knob repainted.
    bool advanceFrame (double timestamp);

    // The context menu and what its items do.
    juce::PopupMenu createMenu() const;
    void menuItemChosen (int itemId);

    float getValue() const noexcept { return value; }
    bool isDragging() const noexcept { return dragging; }
    bool isTextEntryOpen() const noexcept { return textEntry != nullptr; }
    juce::TextEditor* getTextEntry() const noexcept { return textEntry.get(); }
    juce::Rectangle<float> getFaceArea() const noexcept { return faceArea; }
    juce::Rectangle<int> getLabelArea() const noexcept { return labelArea; }
    juce::Rectangle<int> getValueArea() const noexcept { return valueArea; }
    const AnimatedValue& getDisplayValue() const noexcept { return displayValue; }
    const AnimatedValue& getHover() const noexcept { return hover; }
    const AnimatedValue& getDrag() const noexcept { return drag; }

    std::function<void()> onChange;
    std::function<float (float proposed, float current)> valueFilter;
    std::function<juce::String()> valueText;

private:
    juce::RangedAudioParameter& parameter;
    juce::ParameterAttachment attachment;

public:
    const juce::String label;
    const Style style;
    std::optional<Accent> accent;
    bool showValue = true;
    bool valueOnly = false;
    int sizeVariant = 1;

private:
    float value = 0.0f;
    AnimatedValue displayValue { 0.0f, 0.0f, 45.0f };
    AnimatedValue hover { 0.0f, 0.0f, 80.0f };
    AnimatedValue drag { 0.0f, 0.0f, 60.0f };
    double lastFrameTime = 0.0;
    juce::VBlankAttachment frameCallback;
    bool dragArmed = false;
    bool dragging = false;
    juce::Point<int> dragAnchor;
    bool fineDrag = false;
    float dragAnchorValue = 0.0f;
    juce::Rectangle<float> faceArea;
    juce::Rectangle<int> labelArea, valueArea;
    std::unique_ptr<juce::TextEditor> textEntry;

    // Closes the value entry on a click anywhere else.
    struct OutsideClickWatcher : juce::MouseListener
    {
        ~OutsideClickWatcher() override;
        void mouseDown (const juce::MouseEvent& e) override;

        std::function<void (const juce::MouseEvent&)> onClick;
        bool registered = false;
    };
    OutsideClickWatcher outsideClickWatcher;

public:
    std::function<float()> defaultValue;
    float wheelStepSize = 0.04f;
    wheel::Rule wheelStep;
    // Copy and Paste go here; tests hold a clipboard of their own.
    Clipboard* clipboard = &Clipboard::system();

private:
    float wheelRemainder = 0.0f;
    // Names the open entry, so that a late close request for an earlier
    // entry cannot close a newer one that happens to reuse its address.
    juce::uint32 entrySerial = 0;
    bool unboundedDrag = false;

    class ValueInterface;

    void valueChanged (float plainValue);
    void showMenu();
    void showTextEntry();
    void closeTextEntryLater();
    void endDrag();
    juce::String parameterText() const;
    Skin currentSkin() const;

    void paintInstrumentFace (juce::Graphics&, float angle);
    void paintStudioFace (juce::Graphics&, float angle);
    void paintLabelAndValue (juce::Graphics&, float labelHeight, float valueHeight);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
} // namespace orvek
