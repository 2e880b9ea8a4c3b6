#pragma once

#include <cstdint>
#include <vector>

namespace orvek::onyx
{
// Random values on a grid of square cells, sampled smoothly in between.
struct NoiseGrid
{
    // One value per grid point, drawn from the seed in index order.
    NoiseGrid (int width, int height, float cellSize, std::uint32_t& seed);

    // Smoothstep-weighted value at a pixel position.
    float sample (float x, float y) const noexcept;

    // One axis of a sample: the cell index and the smoothstep weight.
    struct Axis
    {
        int index;
        float weight;
    };
    Axis axis (float position) const noexcept;

    // The same value as sample(), from precomputed axes.
    float sample (Axis x, Axis y) const noexcept;

    float cell = 1.0f;
    int cols = 0;
    std::vector<float> values;
};
} // namespace orvek::onyx
