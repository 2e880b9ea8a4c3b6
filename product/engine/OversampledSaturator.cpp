#include "OversampledSaturator.h"

#include "FastTanh.h"

#include <cmath>

namespace vesk
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double cutoff = 0.20833333333333331; // 5/24: passband edge at 5/12 of the base rate
constexpr double kaiserBeta = 8.4;
constexpr float softKnee = 0.9f;
constexpr float softSpan = 1.0f - 0.9f;
constexpr int phases = 4;

// Modified Bessel function of order 0 by its power series.
double besselI0 (double z) noexcept
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k)
    {
        const auto r = z / (2.0 * k);
        term *= r * r;
        sum += term;
    }
    return sum;
}

// The per-phase loops below are kept to one kind of step each, so that every
// loop becomes a single vector operation over the four phases.

// The drive curve tanh (k u) / k: unity slope at zero, peaks compressed.
inline void driveCurve (const float (&u)[phases], float k, float (&t)[phases]) noexcept
{
    float a[phases];
    for (int p = 0; p < phases; ++p)
        a[p] = clampFastTanhArgument (k * u[p]);
    for (int p = 0; p < phases; ++p)
        t[p] = fastTanhOfClamped (a[p]) / k;
}

// The soft clipper: transparent up to the knee, then bent into a ceiling of 1.
inline void softClip (const float (&u)[phases], float (&c)[phases]) noexcept
{
    float bent[phases];
    for (int p = 0; p < phases; ++p)
        bent[p] = clampFastTanhArgument ((std::abs (u[p]) - softKnee) / softSpan);
    for (int p = 0; p < phases; ++p)
        bent[p] = std::copysign (softKnee + softSpan * fastTanhOfClamped (bent[p]), u[p]);
    for (int p = 0; p < phases; ++p)
        c[p] = std::abs (u[p]) <= softKnee ? u[p] : bent[p];
}
} // namespace

void OversampledSaturator::designFilters() noexcept
{
    double h[128];
    double sum = 0.0;
    const auto i0Beta = besselI0 (kaiserBeta);

    for (int n = 0; n < 128; ++n)
    {
        const auto t = n - 63.5;
        const auto x = cutoff * t;
        const auto sinc = std::abs (x) < 1e-12 ? 1.0 : std::sin (pi * x) / (pi * x);
        const auto r = std::max (0.0, 1.0 - (t / 63.5) * (t / 63.5));
        const auto w = besselI0 (kaiserBeta * std::sqrt (r)) / i0Beta;
        h[n] = w * sinc * cutoff;
        sum += h[n];
    }

    for (int n = 0; n < 128; ++n)
        decimator[n] = (float) (h[n] / sum);

    for (int p = 0; p < phases; ++p)
        for (int k = 0; k < 32; ++k)
            interpolator[p][k] = (float) (4.0 * h[4 * k + p] / sum);

    for (int k = 0; k < 32; ++k)
        for (int p = 0; p < phases; ++p)
            interpolatorByTap[k][p] = interpolator[p][k];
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
    auto& st = channels[(size_t) channel];

    const int i = (st.inputIndex == 0 ? 32 : st.inputIndex) - 1;
    st.input[i] = x;
    st.input[i + 32] = x;
    st.inputIndex = i;
    const float* history = st.input + i;

    // All four phases at once, tap by tap, in four interleaved partial sums
    // (a reordering of the plain sum that differs from it only by rounding).
    float u[phases];
    {
        float acc[4][phases] {};
        for (int k = 0; k < 32; k += 4)
            for (int m = 0; m < 4; ++m)
                for (int p = 0; p < phases; ++p)
                    acc[m][p] += interpolatorByTap[k + m][p] * history[k + m];
        for (int p = 0; p < phases; ++p)
            u[p] = (acc[0][p] + acc[1][p]) + (acc[2][p] + acc[3][p]);
    }

    float residual[phases];
    if (s.blend >= 1.0f)
    {
        float t[phases];
        driveCurve (u, s.k, t);
        for (int p = 0; p < phases; ++p)
            residual[p] = t[p] - u[p];
    }
    else
    {
        float c[phases];
        softClip (u, c);
        // At blend 0, c + (t - c) x 0 is c exactly, so the drive curve is skipped.
        if (s.blend > 0.0f)
        {
            float t[phases];
            driveCurve (u, s.k, t);
            for (int p = 0; p < phases; ++p)
                c[p] = c[p] + (t[p] - c[p]) * s.blend;
        }
        for (int p = 0; p < phases; ++p)
            residual[p] = c[p] - u[p];
    }

    // Four pushes, phase 0 first, so the newest (phase 3) sits lowest. The
    // index only ever moves in steps of four, so the four land in one run.
    const int j = (st.upsampledIndex == 0 ? 128 : st.upsampledIndex) - phases;
    float* newest = st.upsampled + j;
    for (int p = 0; p < phases; ++p)
    {
        newest[phases - 1 - p] = residual[p];
        newest[phases - 1 - p + 128] = residual[p];
    }
    st.upsampledIndex = j;

    float acc[16] {};
    for (int k = 0; k < 128; k += 16)
        for (int m = 0; m < 16; ++m)
            acc[m] += decimator[k + m] * newest[k + m];
    float partial[4];
    for (int m = 0; m < 4; ++m)
        partial[m] = (acc[m] + acc[m + 4]) + (acc[m + 8] + acc[m + 12]);
    return (partial[0] + partial[2]) + (partial[1] + partial[3]);
}
} // namespace vesk
