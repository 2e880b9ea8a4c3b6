#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace testing_support
{
// Plain-value access to a test processor's parameters by ID.
template <typename Processor>
class ParameterAccess : public Processor
{
public:
    using Processor::Processor;

    juce::RangedAudioParameter& param (const juce::String& id)
    {
        auto* p = this->apvts.getParameter (id);
        jassert (p != nullptr);
        return *p;
    }

    float plain (const juce::String& id) { return param (id).convertFrom0to1 (param (id).getValue()); }

    // As a host would write it: no gesture, so no undo step.
    void setPlain (const juce::String& id, float value)
    {
        param (id).setValueNotifyingHost (param (id).convertTo0to1 (value));
    }

    // As a control would write it: one gesture, one undo step.
    void setPlainWithGesture (const juce::String& id, float value)
    {
        auto& p = param (id);
        p.beginChangeGesture();
        p.setValueNotifyingHost (p.convertTo0to1 (value));
        p.endChangeGesture();
    }
};
} // namespace testing_support
