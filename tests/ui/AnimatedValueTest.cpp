/*
 * Tests the exponential approach of AnimatedValue, built as {current, target, time constant in
 * ms}, and frameStep's choice of frame time. advance returns whether the value still counts as
 * moving. Inside a ten-thousandth of the target the value lands exactly on it.
 */
#include "framework/ui/AnimatedValue.h"

#include <gtest/gtest.h>

#include <cmath>

using orvek::AnimatedValue;

TEST (AnimatedValue, CoversAboutSixtyThreePercentInOneTimeConstant)
{
    AnimatedValue v { 0.0f, 1.0f, 80.0f };
    EXPECT_TRUE (v.advance (0.08));
    // 0.08 s against an 80 ms time constant is exactly one time constant, so the value covers 1 -
    // e^-1, about 0.632, of the gap.
    EXPECT_NEAR (v.current, 1.0f - std::exp (-1.0f), 1.0e-6f);
}

TEST (AnimatedValue, AtItsTargetNothingChanges)
{
    AnimatedValue v { 0.5f, 0.5f, 70.0f };
    EXPECT_FALSE (v.advance (0.016));
    EXPECT_EQ (v.current, 0.5f);
}

TEST (AnimatedValue, ZeroSecondsOnAMovingValueReportsAChangeWithoutMoving)
{
    AnimatedValue v { 0.0f, 1.0f, 80.0f };
    // A zero step still reports a change because the value is not at its target, even though it
    // does not move.
    EXPECT_TRUE (v.advance (0.0));
    EXPECT_EQ (v.current, 0.0f);
}

TEST (AnimatedValue, SnapsToTheTargetOnceCloserThanATenThousandth)
{
    // The gap is 0.00005, below the 0.0001 threshold, so a single step snaps the value to 1.
    AnimatedValue v { 0.99995f, 1.0f, 80.0f };
    EXPECT_TRUE (v.advance (0.001));
    EXPECT_EQ (v.current, 1.0f);

    AnimatedValue falling { 1.0f, 0.0f, 70.0f };
    int frames = 0;
    while (falling.advance (1.0 / 60.0))
        ++frames;
    EXPECT_EQ (falling.current, 0.0f);
    // Each 1/60 s frame multiplies the gap by exp(-16.67/70), about 0.788. The gap falls below
    // 1e-4 after about ln(1e-4)/ln(0.788), roughly 39 frames, well under 60.
    EXPECT_LT (frames, 60);
}

TEST (AnimatedValue, FrameStepIsASixtiethFirstThenTheTimeBetweenFramesWithinATenth)
{
    struct Case { double last, now, step; };
    // A last time of 0 or less gives the first-frame step of 1/60 s. A 0.02 s gap is used as it
    // is, 2 s is capped at 0.1, and a clock that ran backwards gives 0.
    for (const auto& c : { Case { 0.0, 5.0, 1.0 / 60.0 }, Case { -1.0, 5.0, 1.0 / 60.0 }, Case { 5.0, 5.02, 0.02 },
                           Case { 5.0, 7.0, 0.1 }, Case { 5.0, 4.0, 0.0 } })
        EXPECT_NEAR (orvek::frameStep (c.last, c.now), c.step, 1.0e-12) << c.last << " " << c.now;
}
