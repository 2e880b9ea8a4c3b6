/*
 * Tests an oversampled saturator whose output is only the residual, the shaped signal minus the
 * input delayed by its 31-sample latency. The tests cover how drive maps to the shaper's factor
 * and blend, and check the Kaiser-windowed sinc taps against an independent design: one 128-tap
 * decimator and four 32-tap interpolator phases. They also test an exact zero residual below the
 * knee, DC settling, the latency, aliasing of full-drive sines, reset, the accuracy of fastTanh,
 * and the two-channel pair kernels against single-channel processing. The Saturator helper designs
 * the filters, prepares two channels and resets them, in that order, before any sample is
 * processed.
 */
#include "product/engine/FastTanh.h"
#include "product/engine/OversampledSaturator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

using vesk::OversampledSaturator;
using vesk::ShaperSettings;

namespace
{
constexpr double pi = 3.14159265358979323846;

// Every test builds its saturator through this helper, so filters and two channel histories exist
// before processSample or processPair runs.
struct Saturator : OversampledSaturator
{
    Saturator()
    {
        designFilters();
        prepareChannels (2);
        reset();
    }
};

// The shaped value of u without the filters, in double with std::tanh.
double shaped (double u, ShaperSettings s)
{
    // Dividing by k keeps the slope at zero equal to 1, so small inputs pass unchanged at any
    // drive.
    const auto t = std::tanh (s.k * u) / s.k;
    if (s.blend >= 1.0f)
        return t;
    // Computed in float so the span is exactly what 1.0f - 0.9f gives.
    const auto span = (double) (1.0f - 0.9f);
    // Up to 0.9 the input passes as is; above, a tanh knee approaches 1.0, so u = 1 gives 0.9 +
    // 0.1 tanh(1), about 0.976.
    const auto c = std::abs (u) <= 0.9 ? u : std::copysign (0.9 + span * std::tanh ((std::abs (u) - 0.9) / span), u);
    // blend 0 gives the clipped value and blend 1 the tanh value, with a linear mix between them.
    return c + (t - c) * s.blend;
}

// A direct DFT scaled by 2 / n, so a sine of amplitude A shows A in its bin.
std::vector<double> magnitudeSpectrum (const std::vector<double>& x)
{
    const auto n = (int) x.size();
    std::vector<std::complex<double>> twiddle ((size_t) n);
    for (int m = 0; m < n; ++m)
        twiddle[(size_t) m] = std::polar (1.0, -2.0 * pi * m / n);
    std::vector<double> mag ((size_t) n / 2 + 1);
    for (int k = 0; k <= n / 2; ++k)
    {
        std::complex<double> acc;
        for (int i = 0; i < n; ++i)
            acc += x[(size_t) i] * twiddle[(size_t) (((long long) i * k) % n)];
        mag[(size_t) k] = std::abs (acc) * 2.0 / n;
    }
    return mag;
}
} // namespace

TEST (OversampledSaturator, DriveMapsToFactorAndBlend)
{
    struct Case
    {
        float drive, k, blend;
    };
    // In these cases k is 1 + 4 * drive, and blend rises from 0 at drive 0 to 1 by drive 0.1.
    for (const auto& c : { Case { 0.0f, 1.0f, 0.0f }, Case { 0.05f, 1.2f, 0.5f }, Case { 0.1f, 1.4f, 1.0f },
                           Case { 0.5f, 3.0f, 1.0f }, Case { 1.0f, 5.0f, 1.0f } })
    {
        const auto s = ShaperSettings::forDrive (c.drive);
        EXPECT_FLOAT_EQ (s.k, c.k) << c.drive;
        EXPECT_FLOAT_EQ (s.blend, c.blend) << c.drive;
    }
}

TEST (OversampledSaturator, TapsMatchTheKaiserSincDesign)
{
    Saturator sat;
    // An independent evaluation of the same window through the library's Bessel function.
    double h[128], sum = 0.0;
    for (int n = 0; n < 128; ++n)
    {
        // t is centred on 63.5 so the 128 taps are symmetric, and 5 / 24 is the cutoff as a
        // fraction of the oversampled rate.
        const auto t = n - 63.5, x = 5.0 / 24.0 * t;
        // A Kaiser window with beta 8.4, normalised to 1 at its centre.
        const auto w = std::cyl_bessel_i (0.0, 8.4 * std::sqrt (1.0 - (t / 63.5) * (t / 63.5))) / std::cyl_bessel_i (0.0, 8.4);
        h[n] = w * std::sin (pi * x) / (pi * x) * 5.0 / 24.0;
        sum += h[n];
    }
    double decimatorSum = 0.0;
    for (int n = 0; n < 128; ++n)
    {
        // The decimator is normalised to sum to 1, giving unity gain at DC, and must be symmetric.
        EXPECT_NEAR (sat.decimator[n], h[n] / sum, 1e-7) << n;
        EXPECT_EQ (sat.decimator[n], sat.decimator[127 - n]) << n;
        decimatorSum += sat.decimator[n];
    }
    EXPECT_NEAR (decimatorSum, 1.0, 1e-6);

    for (int p = 0; p < 4; ++p)
    {
        double phaseSum = 0.0;
        for (int k = 0; k < 32; ++k)
        {
            // Phase p takes every fourth tap from p onward, scaled by 4 to make up for upsampling
            // by four; phase p mirrors phase 3 - p reversed.
            EXPECT_NEAR (sat.interpolator[p][k], 4.0 * h[4 * k + p] / sum, 4e-7) << p << "," << k;
            EXPECT_EQ (sat.interpolator[p][k], sat.interpolator[3 - p][31 - k]) << p << "," << k;
            phaseSum += sat.interpolator[p][k];
        }
        EXPECT_NEAR (phaseSum, 1.0, 1e-5) << p;
    }
}

