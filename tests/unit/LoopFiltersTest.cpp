/*
 * Tests the two-stage loop filter, low-cut then high-cut on each channel, and the state-variable
 * low-pass it uses for the high cut. The tests measure gain at set cutoffs and check that the
 * lowest low-cut hands over to a DC blocker. They also check that bypass fades step once per
 * stereo frame, that cutoff changes ramp geometrically and are applied in 16-sample steps, and
 * that the first block after prepare sets coefficients directly. Each test calls prepare, then
 * beginBlock, then processLowCut and processHighCut. beginBlock returns true only in the case
 * where it starts a cutoff ramp.
 */
#include "product/engine/LoopFilters.h"

#include <gtest/gtest.h>

#include <cmath>

using vesk::LoopFilters;
using vesk::StateVariableFilter;

namespace
{
constexpr double pi = 3.14159265358979323846;

// Steady-state gain in dB of the low-cut then high-cut stages for a sine.
double loopGainDb (LoopFilters& filters, double rate, double hz)
{
    // One second of samples holds a whole number of periods of any whole-hertz tone (80 Hz gives
    // 80), so the power ratio has no partial-cycle bias.
    const auto samples = (int) rate; // a whole number of periods of every test tone
    double inSquares = 0.0, outSquares = 0.0;
    // Runs two seconds: the first lets the filters settle and is discarded, and only the second is
    // summed.
    for (int n = 0; n < 2 * samples; ++n)
    {
        const auto x = 0.5f * (float) std::sin (2.0 * pi * hz * n / rate);
        const auto y = filters.processHighCut (0, filters.processLowCut (0, x));
        if (n >= samples)
        {
            inSquares += (double) x * x;
            outSquares += (double) y * y;
        }
    }
    // The sums are powers, so 10 log10 gives dB; -3.01 dB means half the input power came through.
    return 10.0 * std::log10 (outSquares / inSquares);
}
} // namespace

TEST (LoopFilters, ResponseAtTheDefaultCutoffs)
{
    LoopFilters filters;
    filters.prepare (48000.0);
    // The first block after prepare has nothing to ramp from, so it applies both cutoffs at once
    // and reports no ramp.
    EXPECT_FALSE (filters.beginBlock (80.0f, 8000.0f, true));
    EXPECT_EQ (filters.appliedLowCut, 80.0f);
    EXPECT_EQ (filters.appliedHighCut, 8000.0f);
    // Both bypass values are 0 at these cutoffs, so both stages filter.
    EXPECT_EQ (filters.lowCutBypass.getCurrentValue(), 0.0f);
    EXPECT_EQ (filters.highCutBypass.getCurrentValue(), 0.0f);

    struct Case
    {
        double hz, db;
    };
    // Each cutoff itself sits at -3.01 dB, 1000 Hz between them passes almost untouched, and tones
    // outside the band fall off.
    for (const auto& c : { Case { 20.0, -24.10 }, Case { 80.0, -3.01 }, Case { 1000.0, -0.01 },
                           Case { 8000.0, -3.01 }, Case { 16000.0, -19.14 } })
    {
        // Clears filter state so one tone's history cannot leak into the next measurement.
        filters.reset();
        EXPECT_NEAR (loopGainDb (filters, 48000.0, c.hz), c.db, 0.1) << c.hz;
    }
}

TEST (LoopFilters, LowCutAtItsMinimumHandsOverToTheTwoHertzDcBlocker)
{
    const double rate = 48000.0;
    LoopFilters filters;
    filters.prepare (rate);
    // A one-pole at 2 Hz: exp(-2 pi 2 / rate), which is exp(-4 pi / rate).
    EXPECT_EQ (filters.dcBlocker.dcPole, (float) std::exp (-4.0 * pi / rate));

    filters.beginBlock (20.0f, 20000.0f, true);
    // At the 20 Hz minimum the low-cut stage is bypassed and only the DC blocker acts; a 20 kHz
    // high cut is bypassed as well.
    EXPECT_EQ (filters.lowCutBypass.getCurrentValue(), 1.0f);
    EXPECT_EQ (filters.highCutBypass.getCurrentValue(), 1.0f);
    // A DC step decays with the blocker's 1 / (4 pi) s time constant, not the 20 Hz high-pass's.
    const auto tau = (int) std::round (rate / (4.0 * pi));
    float y = 0.0f;
    // tau is round(48000 / (4 pi)) = 3820 samples, so after tau + 1 steps of a unit input the
    // blocker has decayed to about e^-1.
    for (int n = 0; n <= tau; ++n)
        y = filters.processLowCut (0, 1.0f);
    EXPECT_NEAR (y, std::exp (-1.0), 2e-3);

    // A second prepare clears the blocker's state before the next case.
    filters.prepare (rate);
    // 20.3 Hz is just above the minimum, so the real high-pass runs (bypass 0) and a DC step dies
    // away far faster, below 0.02 within the same 3820 samples.
    filters.beginBlock (20.3f, 20000.0f, true);
    EXPECT_EQ (filters.lowCutBypass.getCurrentValue(), 0.0f);
    for (int n = 0; n <= tau; ++n)
        y = filters.processLowCut (0, 1.0f);
    EXPECT_LT (std::abs (y), 0.02);
}

