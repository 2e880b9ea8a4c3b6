/*
 * Checks the loudness match that scales a processed signal back to the level of its dry input: the
 * K-weighting filter it measures through, the gain it settles on, and its behaviour on silence,
 * when switched off and on again, and with other channel counts. MatchRig drives a LevelMatch
 * directly with noise whose processed copy is a fixed multiple of the dry one, so the expected
 * gain is the inverse of that multiple. The tests read the match's fields (gain, targetGain,
 * gainDb, active, ringFilled, blockCount) after known amounts of audio. The last two tests go
 * through a pass-through processor, one with a manual clock, to check matching inside processBlock
 * and the matched bypass toggle.
 */
#include "framework/processor/KWeightingFilter.h"
#include "framework/processor/LevelMatch.h"
#include "support/TestProcessors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using orvek::KWeightingFilter;
using orvek::LevelMatch;

namespace
{
// Feeds a level match blocks of stereo noise as the dry reference and the
// same noise scaled as the processed signal.
struct MatchRig
{
    // Prepares in the constructor so every run starts from a prepared match at the given rate.
    explicit MatchRig (double rate = 48000.0) : sampleRate (rate) { match.prepare (rate); }

    // Returns the processed buffer of the last block.
    juce::AudioBuffer<float> run (double seconds, float dryLevel, float wetGain, bool enabled, int channels = 2)
    {
        juce::AudioBuffer<float> dry (channels, block), wet (channels, block);
        // Rounds the duration up to whole 480-sample blocks, which are 10 ms at 48 kHz; 0.49 s
        // gives 49 blocks.
        const auto blocks = (int) std::ceil (seconds * sampleRate / block);
        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < block; ++i)
                {
                    // Dry and wet share one random draw, so wet is exactly wetGain times dry. The
                    // generator keeps going across runs instead of restarting.
                    const auto x = dist (rng) * dryLevel;
                    dry.setSample (c, i, x);
                    wet.setSample (c, i, x * wetGain);
                }
            match.process (dry, wet, channels, block, enabled);
        }
        return wet;
    }

    float db() const { return match.gainDb.load(); }

    double sampleRate;
    static constexpr int block = 480;
    LevelMatch match;
    // A fixed seed keeps the noise, and so the settled values, the same on every run.
    std::mt19937 rng { 11 };
    std::uniform_real_distribution<float> dist { -1.0f, 1.0f };
};
} // namespace

TEST (LevelMatch, KWeightingAt48kHzIsThePublishedFilter)
{
    KWeightingFilter k;
    k.prepare (48000.0);
    // The shelf is compared to twelve decimal places, while the high-pass numerator must be
    // exactly 1, -2, 1.
    EXPECT_NEAR (k.shelf.b0, 1.53512485958697, 1e-12);
    EXPECT_NEAR (k.shelf.b1, -2.69169618940638, 1e-12);
    EXPECT_NEAR (k.shelf.b2, 1.19839281085285, 1e-12);
    EXPECT_NEAR (k.shelf.a1, -1.69065929318241, 1e-12);
    EXPECT_NEAR (k.shelf.a2, 0.73248077421585, 1e-12);
    EXPECT_EQ (k.highPass.b0, 1.0);
    EXPECT_EQ (k.highPass.b1, -2.0);
    EXPECT_EQ (k.highPass.b2, 1.0);
    // Published to single precision.
    EXPECT_NEAR (k.highPass.a1, -1.99004745483398, 1e-8);
    EXPECT_NEAR (k.highPass.a2, 0.99007225036621, 1e-8);
}

