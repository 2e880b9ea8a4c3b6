#pragma once

#include <cstdint>

namespace orvek::onyx
{
// The plates' random numbers: a 32-bit linear congruential step, so that a
// seed gives the same texture on every machine. Returns a number in [0, 1).
inline float nextPlateRandom (std::uint32_t& seed) noexcept
{
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float> (seed >> 8) / 16777216.0f;
}

// The generator's start for a plate's seed.
inline std::uint32_t plateGeneratorSeed (int seed) noexcept
{
    return static_cast<std::uint32_t> (seed) * 2654435761u + 1234567u;
}
} // namespace orvek::onyx
