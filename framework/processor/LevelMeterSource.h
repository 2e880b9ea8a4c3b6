#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace orvek
{
// Lock-free level feed from the audio thread to the editor: the audio thread
// adds, the reader exchanges each accumulator for zero.
struct LevelMeterSource
{
    std::atomic<float> peak[2] { { 0.0f }, { 0.0f } };
    std::atomic<float> sumSquares[2] { { 0.0f }, { 0.0f } };
    std::atomic<int> numSamples[2] { { 0 }, { 0 } };
    // Written by the audio thread, read by the editor.
    std::atomic<int> numChannels { 2 };

    void push (const juce::AudioBuffer<float>& buffer);
};
} // namespace orvek