// Drive 0 gives blend 0, pure clipping, and the input peaks below 0.85 + 0.04 = 0.89, under the
// 0.9 knee, so the residual must be exactly zero, not merely small.
TEST (OversampledSaturator, DriveZeroBelowTheKneeLeavesExactlyNoResidual)
{
    Saturator sat;
    const auto drive0 = ShaperSettings::forDrive (0.0f);
    for (int n = 0; n < 20000; ++n)
    {
        const auto x = 0.85f * (float) std::sin (2.0 * pi * 1000.0 * n / 48000.0)
                       + 0.04f * (float) std::sin (2.0 * pi * 7919.0 * n / 48000.0);
        // n & 1 alternates the channels, so each keeps its own history.
        ASSERT_EQ (sat.processSample (n & 1, x, drive0), 0.0f) << n;
    }
}

TEST (OversampledSaturator, DcSettlesToTheShapedMinusUnshapedValue)
{
    struct Case
    {
        float drive, level;
    };
    for (const auto& c : { Case { 1.0f, 1.0f }, Case { 1.0f, -0.3f }, Case { 0.0f, 1.0f }, Case { 0.0f, 0.5f },
                           Case { 0.05f, 1.0f }, Case { 0.03f, -1.6f }, Case { 0.4f, 2.0f } })
    {
        Saturator sat;
        const auto s = ShaperSettings::forDrive (c.drive);
        float r = 0.0f;
        // 200 samples are well past the 31-sample latency, so the filters hold only the constant
        // level.
        for (int n = 0; n < 200; ++n)
            r = sat.processSample (1, c.level, s);
        // For drive 1 and level 1 this is tanh(5) / 5 - 1, about -0.800018.
        EXPECT_NEAR (r, shaped (c.level, s) - c.level, 2e-5) << c.drive << " " << c.level;
    }
    Saturator sat;
    float r = 0.0f;
    for (int n = 0; n < 200; ++n)
        r = sat.processSample (0, 1.0f, ShaperSettings::forDrive (1.0f));
    EXPECT_NEAR (r, -0.800018f, 1e-5f);
}

TEST (OversampledSaturator, ResidualIsTheShapedLowSineExactly31SamplesLate)
{
    Saturator sat;
    const auto s = ShaperSettings::forDrive (1.0f);
    std::vector<float> x (12000), y (12000);
    for (int n = 0; n < 12000; ++n)
    {
        x[(size_t) n] = 0.5f * (float) std::sin (2.0 * pi * 100.0 * n / 48000.0);
        y[(size_t) n] = sat.processSample (0, x[(size_t) n], s);
    }
    // Compares the output with tanh(5u) / 5 - u taken lag samples earlier, skipping the first 1000
    // samples while the filters settle.
    auto worstError = [&] (int lag) {
        double worst = 0.0;
        for (int n = 1000; n < 12000; ++n)
        {
            const auto u = (double) x[(size_t) (n - lag)];
            worst = std::max (worst, std::abs (std::tanh (5.0 * u) / 5.0 - u - y[(size_t) n]));
        }
        return worst;
    };
    // Only a lag of 31 fits within 1e-5; one sample either side misses by more than 1e-3.
    EXPECT_LT (worstError (OversampledSaturator::latencySamples), 1e-5);
    EXPECT_EQ (OversampledSaturator::latencySamples, 31);
    EXPECT_GT (worstError (30), 1e-3);
    EXPECT_GT (worstError (32), 1e-3);
}

