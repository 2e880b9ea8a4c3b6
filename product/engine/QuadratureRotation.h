#pragma once

#include "CodePath.h"

#include <cmath>

namespace vesk
{
// The sine and cosine of a phase that grows by a fixed increment per sample,
// advanced by a rotation in double precision instead of two library calls.
// Starting again from the phase itself (once per block) takes the rounding
// the rotations gathered back to the direct values.
struct QuadratureRotation
{
    double sine = 0.0, cosine = 1.0;
    double stepSine = 0.0, stepCosine = 1.0;

    void start (double phase, double increment) noexcept
    {
        sine = std::sin (phase);
        cosine = std::cos (phase);
        stepSine = std::sin (increment);
        stepCosine = std::cos (increment);
    }

    // The phase has grown by one increment.
    VESK_ALWAYS_INLINE void advance() noexcept
    {
        const double s = sine * stepCosine + cosine * stepSine;
        cosine = cosine * stepCosine - sine * stepSine;
        sine = s;
    }
};
} // namespace vesk
