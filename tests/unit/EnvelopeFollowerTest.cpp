/*
 * Tests EnvelopeFollower, a follower with separate attack and release coefficients computed from
 * times in ms and the sample rate. prepare sets the rate, zeroes the envelope, sets release to 250
 * ms and recomputes the coefficients. It also tests duckingGain, which maps a ducking amount and
 * an envelope to a gain.
 */
#include "product/engine/EnvelopeFollower.h"

#include <gtest/gtest.h>

#include <cmath>

using vesk::EnvelopeFollower;

namespace
{
constexpr double pi = 3.14159265358979323846;
}

TEST (EnvelopeFollower, ConstructedAndPreparedTimes)
{
    EnvelopeFollower f;
    EXPECT_EQ (f.sampleRate, 44100.0);
    EXPECT_EQ (f.attackMs, 5.0f);
    EXPECT_EQ (f.releaseMs, 100.0f);
    EXPECT_EQ (f.envelope, 0.0f);

    f.envelope = 0.7f;
    f.prepare (48000.0);
    EXPECT_EQ (f.sampleRate, 48000.0);
    EXPECT_EQ (f.attackMs, 5.0f);
    EXPECT_EQ (f.releaseMs, 250.0f);
    EXPECT_EQ (f.envelope, 0.0f);
    // Each coefficient is exp(-1 / samples in the time). 5 ms at 48 kHz is 240 samples, giving
    // exp(-1/240).
    EXPECT_EQ (f.attackCoef, std::exp (-1.0f / (5.0f * 0.001f * 48000.0f)));
    EXPECT_EQ (f.releaseCoef, std::exp (-1.0f / (250.0f * 0.001f * 48000.0f)));

    // Zero and negative times give coefficient 0, so the output jumps straight to each input.
    f.setTimes (0.0f, -3.0f);
    EXPECT_EQ (f.attackCoef, 0.0f);
    EXPECT_EQ (f.releaseCoef, 0.0f);
    EXPECT_EQ (f.process (0.6f), 0.6f);
    EXPECT_EQ (f.process (0.1f), 0.1f);
}

TEST (EnvelopeFollower, AttackAndReleaseReachOneOverEAfterTheirTimes)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        EnvelopeFollower f;
        f.prepare (rate);
        float e = 0.0f;
        // After one attack time from 0 with a steady input of 1, the envelope should be 1 - 1/e,
        // about 0.632.
        for (int n = 0; n < (int) std::round (0.005 * rate); ++n)
            e = f.process (1.0f);
        EXPECT_NEAR (e, 1.0 - std::exp (-1.0), 2e-3) << rate;

        for (int n = 0; n < (int) rate; ++n)
            f.process (1.0f);
        EXPECT_NEAR (f.envelope, 1.0f, 2e-5f);
        // After one release time, the settled envelope should have fallen to 1/e.
        for (int n = 0; n < (int) std::round (0.25 * rate); ++n)
            e = f.process (0.0f);
        EXPECT_NEAR (e / std::exp (-1.0), 1.0, 2e-3) << rate;
    }
}

TEST (EnvelopeFollower, FullDuckingUnderAFullScaleSineIsAbout22DbDown)
{
    const double rate = 48000.0;
    EnvelopeFollower f;
    f.prepare (rate);
    double inSquares = 0.0, outSquares = 0.0;
    // The first second lets the envelope settle. Only the second second is measured, as the ratio
    // of output to input power in dB.
    for (int n = 0; n < 2 * (int) rate; ++n)
    {
        const auto x = (float) std::sin (2.0 * pi * 1000.0 * n / rate);
        const auto wet = x * vesk::duckingGain (1.0f, f.process (std::abs (x)));
        if (n >= (int) rate)
        {
            inSquares += (double) x * x;
            outSquares += (double) wet * wet;
        }
    }
    EXPECT_NEAR (10.0 * std::log10 (outSquares / inSquares), -21.9, 0.1);
}

TEST (EnvelopeFollower, DuckingGainTable)
{
    struct Case
    {
        float amount, envelope, gain;
    };
    // Zero amount or zero envelope gives unity gain. Full amount with a full envelope gives 1/13,
    // which is 20 log10(1/13), about -22.28 dB.
    for (const auto& c : { Case { 0.0f, 1.0f, 1.0f }, Case { 1.0f, 0.0f, 1.0f }, Case { 1.0f, 1.0f, 1.0f / 13.0f },
                           Case { 0.5f, 0.5f, 1.0f / 4.0f } })
        EXPECT_FLOAT_EQ (vesk::duckingGain (c.amount, c.envelope), c.gain);
    EXPECT_NEAR (20.0 * std::log10 (vesk::duckingGain (1.0f, 1.0f)), -22.28, 0.01);
}
