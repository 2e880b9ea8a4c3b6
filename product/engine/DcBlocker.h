#pragma once

#include <cmath>

namespace vesk
{
// A one-pole DC blocker at 2 Hz, per channel: what the loop keeps in place of
// the high-pass when the low cut sits at its minimum.
struct DcBlocker
{
    float dcX1[2] {};
    float dcY1[2] {};
    float dcPole = 0.0f;

    void prepare (double sampleRate) noexcept
    {
        dcPole = (float) std::exp (-4.0 * 3.14159265358979323846 / sampleRate);
        reset();
    }

    void reset() noexcept
    {
        dcX1[0] = dcX1[1] = 0.0f;
        dcY1[0] = dcY1[1] = 0.0f;
    }

    float process (int channel, float x) noexcept
    {
        const auto y = x - dcX1[channel] + dcPole * dcY1[channel];
        dcX1[channel] = x;
        dcY1[channel] = y;
        return y;
    }
};
} // namespace vesk
