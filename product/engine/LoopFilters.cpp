/*
 * Prepares and sets up the tone stages per block. prepare gives both filters the new rate, resets
 * them and sizes all four smoothers to a 50 ms ramp. beginBlock sets the smoother targets, derives
 * each bypass target from its cutoff, and updates the coefficients once.
 */
#include "LoopFilters.h"

#include "SmoothedTarget.h"

#include <cmath>

namespace vesk
{
namespace
{
// At 48 kHz, floor(0.05 * 48000) gives ramps of 2400 steps.
constexpr double smoothingSeconds = 0.05;
} // namespace

void LoopFilters::prepare (double sampleRate)
{
    lowCutFilter.sampleRate = sampleRate;
    highCutFilter.sampleRate = sampleRate;
    lowCutFilter.reset();
    highCutFilter.reset();
    // No cutoff equals -1, so the next coefficient update always sets both filters.
    appliedLowCut = appliedHighCut = -1.0f;

    const auto steps = (int) std::floor (smoothingSeconds * sampleRate);
    lowCutHz.reset (steps);
    highCutHz.reset (steps);
    lowCutBypass.reset (steps);
    highCutBypass.reset (steps);

    dcBlocker.prepare (sampleRate);
    cutoffRamping = false;
    lowCutBypassValue = highCutBypassValue = 0.0f;
}

void LoopFilters::reset() noexcept
{
    lowCutFilter.reset();
    highCutFilter.reset();
    dcBlocker.reset();
}

bool LoopFilters::beginBlock (float lowCutTarget, float highCutTarget, bool firstBlock) noexcept
{
    setSmoothedTarget (lowCutHz, lowCutTarget, firstBlock);
    setSmoothedTarget (highCutHz, highCutTarget, firstBlock);
    // A low cut at or below 20.2 Hz fades toward the DC blocker alone.
    setSmoothedTarget (lowCutBypass, lowCutTarget <= 20.2f ? 1.0f : 0.0f, firstBlock);
    setSmoothedTarget (highCutBypass, highCutTarget >= 19999.0f ? 1.0f : 0.0f, firstBlock);
    updateFilterCoefficients();
    // advanceCutoffs does nothing unless this is set, so a block without ramps costs no smoothing
    // steps.
    cutoffRamping = lowCutHz.isSmoothing() || highCutHz.isSmoothing();
    return cutoffRamping;
}

void LoopFilters::updateFilterCoefficients() noexcept
{
    const auto low = lowCutHz.getCurrentValue();
    // Coefficients are recomputed only when the smoothed cutoff has moved since they were last
    // set.
    if (low != appliedLowCut)
    {
        appliedLowCut = low;
        lowCutFilter.setHighPass (low);
    }

    const auto high = highCutHz.getCurrentValue();
    if (high != appliedHighCut)
    {
        appliedHighCut = high;
        highCutFilter.setLowPass (high);
    }
}
} // namespace vesk
