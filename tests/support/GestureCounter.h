// Counts the change gestures a parameter reports to its listeners.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvek::test
{
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }
    int begins = 0, ends = 0;
};
} // namespace orvek::test
