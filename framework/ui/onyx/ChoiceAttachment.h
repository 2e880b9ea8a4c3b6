#pragma once

#include "GlassDropdown.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvek::onyx
{
// Binds a glass dropdown to a choice parameter: its text, index, menu and
// title, and the help text of the selected item. Declare it after both.
class ChoiceAttachment
{
public:
    // Undo steps come from the processor's gesture listener, which also lets
    // a gesture join one that is open on another parameter; JUCE's attachment
    // would begin a transaction of its own when handed the undo manager, so
    // it is not handed one.
    ChoiceAttachment (GlassDropdown& dropdownToUse, juce::AudioParameterChoice& parameterToUse,
                      juce::UndoManager* undoManager, juce::StringArray itemHelpTexts);

    GlassDropdown& dropdown;
    juce::AudioParameterChoice& parameter;
    juce::StringArray itemHelp;
    juce::ParameterAttachment attachment;

private:
    void parameterChanged();
    void choose (int index);

    JUCE_DECLARE_WEAK_REFERENCEABLE (ChoiceAttachment)
    JUCE_DECLARE_NON_COPYABLE (ChoiceAttachment)
};
} // namespace orvek::onyx
