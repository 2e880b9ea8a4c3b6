#pragma once

#include "DcBlocker.h"
#include "StateVariableFilter.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace vesk
{
// The feedback loop's tone stages for both channels: the low cut (a high-pass,
// handed over to the DC blocker at its minimum) and the high cut (a low-pass,
// faded out at its maximum), with their cutoff and bypass smoothing.
//
// Per block: beginBlock. Per sample: advanceCutoffs once, then processLowCut
// and processHighCut for channel 0 and then channel 1. A bypass amount steps
// on the channel-0 call, so both channels of a sample share one value and the
// ramps last their 50 ms with one or two channels alike.
class LoopFilters
{
public:
    void prepare (double sampleRate);

    // Filter and DC blocker states only; coefficients and smoothers stay.
    void reset() noexcept;

    // Sets the targets for a block and updates the coefficients once. On the
    // first block everything snaps to its target. Returns whether a cutoff ramps.
    bool beginBlock (float lowCutTarget, float highCutTarget, bool firstBlock) noexcept;

    // One smoothing step of both cutoffs while a ramp runs; the coefficients
    // follow on every 16th sample of the block.
    void advanceCutoffs (int sampleIndexInBlock) noexcept
    {
        if (! cutoffRamping)
            return;

        lowCutHz.getNextValue();
        highCutHz.getNextValue();
        if ((sampleIndexInBlock & 15) == 0)
            updateFilterCoefficients();
    }

    // The high-pass with the DC blocker beside it; the blocker runs on every
    // sample so that it is settled whenever the bypass hands over to it.
    float processLowCut (int channel, float x) noexcept
    {
        if (channel == 0)
            lowCutBypassValue = lowCutBypass.getNextValue();

        const auto blocked = dcBlocker.process (channel, x);
        return bypassBlend (lowCutFilter.process (channel, x), blocked, lowCutBypassValue);
    }

    float processHighCut (int channel, float x) noexcept
    {
        if (channel == 0)
            highCutBypassValue = highCutBypass.getNextValue();

        return bypassBlend (highCutFilter.process (channel, x), x, highCutBypassValue);
    }

    // A stage's output faded toward what replaces it by the bypass amount b.
    static float bypassBlend (float filtered, float replacement, float b) noexcept
    {
        return b > 0.0f ? filtered + (replacement - filtered) * b : filtered;
    }

    bool isCutoffRamping() const noexcept { return cutoffRamping; }

    StateVariableFilter lowCutFilter, highCutFilter;
    float appliedLowCut = -1.0f, appliedHighCut = -1.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> lowCutHz, highCutHz;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> lowCutBypass, highCutBypass;
    DcBlocker dcBlocker;

private:
    void updateFilterCoefficients() noexcept;

    bool cutoffRamping = false;
    float lowCutBypassValue = 0.0f, highCutBypassValue = 0.0f;
};
} // namespace vesk
