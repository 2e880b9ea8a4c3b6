/*
 * Tests a circular delay line whose size is a power of two. prepare sizes the buffer from the
 * sample rate and sets writeIndex to 0, write stores the newest sample, and read(delay) looks back
 * from that sample with interpolation between slots and a clamp on the delay. Reads happen before
 * writes, as the engine does them. A cleared line is compared with a freshly prepared one to show
 * that no old sample comes back.
 */
#include "product/engine/DelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using vesk::DelayLine;

namespace
{
// A line at the given rate filled once round with noise, so every slot differs.
DelayLine noiseFilledLine (double rate)
{
    DelayLine line;
    line.prepare (rate);
    // The fixed seed gives the same noise on every run, so a failing slot can be reproduced.
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    // Writing 123 samples past the size wraps the write position once, so every slot holds noise
    // and reads have to cross the wrap point.
    for (int i = 0; i < line.size + 123; ++i)
        line.write (dist (rng));
    return line;
}
} // namespace

TEST (DelayLine, SizeIsTheNextPowerOfTwoStrictlyAboveTheNeed)
{
    struct Case
    {
        double rate;
        int size;
    };
    // ceil (fs x 12.014) + 3 lands exactly on 524288 for the first odd rate and
    // one below it for the second: the exact power of two is doubled.
    const Case cases[] = { { 22050.0, 524288 },  { 44100.0, 1048576 }, { 48000.0, 1048576 },
                           { 88200.0, 2097152 }, { 96000.0, 2097152 }, { 192000.0, 4194304 },
                           { 524284.5 / 12.014, 1048576 }, { 524283.5 / 12.014, 524288 } };
    // Each case prepares a new line: 4 is the size before prepare. Worked example: 44100 x 12.014
    // = 529817.4, rounded up to 529818, plus 3 is 529821. That is above 524288, so the size
    // becomes 1048576.
    for (const auto& c : cases)
    {
        DelayLine line;
        EXPECT_EQ (line.size, 4);
        line.prepare (c.rate);
        EXPECT_EQ (line.size, c.size) << c.rate;
        EXPECT_EQ ((int) line.buffer.size(), c.size) << c.rate;
        EXPECT_EQ (line.writeIndex, 0);
    }
}

TEST (DelayLine, IntegerReadReturnsTheInputOfDelayPlusOneSamplesAgoExactlyOnce)
{
    for (int delay : { 1, 2, 7, 100, 4321 })
    {
        DelayLine line;
        line.prepare (44100.0);
        int arrivals = 0;
        // An impulse written at step 0 may show up only in the read at step delay + 1. For delay
        // 1, the read at step 2 sees input 0 behind the newest input 1. arrivals catches any
        // second or smeared copy.
        for (int n = 0; n < delay + 50; ++n)
        {
            // Read before writing input n, as the engine does.
            const auto y = line.read ((float) delay);
            if (n == delay + 1)
                EXPECT_EQ (y, 0.75f) << delay;
            else
                EXPECT_EQ (y, 0.0f) << delay << " at " << n;
            arrivals += y != 0.0f ? 1 : 0;
            line.write (n == 0 ? 0.75f : 0.0f);
        }
        EXPECT_EQ (arrivals, 1) << delay;
    }
}

TEST (DelayLine, ZeroFractionReturnsTheStoredSampleBitForBit)
{
    const auto line = noiseFilledLine (44100.0);
    const auto mask = line.size - 1;
    // size - 4 is the largest delay a read accepts. The expected index can go negative, and the
    // mask wraps it because the size is a power of two. For example, if writeIndex were 123 and d
    // 99999: 123 - 1 - 99999 = -99877, which masks to 948699.
    for (int d : { 1, 2, 3, 500, 99999, line.size - 5, line.size - 4 })
        EXPECT_EQ (line.read ((float) d), line.buffer[(size_t) ((line.writeIndex - 1 - d) & mask)]) << d;
}

