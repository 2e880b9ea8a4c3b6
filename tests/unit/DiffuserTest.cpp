/*
 * Tests the Diffuser, a chain of four allpass stages whose buffer lengths and total latency scale
 * with the sample rate, and the single AllpassStage it is built from. Impulse responses show that
 * a zero coefficient makes a pure delay and that a nonzero one keeps the total energy at 1.
 */
#include "product/engine/Diffuser.h"

#include <gtest/gtest.h>

#include <vector>

using vesk::AllpassStage;
using vesk::Diffuser;

namespace
{
// Feeds a unit impulse at n = 0 and zeros after it through one stage with a fixed coefficient g.
std::vector<float> impulseResponse (AllpassStage& stage, float g, int length)
{
    std::vector<float> y;
    for (int n = 0; n < length; ++n)
        y.push_back (stage.process (n == 0 ? 1.0f : 0.0f, g));
    return y;
}

double energy (const std::vector<float>& y)
{
    double e = 0.0;
    for (auto v : y)
        e += (double) v * v;
    return e;
}
} // namespace

TEST (Diffuser, StageLengthsAndLatencyPerRate)
{
    struct Case
    {
        double rate;
        int lengths[4];
        float latency;
    };
    // The latency is the sum of the stage lengths: 136 + 214 + 335 + 519 = 1204. At 10 Hz the
    // lengths sum to 43 but the latency is 42, because only the first stage is raised to one
    // sample.
    const Case cases[] = { { 44100.0, { 136, 214, 335, 519 }, 1204.0f },
                           { 48000.0, { 148, 232, 364, 563 }, 1307.0f },
                           { 96000.0, { 297, 458, 714, 1105 }, 2574.0f },
                           // The first stage is guarded to one sample; the latency is not.
                           { 10.0, { 1, 7, 14, 21 }, 42.0f } };
    for (const auto& c : cases)
    {
        Diffuser d;
        d.prepare (c.rate);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ ((int) d.stages[k].buffer.size(), c.lengths[k]) << c.rate << " stage " << k;
            EXPECT_EQ (d.stages[k].index, 0);
        }
        EXPECT_EQ (Diffuser::latencyFor (c.rate), c.latency) << c.rate;
    }
}

TEST (Diffuser, AllpassStageAtZeroCoefficientIsAPureDelay)
{
    for (int length : { 1, 136, 563 })
    {
        AllpassStage stage;
        stage.prepare (length);
        const auto y = impulseResponse (stage, 0.0f, length * 3);
        for (int n = 0; n < (int) y.size(); ++n)
            EXPECT_EQ (y[(size_t) n], n == length ? 1.0f : 0.0f) << length << " at " << n;
    }
}

TEST (Diffuser, AllpassStageIsLossless)
{
    for (float g : { 0.1f, 0.35f, 0.7f, -0.5f })
    {
        AllpassStage stage;
        stage.prepare (136);
        // The first output is the impulse scaled by -g. 120 passes of 136 samples give the tail
        // time to decay, so the summed energy reaches 1 within 1e-5.
        const auto y = impulseResponse (stage, g, 136 * 120);
        EXPECT_EQ (y[0], -g);
        EXPECT_NEAR (energy (y), 1.0, 1e-5) << g;
    }
}

TEST (Diffuser, ChainDelaysByItsLatencyAtZeroAndKeepsEnergyOtherwise)
{
    Diffuser d;
    d.prepare (48000.0);
    // With g = 0, the chain must return the impulse exactly latency samples later and nothing
    // else.
    const auto latency = (int) Diffuser::latencyFor (48000.0);
    for (int n = 0; n < latency + 200; ++n)
        EXPECT_EQ (d.process (n == 0 ? 1.0f : 0.0f, 0.0f), n == latency ? 1.0f : 0.0f) << n;

    // clear rewinds each stage. The energy test then sends a fresh impulse through all four stages
    // at g = 0.7.
    d.clear();
    for (const auto& s : d.stages)
        EXPECT_EQ (s.index, 0);
    double e = 0.0;
    for (int n = 0; n < 200000; ++n)
    {
        const auto y = d.process (n == 0 ? 1.0f : 0.0f, 0.7f);
        e += (double) y * y;
    }
    EXPECT_NEAR (e, 1.0, 1e-4);
}
