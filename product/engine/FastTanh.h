#pragma once

#include "CodePath.h"

namespace vesk
{
// A rational tanh, odd 13/6 in x, within 5e-7 of std::tanh for every float;
// beyond the clamp the true value is within 3e-7 of the clamped result.
// The clamp and the rational are separate steps so that a loop over several
// values can run each step as one vector operation (a loop that mixes the
// selects of the clamp with the division does not vectorise).
constexpr float fastTanhClampAt = 7.90531110763549805f;

VESK_ALWAYS_INLINE float clampFastTanhArgument (float x) noexcept
{
    x = x < -fastTanhClampAt ? -fastTanhClampAt : x;
    return x > fastTanhClampAt ? fastTanhClampAt : x;
}

// x must already be clamped. T is float or a vector of floats (always inlined,
// so no vector crosses a call: the compiler's ABI note does not apply).
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
template <typename T>
VESK_ALWAYS_INLINE T fastTanhOfClamped (T x) noexcept
{
    const T x2 = x * x;

    T p = T {} - 2.76076847742355e-16f;
    p = p * x2 + 2.00018790482477e-13f;
    p = p * x2 - 8.60467152213735e-11f;
    p = p * x2 + 5.12229709037114e-08f;
    p = p * x2 + 1.48572235717979e-05f;
    p = p * x2 + 6.37261928875436e-04f;
    p = p * x2 + 4.89352455891786e-03f;

    T q = T {} + 1.19825839466702e-06f;
    q = q * x2 + 1.18534705686654e-04f;
    q = q * x2 + 2.26843463243900e-03f;
    q = q * x2 + 4.89352518554385e-03f;

    return x * p / q;
}
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic pop
#endif

inline float fastTanh (float x) noexcept
{
    return fastTanhOfClamped (clampFastTanhArgument (x));
}
} // namespace vesk
