#pragma once

#include "SegmentSwitch.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvek::onyx
{
// Binds a segment switch to an on/off parameter: 0.5 and above is on. Each
// change the user makes is one gesture. Declare it after both.
class SwitchAttachment
{
public:
    // As with ChoiceAttachment, undo steps are the processor's gesture
    // listener's; JUCE's attachment is handed no undo manager.
    SwitchAttachment (SegmentSwitch& switchToUse, juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);

    // The switch index a parameter value shows.
    static int indexForValue (float value, int segmentCount);

    SegmentSwitch& segmentSwitch;
    juce::ParameterAttachment attachment;

private:
    JUCE_DECLARE_NON_COPYABLE (SwitchAttachment)
};
} // namespace orvek::onyx
