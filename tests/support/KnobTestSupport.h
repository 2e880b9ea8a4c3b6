/*
 * Drives one knob of the product's UI in tests without a window: the rig builds the processor, a
 * gesture counter and a knob bound to one chosen parameter, under the onyx skin, which is switched
 * on first and restored last. MouseSynth calls the knob's mouse handlers directly with events
 * built by hand, remembering where the last press landed so drags and wheel moves refer to it.
 * Copying and pasting go through an in-memory clipboard.
 */
#pragma once

#include "ProcessorGestureCounter.h"
#include "framework/ui/ApplySkin.h"
#include "framework/ui/Knob.h"
#include "framework/ui/Theme.h"
#include "product/engine/VeskProcessor.h"

namespace testing_support
{
// A clipboard of the test's own.
struct TestClipboard : orvek::Clipboard
{
    // Copied text only lands in contents, and text returns it.
    void copy (const juce::String& t) override { contents = t; }
    juce::String text() override { return contents; }
    juce::String contents;
};

// Mouse events as JUCE would deliver them to a component.
struct MouseSynth
{
    explicit MouseSynth (juce::Component& c) : component (c) {}

    // The mouse-down position is the last press, so a drag's distance is measured from there; the
    // knob is both event and originating component, with default pressure and zero orientation,
    // rotation and tilt.
    juce::MouseEvent at (juce::Point<float> position, juce::ModifierKeys mods = {}, int clicks = 1) const
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, juce::MouseInputSource::defaultPressure,
                 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, pressPosition, now, clicks, false };
    }

    void press (orvek::Knob& knob, juce::Point<float> position, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                int clicks = 1)
    {
        // Recorded before the event is built, so the press's own mouse-down position matches.
        pressPosition = position;
        knob.mouseDown (at (position, mods, clicks));
    }

    void dragTo (orvek::Knob& knob, juce::Point<float> position, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        knob.mouseDrag (at (position, mods));
    }

    void release (orvek::Knob& knob, juce::Point<float> position)
    {
        // No modifiers on release, whatever the press used.
        knob.mouseUp (at (position, {}));
    }

    void wheel (orvek::Knob& knob, float deltaY, juce::ModifierKeys mods = {})
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        // Delivered at the last press position.
        knob.mouseWheelMove (at (pressPosition, mods), details);
    }

    juce::Component& component;
    // (40, 50) lies inside the knob's 80 by 118 bounds.
    juce::Point<float> pressPosition { 40.0f, 50.0f };
};

// Sets the current skin for a test's lifetime.
struct ScopedSkin
{
    explicit ScopedSkin (orvek::Skin skin) { apply (skin); }
    ~ScopedSkin() { apply (previous); }

    static void apply (orvek::Skin skin)
    {
        // The delay product's accents; the onyx skin brings its own.
        orvek::Accent accent { juce::Colour (0xff4dffb0), juce::Colour (0xff1fb8a6), juce::Colour (0xff19a974),
                               juce::Colour (0xff85aeb1) };
        orvek::applySkin ((int) skin, accent);
    }

    // Initialised before the constructor body applies the new skin, so the destructor restores the
    // skin that was current before.
    const orvek::Skin previous = orvek::Theme::current().skin;
};

// The product's processor with one knob on a parameter, and a gesture
// counter, under the skin the product runs.
struct KnobRig
{
    // Members are built in declaration order, so the skin is applied and the processor exists
    // before pick runs and the knob is built; the skin is restored last.
    explicit KnobRig (juce::RangedAudioParameter& (*pick) (vesk::VeskProcessor&), const juce::String& label = "Knob")
        : knob (pick (processor), &processor.undoManager, label, orvek::Knob::Style::fromStart)
    {
        knob.setBounds (0, 0, 80, 118);
        knob.clipboard = &clipboard;
    }

    float normalised() const { return knob.getValue(); }

    ScopedSkin skin { orvek::Skin::onyx };
    vesk::VeskProcessor processor;
    ProcessorGestureCounter gestures { processor };
    TestClipboard clipboard;
    orvek::Knob knob;
    MouseSynth mouse { knob };
};
} // namespace testing_support
