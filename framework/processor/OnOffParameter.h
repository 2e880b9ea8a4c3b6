// An on/off host parameter that holds only 0 or 1. JUCE's own keeps whatever
// normalised value a host sends (0.131, 0.6) while the saved state keeps only
// on or off, so a restore could never give back what a host read before it.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace orvek
{
class OnOffParameter : public juce::AudioParameterBool
{
public:
    OnOffParameter (const juce::ParameterID& id, const juce::String& name, bool defaultValue);

    // 0 or 1 for any value: the range's snap, halves up; NaN is off.
    static float snap (float normalised) noexcept;

    // These hide the base's, which read a value of its own that never changes:
    // hold the parameter as this class to read it.
    bool get() const noexcept { return value.load() >= 0.5f; }
    operator bool() const noexcept { return get(); }
    OnOffParameter& operator= (bool newValue);

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

private:
    float getValue() const override;
    void setValue (float newValue) override;
    juce::String getText (float normalised, int maximumLength) const override;

    // The snap also catches NaN, so whatever JUCE derives from a value sent
    // (the tree, the attachments) is 0 or 1 as well.
    const juce::NormalisableRange<float> range;
    std::atomic<float> value;
};
} // namespace orvek
