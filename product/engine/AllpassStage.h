#pragma once

#include <algorithm>
#include <vector>

namespace vesk
{
// A Schroeder allpass (z^-N - g) / (1 - g z^-N): smears without colouring.
struct AllpassStage
{
    std::vector<float> buffer;
    int index = 0;

    void prepare (int length)
    {
        buffer.assign ((size_t) std::max (1, length), 0.0f);
        index = 0;
    }

    void clear() noexcept
    {
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        index = 0;
    }

    float process (float x, float g) noexcept
    {
        const auto v = buffer[(size_t) index];
        const auto w = v * g + x;
        buffer[(size_t) index] = w;
        if (++index == (int) buffer.size())
            index = 0;
        return v - w * g;
    }
};
} // namespace vesk
