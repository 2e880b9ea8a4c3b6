#pragma once

#include <algorithm>
#include <cmath>

namespace vesk
{
// Two-pole state-variable filter in the topology-preserving (trapezoidal)
// form, which stays well behaved while its cutoff moves. One object serves
// both channels.
struct StateVariableFilter
{
    double sampleRate = 44100.0;
    float a1 = 1.0f, a2 = 0.0f, a3 = 0.0f;
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f;
    float ic1eq[2] {};
    float ic2eq[2] {};

    static constexpr float damping = 1.4142271f; // Q of about 0.7071

    void setHighPass (float fc) noexcept
    {
        setCutoff (fc);
        m0 = 1.0f;
        m1 = -damping;
        m2 = -1.0f;
    }

    void setLowPass (float fc) noexcept
    {
        setCutoff (fc);
        m0 = 0.0f;
        m1 = 0.0f;
        m2 = 1.0f;
    }

    float process (int channel, float x) noexcept
    {
        return tick (x, ic1eq[channel], ic2eq[channel], a1, a2, a3, m0, m1, m2);
    }

    // One step on the states s1 and s2: T is float, or a vector holding
    // several channels.
    template <typename T>
    static inline __attribute__ ((always_inline)) T tick (T x, T& s1, T& s2, float a1, float a2, float a3, float m0, float m1, float m2) noexcept
    {
        const T d = x - s2;
        const T band = a1 * s1 + a2 * d;
        const T low = s2 + a2 * s1 + a3 * d;
        s1 = 2.0f * band - s1;
        s2 = 2.0f * low - s2;
        return m0 * x + m1 * band + m2 * low;
    }

    // Takes another filter's coefficients and mix, keeping its own states.
    void takeCoefficients (const StateVariableFilter& other) noexcept
    {
        a1 = other.a1, a2 = other.a2, a3 = other.a3;
        m0 = other.m0, m1 = other.m1, m2 = other.m2;
    }

    void reset() noexcept
    {
        ic1eq[0] = ic1eq[1] = 0.0f;
        ic2eq[0] = ic2eq[1] = 0.0f;
    }

private:
    void setCutoff (float fc) noexcept
    {
        const auto fs = (float) sampleRate;
        const auto f = std::min (0.49f * fs, fc);
        const auto g = std::tan (3.1415927f * f / fs);
        a1 = 1.0f / (1.0f + g * (g + damping));
        a2 = g * a1;
        a3 = g * a2;
    }
};
} // namespace vesk
