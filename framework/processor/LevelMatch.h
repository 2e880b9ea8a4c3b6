#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace orvek
{
// Scales the processed signal to the loudness of the dry reference.
class LevelMatch
{
public:
    void prepare (double sampleRate);
    void reset();
    float process (const juce::AudioBuffer<float>& dry, juce::AudioBuffer<float>& wet,
                   int numChannels, int numSamples, bool enabled);

    int blockLength = 4800;
    std::atomic<float> gainDb { 0.0f };
};
} // namespace orvek