TEST (LoopFilters, BypassesRampOverFiftyMillisecondsSteppingOncePerStereoSample)
{
    const double rate = 48000.0;
    LoopFilters filters;
    filters.prepare (rate);
    filters.beginBlock (80.0f, 8000.0f, true);
    filters.beginBlock (20.0f, 20000.0f, false);

    // The inner loop calls both channels for each frame, so 1200 frames reaching 0.5 shows one
    // step per frame rather than per call.
    const int ramp = 2400; // floor (0.05 x 48000)
    for (int n = 0; n < ramp / 2; ++n)
        for (int c = 0; c < 2; ++c)
            filters.processHighCut (c, filters.processLowCut (c, 0.25f));
    EXPECT_NEAR (filters.lowCutBypass.getCurrentValue(), 0.5f, 1e-5f);
    EXPECT_NEAR (filters.highCutBypass.getCurrentValue(), 0.5f, 1e-5f);

    for (int n = ramp / 2; n < ramp; ++n)
        for (int c = 0; c < 2; ++c)
            filters.processHighCut (c, filters.processLowCut (c, 0.25f));
    // After all 2400 frames neither bypass is still moving.
    EXPECT_FALSE (filters.lowCutBypass.isSmoothing());
    EXPECT_FALSE (filters.highCutBypass.isSmoothing());
    EXPECT_EQ (filters.highCutBypass.getCurrentValue(), 1.0f);

    // Faded out completely: the high-cut stage passes its input.
    for (float x : { 0.5f, -0.25f, 0.125f })
        EXPECT_NEAR (filters.processHighCut (1, x), x, 1e-6f);
}

TEST (LoopFilters, CutoffRampReachesTheCoefficientsGeometricallyEverySixteenSamples)
{
    const double rate = 48000.0;
    LoopFilters filters;
    filters.prepare (rate);
    filters.beginBlock (80.0f, 1000.0f, true);
    // Moving the high cut from 1000 to 8000 Hz with the last argument false starts a ramp, and the
    // applied value stays at 1000 until it advances.
    EXPECT_TRUE (filters.beginBlock (80.0f, 8000.0f, false));
    EXPECT_EQ (filters.appliedHighCut, 1000.0f);

    const int ramp = 2400;
    int updates = 0;
    float applied = filters.appliedHighCut;
    for (int i = 0; i < 2 * ramp; ++i)
    {
        filters.advanceCutoffs (i);
        if (filters.appliedHighCut != applied)
        {
            applied = filters.appliedHighCut;
            ++updates;
            // Coefficients are recomputed only on multiples of 16 samples.
            EXPECT_EQ (i % 16, 0) << i;
            const auto steps = std::min (i + 1, ramp);
            // The cutoff moves geometrically over 2400 steps: at i = 1200 it is 1000 *
            // 8^(1201/2400), about 2831 Hz.
            EXPECT_NEAR (applied / (1000.0 * std::pow (8.0, steps / (double) ramp)), 1.0, 1e-3) << i;
        }
        filters.processHighCut (0, filters.processLowCut (0, 0.0f));
    }
    EXPECT_EQ (applied, 8000.0f);
    EXPECT_EQ (filters.appliedLowCut, 80.0f);
    // 2400 / 16 = 150 updates, with room for one more at the end of the ramp.
    EXPECT_LE (updates, ramp / 16 + 1);
    EXPECT_GE (updates, ramp / 16);

    // The next block finds no ramp and leaves the coefficients alone.
    EXPECT_FALSE (filters.beginBlock (80.0f, 8000.0f, false));
}

TEST (LoopFilters, FirstBlockAfterPrepareComputesCoefficientsWithoutARamp)
{
    LoopFilters filters;
    filters.prepare (44100.0);
    filters.beginBlock (120.0f, 5000.0f, true);
    filters.prepare (44100.0);
    // prepare sets both applied cutoffs to -1, so the next beginBlock computes coefficients
    // directly instead of ramping.
    EXPECT_EQ (filters.appliedLowCut, -1.0f);
    EXPECT_EQ (filters.appliedHighCut, -1.0f);
    EXPECT_FALSE (filters.beginBlock (300.0f, 2000.0f, true));
    EXPECT_EQ (filters.appliedLowCut, 300.0f);
    EXPECT_EQ (filters.appliedHighCut, 2000.0f);

    // A standalone filter at the same rate and cutoff must give bit-identical coefficients.
    StateVariableFilter expected;
    expected.sampleRate = 44100.0;
    expected.setLowPass (2000.0f);
    EXPECT_EQ (filters.highCutFilter.a1, expected.a1);
    EXPECT_EQ (filters.highCutFilter.a3, expected.a3);
}

// 18000 Hz gives the same coefficients as 15680 Hz, which is 0.49 of the 32 kHz rate, while 15000
// Hz stays below that limit and differs.
TEST (StateVariableFilter, CutoffIsLimitedToJustBelowNyquist)
{
    StateVariableFilter high, limit;
    high.sampleRate = limit.sampleRate = 32000.0;
    high.setLowPass (18000.0f);
    limit.setLowPass (15680.0f);
    EXPECT_EQ (high.a1, limit.a1);
    EXPECT_EQ (high.a2, limit.a2);
    EXPECT_EQ (high.a3, limit.a3);

    StateVariableFilter below;
    below.sampleRate = 32000.0;
    below.setLowPass (15000.0f);
    EXPECT_NE (below.a1, limit.a1);
}
