#pragma once

#include <cmath>

namespace vesk
{
// A peak follower with separate attack and release: the ducking detector.
struct EnvelopeFollower
{
    double sampleRate = 44100.0;
    float attackMs = 5.0f;
    float releaseMs = 100.0f;
    float attackCoef = coefficientFor (5.0f, 44100.0f);
    float releaseCoef = coefficientFor (100.0f, 44100.0f);
    float envelope = 0.0f;

    static float coefficientFor (float ms, float fs) noexcept
    {
        return ms > 0.0f ? std::exp (-1.0f / (ms * 0.001f * fs)) : 0.0f;
    }

    void setTimes (float newAttackMs, float newReleaseMs) noexcept
    {
        attackMs = newAttackMs;
        releaseMs = newReleaseMs;
        const auto fs = (float) sampleRate;
        attackCoef = coefficientFor (attackMs, fs);
        releaseCoef = coefficientFor (releaseMs, fs);
    }

    // The engine's preparation: the stored times follow the new rate, then the
    // ducking times take over.
    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        setTimes (attackMs, releaseMs);
        reset();
        setTimes (5.0f, 250.0f);
    }

    void reset() noexcept { envelope = 0.0f; }

    // x is a magnitude (0 or more).
    float process (float x) noexcept
    {
        const auto c = x > envelope ? attackCoef : releaseCoef;
        envelope = x + (envelope - x) * c;
        return envelope;
    }
};

// The wet signal's gain for a ducking amount u (0..1) and the detector level.
inline float duckingGain (float amount, float envelope) noexcept
{
    return 1.0f / (1.0f + 12.0f * amount * envelope);
}
} // namespace vesk
