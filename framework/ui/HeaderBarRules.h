// The header bar's rules, kept apart from its painting so that tests can call
// them directly: where its children go, how a long preset name is shortened,
// and the interface sizes its settings menu offers.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace orvek
{
struct HeaderBarLayout
{
    juce::Rectangle<int> brandArea;
    juce::Rectangle<int> settings, copy, chipB, chipA, redo, undo;
    juce::Rectangle<int> previous, presetField, next, save;

    // The smallest rectangle holding Previous, the field and Save (empty ones left out).
    juce::Rectangle<int> groupUnion() const;
};

// The bar's children for its bounds and the current skin (0, 1 or 2).
HeaderBarLayout headerBarLayout (juce::Rectangle<int> bounds, int skin);

// The name as the preset field draws it in the available width: whole
// characters dropped from the end, trailing blanks removed, then "...".
juce::String shortenPresetName (const juce::String& name,
                                const std::function<float (const juce::String&)>& textWidth,
                                float availableWidth);

// The width the name may take inside a preset field of that width; room for
// the edited mark is kept on both sides so that the name stays centred.
float presetNameRoom (int fieldWidth, float starWidth, bool edited);

inline constexpr std::array<float, 6> interfaceScales { 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f };

// "75%" ... "200%".
juce::String interfaceScaleLabel (float scale);

// Whether the size item of that scale is ticked for the stored scale.
bool isInterfaceScaleTicked (float storedScale, float scale);
} // namespace orvek
