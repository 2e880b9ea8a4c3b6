/*
 * Estimates how far the processed signal's loudness is from the dry reference, and scales the
 * processed signal to match. Both signals are K-weighted and their energies summed over 100 ms
 * blocks. Completed blocks go into a ring, and once enough are stored, the dry-to-wet energy ratio
 * sets a target gain limited to ±24 dB. The applied gain follows the target through a per-sample
 * one-pole smoother. Turning matching off glides the gain back to unity; turning it on restarts
 * the measurement.
 */
#include "LevelMatch.h"

#include <algorithm>
#include <cmath>

namespace orvek
{
namespace
{
constexpr int minimumBlocks = 5;                          // half a second before the first answer
const double gateMeanSquare = std::pow (10.0, -6.9309);   // -70 LUFS
constexpr float limitDb = 24.0f;
} // namespace

void LevelMatch::prepare (double sampleRate)
{
    dryFilter.prepare (sampleRate);
    wetFilter.prepare (sampleRate);
    blockLength = std::max (1, (int) std::round (sampleRate * 0.1));
    // One-pole coefficient with a 1.5 s time constant: about 1.39e-5 per sample at 48 kHz.
    smoothing = 1.0 - std::exp (-1.0 / (1.5 * sampleRate));
    gain = targetGain = 1.0;
    reset();
    gainDb.store (0.0f);
}

void LevelMatch::reset()
{
    dryFilter.reset();
    wetFilter.reset();
    dryBlockEnergy = wetBlockEnergy = 0.0;
    blockCount = 0;
    std::fill (std::begin (dryRing), std::end (dryRing), 0.0);
    std::fill (std::begin (wetRing), std::end (wetRing), 0.0);
    ringPosition = 0;
    ringFilled = 0;
}

void LevelMatch::completeBlock() noexcept
{
    dryRing[ringPosition] = dryBlockEnergy;
    wetRing[ringPosition] = wetBlockEnergy;
    dryBlockEnergy = wetBlockEnergy = 0.0;
    blockCount = 0;
    ringPosition = (ringPosition + 1) % ringSize;
    ringFilled = std::min (ringFilled + 1, ringSize);

    if (ringFilled < minimumBlocks)
        return;

    double drySum = 0.0, wetSum = 0.0;
    // Entries fill from index 0, so until the ring is full the first ringFilled entries are
    // exactly the stored blocks.
    for (int b = 0; b < ringFilled; ++b)
    {
        drySum += dryRing[b];
        wetSum += wetRing[b];
    }

    const auto m = (double) ringFilled * blockLength;
    // Either side below the gate holds the gain instead of chasing silence.
    if (drySum / m >= gateMeanSquare && wetSum / m >= gateMeanSquare)
    {
        // The energy ratio in dB, applied as an amplitude gain. Dry energy 4 times the wet gives
        // 6.02 dB and a gain of 2; the ±24 dB limit caps the gain near 15.85.
        const auto e = juce::jlimit (-limitDb, limitDb, (float) (10.0 * std::log10 (drySum / wetSum)));
        targetGain = std::pow (10.0, e / 20.0);
    }
}

float LevelMatch::process (const juce::AudioBuffer<float>& dry, juce::AudioBuffer<float>& wet,
                           int numChannels, int numSamples, bool enabled)
{
    // At most two channels, because each filter keeps state for only two.
    const int k = std::min ({ numChannels, 2, dry.getNumChannels(), wet.getNumChannels() });
    const int n = std::min ({ numSamples, dry.getNumSamples(), wet.getNumSamples() });

    if (enabled)
    {
        if (! active)
        {
            reset();
            active = true;
        }
    }
    else
    {
        active = false;
        targetGain = 1.0;
        // Once the glide back is within 1e-5 of unity, the gain snaps to 1 and the wet block is
        // left untouched.
        if (std::abs (gain - 1.0) < 1e-5)
        {
            gain = 1.0;
            gainDb.store (0.0f);
            return 0.0f;
        }
    }

    const float* dryData[2] {};
    float* wetData[2] {};
    for (int j = 0; j < k; ++j)
    {
        dryData[j] = dry.getReadPointer (j);
        wetData[j] = wet.getWritePointer (j);
    }

    for (int i = 0; i < n; ++i)
    {
        if (active)
        {
            for (int j = 0; j < k; ++j)
            {
                const auto d = dryFilter.process (j, dryData[j][i]);
                const auto w = wetFilter.process (j, wetData[j][i]);
                dryBlockEnergy += d * d;
                wetBlockEnergy += w * w;
            }
            if (++blockCount >= blockLength)
                completeBlock();
        }

        // The gain moves even while inactive, so disabling fades back to unity rather than
        // jumping.
        gain += (targetGain - gain) * smoothing;
        const auto g = (float) gain;
        for (int j = 0; j < k; ++j)
            wetData[j][i] *= g;
    }

    const auto db = (float) (20.0 * std::log10 (gain));
    gainDb.store (db);
    return db;
}
} // namespace orvek
