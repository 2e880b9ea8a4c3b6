#pragma once

namespace orvek
{
// The two-stage K-weighting of loudness measurement (a high shelf, then a
// high-pass), designed for any sample rate, for up to two channels, in double.
class KWeightingFilter
{
public:
    struct Stage
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    double process (int channel, float x) noexcept
    {
        auto y = run (shelf, shelfState[channel], (double) x);
        return run (highPass, highPassState[channel], y);
    }

    Stage shelf, highPass;

private:
    // Transposed direct form II.
    static double run (const Stage& s, double (&state)[2], double x) noexcept
    {
        const auto y = s.b0 * x + state[0];
        state[0] = s.b1 * x - s.a1 * y + state[1];
        state[1] = s.b2 * x - s.a2 * y;
        return y;
    }

    double shelfState[2][2] {};
    double highPassState[2][2] {};
};
} // namespace orvek