TEST (OversampledSaturator, FoldedHarmonicsOfAFullDriveSineStayBelowMinus90Db)
{
    // Exact-bin sines: a rectangular window has no leakage, so every bin that
    // is not a harmonic holds only what folded back.
    constexpr int n = 4096;
    for (int bin : { 85, 213, 427 }) // about 1, 2.5 and 5 kHz at 48 kHz
    {
        Saturator sat;
        const auto s = ShaperSettings::forDrive (1.0f);
        // The input repeats every n samples and is zero before the start, so input(i - 31) adds
        // back the delayed dry signal and out holds the full shaped output.
        auto input = [&] (int i) { return i < 0 ? 0.0f : 0.9f * (float) std::sin (2.0 * pi * bin * (i % n) / n); };
        std::vector<double> out ((size_t) n);
        for (int i = 0; i < 2 * n; ++i)
        {
            const auto r = sat.processSample (0, input (i), s);
            // Only the second period is kept, after start-up transients.
            if (i >= n)
                out[(size_t) (i - n)] = (double) input (i - 31) + r;
        }
        const auto mag = magnitudeSpectrum (out);
        const auto fundamental = mag[(size_t) bin];
        EXPECT_GT (fundamental, 0.2);
        double worst = 0.0;
        // Bins that are not multiples of the tone's bin can hold only folded-back energy.
        for (int k = 1; k <= n / 2; ++k)
            if (k % bin != 0)
                worst = std::max (worst, mag[(size_t) k]);
        EXPECT_LT (20.0 * std::log10 (worst / fundamental), -90.0) << bin;
    }
}

TEST (OversampledSaturator, ResetClearsTheHistoriesOfEveryChannel)
{
    Saturator sat;
    for (int n = 0; n < 300; ++n)
    {
        sat.processSample (0, 1.5f, ShaperSettings::forDrive (1.0f));
        sat.processSample (1, -1.5f, ShaperSettings::forDrive (1.0f));
    }
    sat.reset();
    // Reset must return each channel's write positions to zero.
    for (const auto& c : sat.channels)
    {
        EXPECT_EQ (c.inputIndex, 0);
        EXPECT_EQ (c.upsampledIndex, 0);
    }
    for (int n = 0; n < 200; ++n)
    {
        // Silence in must give exact zeros, so no history survives the reset.
        EXPECT_EQ (sat.processSample (0, 0.0f, ShaperSettings::forDrive (1.0f)), 0.0f);
        EXPECT_EQ (sat.processSample (1, 0.0f, ShaperSettings::forDrive (1.0f)), 0.0f);
    }
}

TEST (OversampledSaturator, FastTanhStaysWithinAMillionthOfStdTanh)
{
    double worst = 0.0;
    // Steps of 1/4096 across plus and minus 24, comparing against std::tanh of the same
    // float-rounded input.
    for (double x = -24.0; x <= 24.0; x += 1.0 / 4096.0)
        worst = std::max (worst, std::abs ((double) vesk::fastTanh ((float) x) - std::tanh ((double) (float) x)));
    // Adds tiny, huge and infinite inputs of both signs.
    for (float x : { 1.0e-30f, 1.0e-8f, 3.0e-4f, 50.0f, 1.0e6f, 1.0e30f, std::numeric_limits<float>::infinity() })
    {
        worst = std::max (worst, std::abs ((double) vesk::fastTanh (x) - std::tanh ((double) x)));
        worst = std::max (worst, std::abs ((double) vesk::fastTanh (-x) - std::tanh ((double) -x)));
    }
    EXPECT_LT (worst, 1e-6);
    EXPECT_EQ (vesk::fastTanh (0.0f), 0.0f);
    // For tiny inputs tanh(x) is x, and the fast version must keep it.
    EXPECT_NEAR (vesk::fastTanh (1.0e-20f), 1.0e-20f, 1e-26f);
}

TEST (OversampledSaturator, PairKernelsMatchTheOneChannelSumsOnEveryPath)
{
    // Each path runs only if this machine supports it.
    for (auto path : { vesk::CodePath::baseline, vesk::CodePath::avx2Fma })
    {
        if (! vesk::machineRuns (path))
            continue;
        for (float drive : { 0.0f, 0.04f, 0.3f, 1.0f })
        {
            // Both saturators start from the same state; one runs both channels per call, the
            // other one channel per call, and they must agree within 4e-6.
            Saturator pair, single;
            const auto s = ShaperSettings::forDrive (drive);
            double worst = 0.0;
            for (int n = 0; n < 3000; ++n)
            {
                const auto x0 = 1.4f * (float) std::sin (0.031 * n) + 0.2f * (float) std::sin (1.7 * n);
                // Channel 1 switches halfway to sparse spikes of 2.0 every 97 samples, testing a
                // change of signal within one run.
                const auto x1 = n < 1500 ? -0.7f * (float) std::cos (0.013 * n) : (n % 97 == 0 ? 2.0f : 0.0f);
                float r0, r1;
                pair.processPair (path, x0, x1, s, r0, r1);
                worst = std::max (worst, (double) std::abs (r0 - single.processSample (0, x0, s)));
                worst = std::max (worst, (double) std::abs (r1 - single.processSample (1, x1, s)));
            }
            EXPECT_LT (worst, 4e-6) << vesk::codePathName (path) << ", drive " << drive;
        }
    }
}
