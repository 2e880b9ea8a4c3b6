#pragma once

#include "KWeightingFilter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace orvek
{
// Scales the processed signal to the loudness of the dry reference: K-weighted
// mean squares over a sliding window of 30 blocks of 100 ms, gated at -70 LUFS,
// limited to +-24 dB and glided with a 1.5 s time constant.
class LevelMatch
{
public:
    void prepare (double sampleRate);

    // Clears the measurement; the gain stays where it is.
    void reset();

    float process (const juce::AudioBuffer<float>& dry, juce::AudioBuffer<float>& wet,
                   int numChannels, int numSamples, bool enabled);

    static constexpr int ringSize = 30;

    KWeightingFilter dryFilter, wetFilter;
    int blockLength = 4800;
    int blockCount = 0;
    double dryBlockEnergy = 0.0, wetBlockEnergy = 0.0;
    double dryRing[ringSize] {}, wetRing[ringSize] {};
    int ringPosition = 0;
    int ringFilled = 0;
    bool active = false;
    double gain = 1.0;
    double targetGain = 1.0;
    double smoothing = 1.0;
    std::atomic<float> gainDb { 0.0f };

private:
    void completeBlock() noexcept;
};
} // namespace orvek
