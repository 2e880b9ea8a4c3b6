#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace orvek
{
// The dry path's delay line: aligns the dry reference with an engine latency,
// moving between delays with a raised-cosine crossfade.
//
// A reset clears nothing: the line counts the samples written since, and
// anything older reads as 0, as if the buffer had been zeroed.
struct DryDelayLine
{
    juce::AudioBuffer<float> buffer;
    int length = 1;
    int writeIndex = 0;
    // Samples written since the last reset (the current one included while a
    // sample is processed), at most length.
    int written = 0;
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
