/*
 * Computes the coefficients of both biquad stages for the given sample rate, then clears the
 * filter state of both channels.
 */
#include "KWeightingFilter.h"

#include <cmath>

namespace orvek
{
namespace
{
constexpr double pi = 3.14159265358979323846;
}

void KWeightingFilter::prepare (double sampleRate) noexcept
{
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        // Each stage uses the bilinear transform with prewarping, k = tan(pi f0 / fs), and divides
        // by a0, so run treats a0 as 1.
        const auto k = std::tan (pi * f0 / sampleRate);
        const auto vh = std::pow (10.0, gainDb / 20.0);
        const auto vb = std::pow (vh, 0.4996667741545416);
        const auto a0 = 1.0 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2.0 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        shelf.a2 = (1.0 - k / q + k * k) / a0;
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const auto k = std::tan (pi * f0 / sampleRate);
        const auto a0 = 1.0 + k / q + k * k;
        // The numerator stays unnormalised, as in the published design.
        highPass.b0 = 1.0;
        highPass.b1 = -2.0;
        highPass.b2 = 1.0;
        highPass.a1 = 2.0 * (k * k - 1.0) / a0;
        highPass.a2 = (1.0 - k / q + k * k) / a0;
    }
    // Clearing the state after new coefficients keeps them from starting on memory built by the
    // old ones.
    reset();
}

void KWeightingFilter::reset() noexcept
{
    // State exists for two channels only, so process must be called with channel 0 or 1.
    for (int c = 0; c < 2; ++c)
    {
        shelfState[c][0] = shelfState[c][1] = 0.0;
        highPassState[c][0] = highPassState[c][1] = 0.0;
    }
}
} // namespace orvek
