#include "NoiseGrid.h"

#include "PlateRandom.h"

#include <cmath>

namespace orvek::onyx
{
NoiseGrid::NoiseGrid (int width, int height, float cellSize, std::uint32_t& seed)
    : cell (cellSize),
      cols (static_cast<int> (std::ceil (static_cast<float> (width) / cellSize)) + 2)
{
    const int rows = static_cast<int> (std::ceil (static_cast<float> (height) / cellSize)) + 2;
    values.resize (static_cast<size_t> (cols) * static_cast<size_t> (rows));
    for (auto& v : values)
        v = nextPlateRandom (seed);
}

float NoiseGrid::sample (float x, float y) const noexcept
{
    const float gx = x / cell, gy = y / cell;
    const float fi = std::floor (gx), fj = std::floor (gy);
    const float u = gx - fi, v = gy - fj;
    const float su = u * u * (3.0f - 2.0f * u), sv = v * v * (3.0f - 2.0f * v);
    const size_t at = static_cast<size_t> (fi) + static_cast<size_t> (fj) * static_cast<size_t> (cols);
    const float* top = values.data() + at;
    const float* below = top + cols;
    const float upper = top[0] + (top[1] - top[0]) * su;
    const float lower = below[0] + (below[1] - below[0]) * su;
    return upper + (lower - upper) * sv;
}
} // namespace orvek::onyx
