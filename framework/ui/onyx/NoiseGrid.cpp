/*
 * Fills a grid with one random value per cell corner, plus two extra columns and rows, and samples
 * it by bilinear interpolation with smoothstep weights.
 */
#include "NoiseGrid.h"

#include "PlateRandom.h"

#include <cmath>

namespace orvek::onyx
{
NoiseGrid::NoiseGrid (int width, int height, float cellSize, std::uint32_t& seed)
    : cell (cellSize),
      cols (static_cast<int> (std::ceil (static_cast<float> (width) / cellSize)) + 2)
{
    // The +2 margin lets sample() read index+1 in both directions for positions from 0 to the
    // width and height: width 100 with cell 30 gives 4 + 2 = 6 columns.
    const int rows = static_cast<int> (std::ceil (static_cast<float> (height) / cellSize)) + 2;
    values.resize (static_cast<size_t> (cols) * static_cast<size_t> (rows));
    for (auto& v : values)
        v = nextPlateRandom (seed);
}

NoiseGrid::Axis NoiseGrid::axis (float position) const noexcept
{
    const float g = position / cell;
    const float whole = std::floor (g);
    const float u = g - whole;
    // Smoothstep 3u² − 2u³ gives 0.5 for u 0.5 and 0.15625 for u 0.25; its zero slope at the
    // corners hides the cell edges.
    return { static_cast<int> (whole), u * u * (3.0f - 2.0f * u) };
}

float NoiseGrid::sample (Axis x, Axis y) const noexcept
{
    // Row-major storage: the point at column x and row y sits at x + y·cols.
    const size_t at = static_cast<size_t> (x.index) + static_cast<size_t> (y.index) * static_cast<size_t> (cols);
    const float* top = values.data() + at;
    const float* below = top + cols;
    const float upper = top[0] + (top[1] - top[0]) * x.weight;
    const float lower = below[0] + (below[1] - below[0]) * x.weight;
    return upper + (lower - upper) * y.weight;
}

float NoiseGrid::sample (float x, float y) const noexcept
{
    return sample (axis (x), axis (y));
}
} // namespace orvek::onyx
