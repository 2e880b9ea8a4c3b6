#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace orvek
{
// The dry path's delay line: aligns the dry reference with an engine latency,
// moving between delays with a raised-cosine crossfade.
struct DryDelayLine
{
    juce::AudioBuffer<float> buffer;
    int length = 1;
    int writeIndex = 0;
    int delay = 0;
    int oldDelay = 0;
    int fadeRemaining = 0;
    int fadeLength = 0;
    int pendingDelay = -1;

    void prepare (int channels, int newLength);
    void reset();
    void setDelay (int newDelay, int fade);
    // Delay jumps at once, with no crossfade and nothing queued.
    void setDelayNow (int newDelay);
    // Writes the first channels of the input and reads the delayed samples
    // into the output, sample by sample across the channels.
    void process (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output, int channels, int numSamples);
};
} // namespace orvek
