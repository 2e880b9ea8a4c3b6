#pragma once

#include "FastTanh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vesk
{
// Drive factor and how far the curve has moved from the soft clipper to tanh.
struct ShaperSettings
{
    float k = 1.0f;
    float blend = 0.0f;

    // d is the drive amount, 0..1.
    static ShaperSettings forDrive (float d) noexcept
    {
        return { 1.0f + 4.0f * d, std::min (10.0f * d, 1.0f) };
    }
};

// The saturator's waveshaper over N oversampled values at once, returning the
// residual (shaped minus unshaped). Every loop is kept to one kind of step so
// that it becomes one vector operation over the N values on any target the
// caller is compiled for.
template <int N>
struct SaturatorShaper
{
    static constexpr float softKnee = 0.9f;
    static constexpr float softSpan = 1.0f - 0.9f;

    // The drive curve tanh (k u) / k: unity slope at zero, peaks compressed.
    static VESK_ALWAYS_INLINE void driveCurve (const float* u, float k, float* t) noexcept
    {
        float a[(size_t) N];
        for (int p = 0; p < N; ++p)
            a[p] = clampFastTanhArgument (k * u[p]);
        for (int p = 0; p < N; ++p)
            t[p] = fastTanhOfClamped (a[p]) / k;
    }

    // The soft clipper: transparent up to the knee, then bent into a ceiling of 1.
    static VESK_ALWAYS_INLINE void softClip (const float* u, float* c) noexcept
    {
        float bent[(size_t) N];
        for (int p = 0; p < N; ++p)
            bent[p] = clampFastTanhArgument ((std::abs (u[p]) - softKnee) / softSpan);
        for (int p = 0; p < N; ++p)
            bent[p] = std::copysign (softKnee + softSpan * fastTanhOfClamped (bent[p]), u[p]);
        for (int p = 0; p < N; ++p)
            c[p] = std::abs (u[p]) <= softKnee ? u[p] : bent[p];
    }

    static VESK_ALWAYS_INLINE void residual (const float* u, ShaperSettings s, float* r) noexcept
    {
        if (s.blend >= 1.0f)
        {
            float t[(size_t) N];
            driveCurve (u, s.k, t);
            for (int p = 0; p < N; ++p)
                r[p] = t[p] - u[p];
            return;
        }
        float c[(size_t) N];
        softClip (u, c);
        // At blend 0, c + (t - c) x 0 is c exactly, so the drive curve is skipped.
        if (s.blend > 0.0f)
        {
            float t[(size_t) N];
            driveCurve (u, s.k, t);
            for (int p = 0; p < N; ++p)
                c[p] = c[p] + (t[p] - c[p]) * s.blend;
        }
        for (int p = 0; p < N; ++p)
            r[p] = c[p] - u[p];
    }
};
} // namespace vesk
