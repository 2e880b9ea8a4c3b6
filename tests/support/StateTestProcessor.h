#pragma once

#include "ParameterAccess.h"
#include "framework/processor/ParameterMakers.h"
#include "support/TestProcessors.h"

namespace testing_support
{
// A small layout shaped like a product's: a linear "mix", a log-range
// frequency, a skewed time, a stepped choice and a switch.
inline juce::AudioProcessorValueTreeState::ParameterLayout makeSmallStateLayout()
{
    juce::NormalisableRange<float> timeRange (1.0f, 2000.0f);
    timeRange.setSkewForCentre (250.0f);

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "mix", 1 }, "Mix",
                                                             juce::NormalisableRange<float> (0.0f, 100.0f), 50.0f));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "cutoff", 1 }, "Cutoff", orvek::params::logRange (20.0f, 20000.0f), 1000.0f));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "time", 1 }, "Time", timeRange, 400.0f));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "mode", 1 }, "Mode",
                                                              juce::StringArray { "Stereo", "Ping-Pong", "Mono" }, 0));
    layout.add (orvek::params::toggle ("freeze", "Freeze", false));
    return layout;
}

// The parameters of the small layout, in order ("bypass" comes last).
inline const juce::StringArray& smallStateIds()
{
    static const juce::StringArray ids { "mix", "cutoff", "time", "mode", "freeze" };
    return ids;
}

class StateTestProcessor : public ParameterAccess<PassThroughProcessor>
{
public:
    StateTestProcessor() : ParameterAccess<PassThroughProcessor> (orvek::ProcessorOptions { true, true }, makeSmallStateLayout()) {}

    int indexOf (const juce::String& id) { return param (id).getParameterIndex(); }
};
} // namespace testing_support