TEST (LevelMatch, KWeightingLiftsHighsAndRemovesDc)
{
    auto gainDb = [] (double rate, double hz) {
        KWeightingFilter k;
        k.prepare (rate);
        double inSquares = 0.0, outSquares = 0.0;
        // Runs two seconds and measures only the second one, which leaves the filter's start-up
        // transient out.
        for (int n = 0; n < 2 * (int) rate; ++n)
        {
            const auto x = (float) (0.5 * std::sin (2.0 * 3.14159265358979323846 * hz * n / rate));
            const auto y = k.process (1, x);
            if (n >= (int) rate)
                inSquares += (double) x * x, outSquares += y * y;
        }
        return 10.0 * std::log10 (outSquares / inSquares);
    };
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        EXPECT_NEAR (gainDb (rate, 1000.0), 0.69, 0.05) << rate; // the -0.691 of the loudness formula
        EXPECT_NEAR (gainDb (rate, 10000.0), 4.0, 0.1) << rate;
        // 10 Hz must be cut by more than 20 dB at every rate.
        EXPECT_LT (gainDb (rate, 10.0), -20.0) << rate;
    }

    KWeightingFilter k;
    k.prepare (48000.0);
    // After a second of constant 1.0 the output must have decayed to zero, so DC never reaches the
    // measurement.
    for (int n = 0; n < 48000; ++n)
        k.process (0, 1.0f);
    EXPECT_NEAR (k.process (0, 1.0f), 0.0, 1e-6);
}

TEST (LevelMatch, PreparationSetsBlockLengthAndStartsAtZeroDb)
{
    // Before any prepare the block length is already 4800, the value for 48 kHz.
    EXPECT_EQ (LevelMatch().blockLength, 4800);
    struct Case
    {
        double rate;
        int blockLength;
    };
    // The block length is a tenth of a second of samples. At 4 Hz that would be 0.4, and the
    // expected 1 shows it never drops to zero.
    for (const auto& c : { Case { 48000.0, 4800 }, Case { 44100.0, 4410 }, Case { 96000.0, 9600 },
                           Case { 22050.0, 2205 }, Case { 4.0, 1 } })
    {
        LevelMatch m;
        // The gain fields are set to other values first, so the checks prove that prepare resets
        // them.
        m.gain = 3.0;
        m.gainDb.store (9.5f);
        m.prepare (c.rate);
        EXPECT_EQ (m.blockLength, c.blockLength) << c.rate;
        EXPECT_EQ (m.gain, 1.0);
        EXPECT_EQ (m.targetGain, 1.0);
        EXPECT_EQ (m.gainDb.load(), 0.0f);
        // One-pole coefficient for a 1.5 s time constant; the glide test checks the resulting
        // decay.
        EXPECT_DOUBLE_EQ (m.smoothing, 1.0 - std::exp (-1.0 / (1.5 * c.rate)));
    }
}

TEST (LevelMatch, ALouderProcessedSignalSettlesSixDbDown)
{
    MatchRig rig;
    // No answer before five blocks of 100 ms.
    rig.run (0.49, 0.3f, 2.0f, true);
    // 49 blocks of 480 samples are 0.49 s, under five 100 ms measurement blocks, so gainDb still
    // reads exactly 0.
    EXPECT_EQ (rig.db(), 0.0f);
    const auto wet = rig.run (9.51, 0.3f, 2.0f, true);
    // The processed signal is twice the dry one, so the gain settles at 0.5, and 20·log10(0.5) ≈
    // -6.02 dB.
    EXPECT_NEAR (rig.db(), -6.02, 0.05);
    EXPECT_NEAR (rig.match.targetGain, 0.5, 1e-3);
    // Uniform noise in ±1 has RMS 1/√3, so a dry level of 0.3 has RMS 0.3/√3. The matched wet must
    // land within 10% of it.
    EXPECT_NEAR (wet.getRMSLevel (0, 0, wet.getNumSamples()) / (0.3 / std::sqrt (3.0)), 1.0, 0.1);
}

TEST (LevelMatch, AMuchQuieterProcessedSignalIsLiftedBy24DbOnly)
{
    MatchRig rig;
    // Wet at 0.01 of dry would need +40 dB, but the lift stops at +24 dB.
    rig.run (12.0, 0.3f, 0.01f, true);
    EXPECT_NEAR (rig.db(), 24.0, 0.05);
    EXPECT_NEAR (20.0 * std::log10 (rig.match.targetGain), 24.0, 1e-4);
}

