/*
 * Saturates at four times the base rate. designFilters builds one 128-tap Kaiser-windowed sinc
 * low-pass, used whole as the decimator and split into four 32-tap polyphase branches as the
 * interpolator. processSample interpolates one input into four high-rate values, replaces each
 * with the shaper's residual, and decimates the newest 128 residuals back to one output.
 * designFilters must fill both tables and prepareChannels must size the per-channel state before
 * processing. processPair picks the AVX2/FMA or baseline pair routine by code path.
 */
#include "OversampledSaturator.h"

// The vector helpers are always inlined: the ABI note on their eight-float
// arguments, given once the file is compiled, does not apply.
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include <cmath>

namespace vesk
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double cutoff = 0.20833333333333331; // 5/24: passband edge at 5/12 of the base rate
constexpr double kaiserBeta = 8.4;
constexpr int phases = 4;

// Modified Bessel function of order 0 by its power series.
double besselI0 (double z) noexcept
{
    // Each step multiplies the term by (z / 2k)^2, so term k is (z/2)^(2k) / (k!)^2.
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k)
    {
        const auto r = z / (2.0 * k);
        term *= r * r;
        sum += term;
    }
    return sum;
}

} // namespace

void OversampledSaturator::designFilters() noexcept
{
    double h[128];
    double sum = 0.0;
    const auto i0Beta = besselI0 (kaiserBeta);

    for (int n = 0; n < 128; ++n)
    {
        // Taps are centred on 63.5, so the filter is symmetric and delays by 63.5 high-rate
        // samples.
        const auto t = n - 63.5;
        const auto x = cutoff * t;
        const auto sinc = std::abs (x) < 1e-12 ? 1.0 : std::sin (pi * x) / (pi * x);
        // The clamp at 0 keeps rounding at the end taps, where r is exactly 0, from reaching sqrt.
        const auto r = std::max (0.0, 1.0 - (t / 63.5) * (t / 63.5));
        const auto w = besselI0 (kaiserBeta * std::sqrt (r)) / i0Beta;
        h[n] = w * sinc * cutoff;
        sum += h[n];
    }

    // Dividing by the tap sum gives the decimator a DC gain of exactly 1.
    for (int n = 0; n < 128; ++n)
        decimator[n] = (float) (h[n] / sum);

    // Phase p takes every fourth tap starting at p. Each branch sums to about a quarter of the
    // total, so the factor 4 restores unity gain per phase.
    for (int p = 0; p < phases; ++p)
        for (int k = 0; k < 32; ++k)
            interpolator[p][k] = (float) (4.0 * h[4 * k + p] / sum);
}

void OversampledSaturator::prepareChannels (int n)
{
    channels.assign ((size_t) std::max (0, n), ChannelState {});
}

void OversampledSaturator::reset() noexcept
{
    for (auto& c : channels)
        c = ChannelState {};
}

float OversampledSaturator::processSample (int channel, float x, ShaperSettings s) noexcept
{
    // channel must be below the count given to prepareChannels.
    auto& st = channels[(size_t) channel];
    const float* history = st.pushInput (x);

    float u[phases];
    for (int p = 0; p < phases; ++p)
    {
        float sum = 0.0f;
        for (int k = 0; k < 32; ++k)
            sum += interpolator[p][k] * history[k];
        u[p] = sum;
    }

    float residual[phases];
    for (int p = 0; p < phases; ++p)
        residual[p] = SaturatorShaper<float>::residual (u[p], s);

    float* newest = st.pushFourResiduals();
    for (int p = 0; p < phases; ++p)
    {
        // Phase 3 lands at index 0, so newest[0] is the latest high-rate sample. The copy 128
        // further on lets the decimator read 128 values without a wrap.
        newest[phases - 1 - p] = residual[p];
        newest[phases - 1 - p + 128] = residual[p];
    }
    float* mirror = st.pushFourMirrored();
    for (int p = 0; p < phases; ++p)
        mirror[p] = mirror[p + 128] = residual[p];

    // The decimator runs once per four high-rate samples, giving one output at the base rate.
    float sum = 0.0f;
    for (int k = 0; k < 128; ++k)
        sum += decimator[k] * newest[k];
    return sum;
}

namespace
{
void pairOnBaseline (OversampledSaturator& sat, float x0, float x1, ShaperSettings s, float& r0, float& r1) noexcept
{
    sat.processPairBaseline (x0, x1, s, r0, r1);
}

VESK_AVX2_FMA void pairOnAvx2 (OversampledSaturator& sat, float x0, float x1, ShaperSettings s, float& r0, float& r1) noexcept
{
    sat.processPairAvx2 (x0, x1, s, r0, r1);
}
} // namespace

void OversampledSaturator::processPair (CodePath path, float x0, float x1, ShaperSettings s, float& r0, float& r1) noexcept
{
    if (path == CodePath::avx2Fma)
        pairOnAvx2 (*this, x0, x1, s, r0, r1);
    else
        pairOnBaseline (*this, x0, x1, s, r0, r1);
}
} // namespace vesk
