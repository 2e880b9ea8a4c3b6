#pragma once

#include "FastTanh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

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

// Four and eight floats in one vector; the compiler maps them onto whatever
// vector unit the calling code path is built for.
using Float4 = float __attribute__ ((vector_size (16)));
using Float8 = float __attribute__ ((vector_size (32)));

// The saturator's waveshaper on a vector of oversampled values (V is Float4,
// Float8 or plain float), returning the residual: shaped minus unshaped.
// Always inlined, so an eight-float vector never crosses a call on a path
// without AVX; the compiler's ABI note about such calls does not apply.
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
template <typename V>
struct SaturatorShaper
{
    static constexpr float softKnee = 0.9f;
    static constexpr float softSpan = 1.0f - 0.9f;

    using Mask = decltype (V {} < V {});

    static VESK_ALWAYS_INLINE V broadcast (float x) noexcept { return V {} + x; }

    static VESK_ALWAYS_INLINE V select (Mask m, V a, V b) noexcept
    {
        if constexpr (std::is_same_v<V, float>)
            return m ? a : b;
        else
            return (V) (((Mask) a & m) | ((Mask) b & ~m));
    }

    static VESK_ALWAYS_INLINE V magnitude (V x) noexcept
    {
        if constexpr (std::is_same_v<V, float>)
            return std::abs (x);
        else
            return (V) ((Mask) x & 0x7fffffff);
    }

    // The magnitude m with the sign of s.
    static VESK_ALWAYS_INLINE V withSignOf (V m, V s) noexcept
    {
        if constexpr (std::is_same_v<V, float>)
            return std::copysign (m, s);
        else
            return (V) ((Mask) m | ((Mask) s & ~0x7fffffff));
    }

    static VESK_ALWAYS_INLINE V tanhOf (V x) noexcept
    {
        x = select (x < -fastTanhClampAt, broadcast (-fastTanhClampAt), x);
        x = select (x > fastTanhClampAt, broadcast (fastTanhClampAt), x);
        return fastTanhOfClamped (x);
    }

    // The drive curve tanh (k u) / k: unity slope at zero, peaks compressed.
    static VESK_ALWAYS_INLINE V driveCurve (V u, float k) noexcept { return tanhOf (k * u) / k; }

    // The soft clipper: transparent up to the knee, then bent into a ceiling of 1.
    static VESK_ALWAYS_INLINE V softClip (V u) noexcept
    {
        const V m = magnitude (u);
        const V bent = withSignOf (softKnee + softSpan * tanhOf ((m - softKnee) / softSpan), u);
        return select (m <= softKnee, u, bent);
    }

    static VESK_ALWAYS_INLINE V residual (V u, ShaperSettings s) noexcept
    {
        if (s.blend >= 1.0f)
            return driveCurve (u, s.k) - u;
        V c = softClip (u);
        // At blend 0, c + (t - c) x 0 is c exactly, so the drive curve is skipped.
        if (s.blend > 0.0f)
            c = c + (driveCurve (u, s.k) - c) * s.blend;
        return c - u;
    }
};
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic pop
#endif
} // namespace vesk