TEST (LevelMatch, SilenceHoldsTheGain)
{
    {
        MatchRig rig;
        rig.run (5.0, 0.0f, 1.0f, true); // dry and processed silent
        EXPECT_EQ (rig.db(), 0.0f);
    }
    {
        // A loud processed signal against digital silence: the gate holds 0 dB.
        MatchRig rig;
        juce::AudioBuffer<float> dry (2, 480), wet (2, 480);
        dry.clear();
        for (int b = 0; b < 500; ++b)
        {
            for (int i = 0; i < 480; ++i)
                wet.setSample (0, i, 0.5f), wet.setSample (1, i, -0.5f);
            rig.match.process (dry, wet, 2, 480, true);
        }
        EXPECT_EQ (rig.db(), 0.0f);
        // With the gain held at 1 the wet sample comes out unchanged.
        EXPECT_EQ (wet.getSample (1, 479), -0.5f);
    }
    {
        // Settled at -6 dB, then the source stops: the gain stays.
        MatchRig rig;
        rig.run (10.0, 0.3f, 2.0f, true);
        const auto target = rig.match.targetGain;
        // Silent dry with the same wet gain is silent on both sides, and the target must not move.
        rig.run (5.0, 0.0f, 2.0f, true);
        EXPECT_NEAR (rig.match.targetGain, target, 1e-4);
        EXPECT_NEAR (rig.db(), -6.02, 0.05);
    }
}