TEST (DelayLine, FractionalReadFollowsARampAndASlowSine)
{
    DelayLine ramp;
    ramp.prepare (44100.0);
    for (int n = 0; n < 2000; ++n)
        ramp.write ((float) n * 0.25f);
    // Input n = 1999 is the newest; a read at D + f lands between inputs.
    for (float delay : { 1.0f, 1.25f, 2.5f, 17.75f, 1000.125f })
        EXPECT_NEAR (ramp.read (delay), (1999.0f - delay) * 0.25f, 1e-3f) << delay;

    DelayLine sine;
    sine.prepare (48000.0);
    // Radians per sample for 440 Hz at 48 kHz. The wave is slow enough against the sample spacing
    // that interpolation stays within 1e-4.
    const double w = 2.0 * 3.14159265358979323846 * 440.0 / 48000.0;
    for (int n = 0; n < 3000; ++n)
        sine.write ((float) std::sin (w * n));
    for (float delay : { 1.5f, 10.3f, 250.9f, 1999.01f })
        EXPECT_NEAR (sine.read (delay), std::sin (w * (2999.0 - delay)), 1e-4) << delay;
}

TEST (DelayLine, ReadsAreClampedToOneAndSizeMinusFour)
{
    const auto line = noiseFilledLine (22050.0);
    const auto top = (float) (line.size - 4);
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float delay, readsAs;
    };
    // Delays below 1, including 0, negatives, NaN and -inf, read as delay 1. Delays above size -
    // 4, including +inf, read as size - 4. Each result must also be finite.
    const Case cases[] = { { 0.3f, 1.0f }, { 0.0f, 1.0f }, { -5.0f, 1.0f }, { nan, 1.0f },  { -inf, 1.0f },
                           { top + 0.5f, top }, { (float) line.size, top }, { 1.0e9f, top }, { inf, top } };
    for (const auto& c : cases)
    {
        const auto y = line.read (c.delay);
        EXPECT_TRUE (std::isfinite (y)) << c.delay;
        EXPECT_EQ (y, line.read (c.readsAs)) << c.delay;
    }
    // The reads at 1 and 2 must differ, or the equalities above would pass for any clamp.
    EXPECT_NE (line.read (1.0f), line.read (2.0f));
}

TEST (DelayLine, ClearZeroesAndRewindsButKeepsTheSize)
{
    auto line = noiseFilledLine (22050.0);
    line.clear();
    EXPECT_EQ (line.size, 524288);
    EXPECT_EQ ((int) line.buffer.size(), 524288);
    EXPECT_EQ (line.writeIndex, 0);
    // 524284 is 524288 - 4, the longest delay allowed at this rate.
    for (float d : { 1.0f, 2.5f, 1000.0f, 524284.0f })
        EXPECT_EQ (line.read (d), 0.0f);
}

TEST (DelayLine, ACleanedLineReadsLikeAFreshOneWhileNewSamplesArrive)
{
    // Clearing leaves the old samples in memory; nothing of them may be heard.
    auto line = noiseFilledLine (22050.0);
    line.clear();
    DelayLine fresh;
    fresh.prepare (22050.0);
    for (int n = 0; n < 1200; ++n)
    {
        // The delays run from the newest samples out to the far end, which still holds the old
        // noise. ASSERT stops at the first sample where the cleared line differs from the fresh
        // one.
        for (float d : { 1.0f, 1.5f, 2.0f, 2.75f, 3.0f, 4.25f, 37.5f, 999.0f, 1000.5f, 1196.9f, 524284.0f })
            ASSERT_EQ (line.read (d), fresh.read (d)) << d << " after " << n << " writes";
        // Each input is nonzero and different from the others, so a read from the wrong slot shows
        // up.
        const auto x = 0.5f + 0.001f * (float) n;
        line.write (x);
        fresh.write (x);
    }
    EXPECT_EQ (line.writeIndex, fresh.writeIndex);
}
