/*
 * Test doubles for the framework. ManualClock returns whatever time the test assigns, and
 * FakePlayHead reports the fields the test sets. PassThroughProcessor is an OrvekProcessor whose
 * DSP hooks count their calls, copy the base class's block flags and sidechain, and optionally
 * scale the main buffer.
 */
#pragma once

#include "framework/processor/OrvekProcessor.h"

#include <cstdint>

namespace testing_support
{
// A clock the test steps by hand.
struct ManualClock : orvek::MillisecondClock
{
    std::uint32_t now() const override { return time; }
    // Starts at 1000 and moves only when a test assigns a new value.
    std::uint32_t time = 1000;
};

// A play head that reports a playing transport at a sample position.
struct FakePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setTimeInSamples (position);
        // Tempo is reported only when bpm holds a value, so a play head with no bpm reports none.
        if (bpm.hasValue())
            info.setBpm (*bpm);
        return info;
    }
    bool playing = true;
    juce::int64 position = 0;
    juce::Optional<double> bpm;
};

// A product whose engine passes audio through and records how it was called.
class PassThroughProcessor : public orvek::OrvekProcessor
{
public:
    // The defaults are both options on and an empty layout; the name is "Test" and there are no
    // factory presets.
    explicit PassThroughProcessor (orvek::ProcessorOptions options = { true, true },
                                   juce::AudioProcessorValueTreeState::ParameterLayout layout = {})
        : orvek::OrvekProcessor (std::move (layout), "Test", {}, options)
    {
    }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    int engineCalls = 0, resets = 0;
    bool lastFirstBlock = false, lastInterrupted = false;
    int lastSidechainChannels = -1;
    juce::AudioBuffer<float> lastSidechain;
    // At 1.0 the main buffer passes through unchanged; any other value scales every sample.
    float gain = 1.0f;

protected:
    void prepareDsp (double, int) override {}
    void resetDsp() override { ++resets; }
    // Each call captures the base class's firstBlock and playbackInterrupted flags as they stood
    // for that block, so a test can check what the framework passed in.
    void processDsp (juce::AudioBuffer<float>& main, juce::AudioBuffer<float>* sidechain) override
    {
        ++engineCalls;
        lastFirstBlock = firstBlock;
        lastInterrupted = playbackInterrupted;
        // -1 marks a block with no sidechain buffer. lastSidechain is not cleared in that case and
        // keeps the previous copy.
        lastSidechainChannels = sidechain != nullptr ? sidechain->getNumChannels() : -1;
        if (sidechain != nullptr)
            lastSidechain.makeCopyOf (*sidechain);
        if (gain != 1.0f)
            main.applyGain (gain);
    }
};
} // namespace testing_support