TEST (LevelMatch, SwitchingOffGlidesBackToExactlyZeroAndThenLeavesSamplesAlone)
{
    MatchRig rig;
    rig.run (10.0, 0.3f, 2.0f, true);
    const auto settledGain = rig.match.gain;

    // The 1.5 s time constant of the glide.
    rig.run (1.5, 0.3f, 2.0f, false);
    EXPECT_FALSE (rig.match.active);
    // After one time constant the gap between the gain and unity has shrunk to e^-1 of its settled
    // size.
    EXPECT_NEAR (rig.match.gain, 1.0 + (settledGain - 1.0) * std::exp (-1.0), 2e-3);

    // 20 s in all, about 13 time constants, and the test expects gain and gainDb to be exactly 1
    // and 0, not just near them.
    rig.run (18.5, 0.3f, 2.0f, false);
    EXPECT_EQ (rig.db(), 0.0f);
    EXPECT_EQ (rig.match.gain, 1.0);

    juce::AudioBuffer<float> dry (2, 64), wet (2, 64);
    for (int i = 0; i < 64; ++i)
        for (int c = 0; c < 2; ++c)
            dry.setSample (c, i, 0.1f * (float) i), wet.setSample (c, i, 0.0123f * (float) (i + c));
    juce::AudioBuffer<float> before;
    before.makeCopyOf (wet);
    // At exact unity and switched off, process returns 0 and leaves every sample bit for bit as it
    // was.
    EXPECT_EQ (rig.match.process (dry, wet, 2, 64, false), 0.0f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ (wet.getSample (c, i), before.getSample (c, i));
}

TEST (LevelMatch, SwitchingOnAgainMeasuresAfreshFromTheGainWhereItStands)
{
    MatchRig rig;
    rig.run (10.0, 0.3f, 2.0f, true);
    rig.run (0.5, 0.3f, 2.0f, false);
    // Half a second of glide leaves the gain between the settled 0.5 and 1.
    const auto standing = rig.match.gain;
    ASSERT_GT (standing, 0.55);
    ASSERT_LT (standing, 0.95);

    juce::AudioBuffer<float> dry (2, 1), wet (2, 1);
    dry.clear();
    wet.clear();
    // A single one-sample block after re-enabling must make the match active again with an empty
    // ring and blockCount at 1. The gain carries on from where the glide left it instead of
    // jumping.
    rig.match.process (dry, wet, 2, 1, true);
    EXPECT_TRUE (rig.match.active);
    EXPECT_EQ (rig.match.ringFilled, 0);
    EXPECT_EQ (rig.match.blockCount, 1);
    EXPECT_NEAR (rig.match.gain, standing, 1e-5);

    rig.run (10.0, 0.3f, 2.0f, true);
    EXPECT_NEAR (rig.db(), -6.02, 0.05);
}

TEST (LevelMatch, OnlyTheFirstTwoChannelsAreMeasuredAndScaled)
{
    {
        MatchRig rig;
        // With mono input the match still measures and scales channel 0.
        const auto wet = rig.run (10.0, 0.3f, 2.0f, true, 1);
        EXPECT_NEAR (rig.db(), -6.02, 0.05);
        EXPECT_NEAR (wet.getRMSLevel (0, 0, wet.getNumSamples()) / (0.3 / std::sqrt (3.0)), 1.0, 0.1);
    }
    {
        MatchRig rig;
        rig.run (10.0, 0.3f, 2.0f, true, 5);
        EXPECT_NEAR (rig.db(), -6.02, 0.05);
        juce::AudioBuffer<float> dry (5, 32), wet (5, 32);
        for (int c = 0; c < 5; ++c)
            for (int i = 0; i < 32; ++i)
                dry.setSample (c, i, 0.2f), wet.setSample (c, i, 0.4f);
        rig.match.process (dry, wet, 5, 32, true);
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ (wet.getSample (c, 31) == 0.4f, c >= 2) << c;
    }
}

TEST (LevelMatchProcessor, MatchOnBringsAnEngineTwiceAsLoudBackToTheDryLevel)
{
    testing_support::ManualClock clock;
    testing_support::PassThroughProcessor p;
    // The clock is advanced by hand, 11 per block, so anything the processor times follows the
    // block count and not wall time.
    p.setClock (clock);
    p.gain = 2.0f;
    p.prepareToPlay (48000.0, 512);
    p.matchOn.store (true);

    std::mt19937 rng (5);
    std::uniform_real_distribution<float> dist (-0.3f, 0.3f);
    juce::AudioBuffer<float> b (2, 512);
    juce::MidiBuffer midi;
    double inSquares = 0.0, outSquares = 0.0;
    // 940 blocks of 512 samples at 48 kHz are about 10 s, and only the last 40 blocks are
    // measured, after the match has settled.
    for (int block = 0; block < 940; ++block) // about 10 s
    {
        double blockIn = 0.0;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
            {
                const auto x = dist (rng);
                b.setSample (c, i, x);
                blockIn += (double) x * x;
            }
        p.processBlock (b, midi);
        clock.time += 11;
        if (block >= 900)
        {
            inSquares += blockIn;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    outSquares += (double) b.getSample (c, i) * b.getSample (c, i);
        }
    }
    EXPECT_NEAR (p.loudnessMatch.gainDb.load(), -6.02, 0.05);
    // The output level must equal the input level within 0.1 dB, so the engine's doubling is fully
    // cancelled.
    EXPECT_NEAR (10.0 * std::log10 (outSquares / inSquares), 0.0, 0.1);
}

TEST (LevelMatchProcessor, MatchedBypassTwiceRestoresBypassAndMatch)
{
    for (bool matchWasOn : { false, true })
    {
        testing_support::PassThroughProcessor p;
        auto* bypass = p.getBypassParameter();
        p.matchOn.store (matchWasOn);

        // Turning matched bypass on returns true, engages bypass and forces match on. Turning it
        // off returns false and restores both bypass and the earlier match setting, for either
        // starting value.
        EXPECT_TRUE (p.toggleMatchedBypass());
        EXPECT_TRUE (p.matchedBypass);
        EXPECT_TRUE (p.matchOn.load());
        EXPECT_EQ (bypass->getValue(), 1.0f);

        EXPECT_FALSE (p.toggleMatchedBypass());
        EXPECT_FALSE (p.matchedBypass);
        EXPECT_EQ (p.matchOn.load(), matchWasOn);
        EXPECT_EQ (bypass->getValue(), 0.0f);
    }
}
