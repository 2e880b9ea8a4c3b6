/*
 * Checks the block processing of a pass-through test processor: cleaning non-finite and huge
 * samples, the bypass ramp, delta output, stall and reset handling with their declick, empty and
 * oversized blocks, bus layouts and the output meter. Rig prepares the processor with a
 * hand-stepped clock and a fake play head, and every block it runs advances both, so time and
 * position move together unless a test pushes one of them on its own. Tests read the processor's
 * counters of engine calls and resets and the flags of the last engine call to tell which path a
 * block took.
 */
#include "support/TestProcessors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using testing_support::FakePlayHead;
using testing_support::ManualClock;
using testing_support::PassThroughProcessor;

namespace
{
// A processor prepared at a rate, with a hand-stepped clock and a play head,
// and helpers that run blocks of a constant or a given signal.
struct Rig
{
    // Attaches the clock and play head, then prepares at the given rate and block size, 48 kHz and
    // 512 samples by default.
    explicit Rig (double rate = 48000.0, int block = 512) : sampleRate (rate), blockSize (block)
    {
        p.setClock (clock);
        p.setPlayHead (&head);
        p.prepareToPlay (rate, block);
    }

    // One block of n samples at the given constant levels; advances clock and position.
    juce::AudioBuffer<float> run (int n, float left, float right, std::uint32_t millisAfter = 0)
    {
        juce::AudioBuffer<float> b (2, n);
        for (int i = 0; i < n; ++i)
        {
            b.setSample (0, i, left);
            b.setSample (1, i, right);
        }
        runBuffer (b, millisAfter);
        return b;
    }

    void runBuffer (juce::AudioBuffer<float>& b, std::uint32_t millisAfter = 0)
    {
        juce::MidiBuffer midi;
        p.processBlock (b, midi);
        head.position += b.getNumSamples();
        // Unless a pause is given, the clock moves by the block length rounded up to whole
        // milliseconds: 512 samples at 48 kHz is 10.67 ms, so 11.
        clock.time += millisAfter == 0 ? (std::uint32_t) std::ceil (b.getNumSamples() * 1000.0 / sampleRate) : millisAfter;
    }

    void setBypass (bool on) { p.getBypassParameter()->setValueNotifyingHost (on ? 1.0f : 0.0f); }

    double sampleRate;
    int blockSize;
    ManualClock clock;
    FakePlayHead head;
    PassThroughProcessor p;
};
} // namespace

TEST (BlockProcessing, NonFiniteInputBecomesZeroAndHugeValuesAreClamped)
{
    Rig rig;
    juce::AudioBuffer<float> b (2, 6);
    const float values[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), 2.0e6f, -2.0e6f, 0.25f };
    for (int i = 0; i < 6; ++i)
        b.setSample (0, i, values[i]), b.setSample (1, i, values[i]);
    rig.runBuffer (b);
    // NaN and both infinities become 0, ±2e6 is clamped to ±1e6, and 0.25 passes unchanged, on
    // both channels.
    const float expected[] = { 0.0f, 0.0f, 0.0f, 1.0e6f, -1.0e6f, 0.25f };
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (b.getSample (c, i), expected[i]) << "channel " << c << " sample " << i;
}

TEST (BlockProcessing, BypassRampsToExactlyDryThenSkipsTheEngine)
{
    struct Case
    {
        double rate;
        int ramp;
    };
    // ramp is 30 ms in samples at each rate: 1440 at 48 kHz and 1323 at 44.1 kHz.
    for (const auto& c : { Case { 48000.0, 1440 }, Case { 44100.0, 1323 } })
    {
        Rig rig (c.rate, 4096);
        // With gain 0.5 the processed output for 0.8 is 0.4, so the first bypassed sample is still
        // close to it.
        rig.p.gain = 0.5f;
        rig.run (512, 0.8f, -0.4f);
        rig.setBypass (true);
        auto out = rig.run (4096, 0.8f, -0.4f);
        EXPECT_NEAR (out.getSample (0, 0), 0.4f, 1.0e-3f);
        // From the last ramp sample on, the output is exactly the dry input on both channels.
        for (int i = c.ramp - 1; i < 4096; ++i)
        {
            ASSERT_EQ (out.getSample (0, i), 0.8f) << c.rate << " sample " << i;
            ASSERT_EQ (out.getSample (1, i), -0.4f) << c.rate << " sample " << i;
        }
        // Two samples earlier it is still below dry, so the ramp really lasts its full length.
        EXPECT_LT (out.getSample (0, c.ramp - 3), 0.8f);

        const int callsBefore = rig.p.engineCalls;
        rig.run (512, 0.8f, -0.4f);
        EXPECT_EQ (rig.p.engineCalls, callsBefore) << "a fully bypassed block must skip the engine";

        // Back on: the engine runs at once with firstBlock set, fading in over the ramp.
        rig.setBypass (false);
        out = rig.run (4096, 0.8f, -0.4f);
        EXPECT_EQ (rig.p.engineCalls, callsBefore + 1);
        EXPECT_TRUE (rig.p.lastFirstBlock);
        // Leaving bypass starts from dry 0.8, lies between dry and processed halfway, and reaches
        // processed 0.4 at the ramp length.
        EXPECT_NEAR (out.getSample (0, 0), 0.8f, 1.0e-3f);
        EXPECT_GT (out.getSample (0, c.ramp / 2), 0.41f);
        EXPECT_LT (out.getSample (0, c.ramp / 2), 0.79f);
        EXPECT_FLOAT_EQ (out.getSample (0, c.ramp), 0.4f);
    }
}

TEST (BlockProcessing, DeltaOfAPassThroughEngineIsSilentAfterItsRamp)
{
    Rig rig (48000.0, 2048);
    rig.run (512, 0.5f, 0.5f);
    // With delta on, the output starts near the size of the input and is exactly zero from sample
    // 959 on.
    rig.p.deltaOn = true;
    auto out = rig.run (2048, 0.5f, -0.25f);
    EXPECT_GT (std::abs (out.getSample (0, 0)), 0.49f);
    for (int i = 959; i < 2048; ++i)
        ASSERT_EQ (out.getSample (0, i), 0.0f) << i;

    // Fully bypassed with delta on: silence.
    rig.setBypass (true);
    // The first bypassed block holds the ramp; the one after is wholly bypassed and must be
    // silent.
    rig.run (2048, 0.5f, -0.25f);
    out = rig.run (512, 0.5f, -0.25f);
    EXPECT_EQ (out.getMagnitude (0, 512), 0.0f);
}

TEST (BlockProcessing, StallFadesInWhenPlaybackContinuedAndRestartsAtOnceOtherwise)
{
    for (bool hostMovedOn : { true, false })
    {
        Rig rig;
        rig.p.gain = 0.5f;
        rig.run (512, 0.8f, 0.8f);
        // The 1000 ms pause advances the clock but not the play head.
        rig.run (512, 0.8f, 0.8f, 1000); // then a one-second pause
        // Moving the head on by 48000 samples, one second at 48 kHz, makes the position match the
        // pause; lastInterrupted must then be set, and clear when the head stayed put.
        if (hostMovedOn)
            rig.head.position += 48000;
        const int resetsBefore = rig.p.resets;
        auto out = rig.run (512, 0.8f, 0.8f);
        // Either way exactly one reset reaches the engine and its next call is marked as a first
        // block.
        EXPECT_EQ (rig.p.resets, resetsBefore + 1);
        EXPECT_TRUE (rig.p.lastFirstBlock);
        EXPECT_EQ (rig.p.lastInterrupted, hostMovedOn);
        if (hostMovedOn)
        {
            EXPECT_NEAR (out.getSample (0, 0), 0.8f, 1.0e-3f); // starts from the dry signal
            EXPECT_GT (out.getSample (0, 511), 0.6f);
        }
        else
        {
            // When the host did not move on, the processed 0.4 is output at once with no fade.
            EXPECT_FLOAT_EQ (out.getSample (0, 0), 0.4f);
        }
    }
}

TEST (BlockProcessing, ResetSoonAfterABlockDeclicksBothChannels)
{
    // A 50 ms pause before the reset leads to a declick from the last output; a 200 ms one leads
    // to plain silence.
    for (std::uint32_t pause : { 50u, 200u })
    {
        Rig rig;
        rig.run (512, 0.6f, -0.3f, pause);
        rig.p.reset();
        // The second request must not add a second reset, so resets grows by one.
        rig.p.reset(); // several requests act as one
        const int resetsBefore = rig.p.resets;
        auto out = rig.run (512, 0.0f, 0.0f);
        EXPECT_EQ (rig.p.resets, resetsBefore + 1);
        if (pause == 50u)
        {
            EXPECT_FLOAT_EQ (out.getSample (0, 0), 0.6f);
            EXPECT_FLOAT_EQ (out.getSample (1, 0), -0.3f);
            // The declick fades both channels from their last values to zero over 336 samples, 7
            // ms at 48 kHz, halfway at 168.
            EXPECT_NEAR (out.getSample (0, 168), 0.3f, 0.01f);
            EXPECT_NEAR (out.getSample (1, 168), -0.15f, 0.01f);
            for (int i = 336; i < 512; ++i)
                ASSERT_EQ (out.getSample (0, i), 0.0f) << i;
        }
        else
        {
            EXPECT_EQ (out.getMagnitude (0, 512), 0.0f);
            EXPECT_EQ (out.getMagnitude (1, 512), 0.0f);
        }
    }
}

TEST (BlockProcessing, DeclickContinuesAcrossBlocks)
{
    Rig rig;
    rig.run (512, 0.6f, 0.6f, 10);
    rig.p.reset();
    auto first = rig.run (100, 0.0f, 0.0f);
    auto second = rig.run (300, 0.0f, 0.0f);
    // Sample 50 of the second block is sample 150 of the fade, so the raised cosine gives 0.5 × (1
    // + cos(π·150/336)) × 0.6, about 0.35; sample 236 is sample 336, where the fade has ended.
    const float expected = 0.5f * (1.0f + std::cos (juce::MathConstants<float>::pi * 150.0f / 336.0f)) * 0.6f;
    EXPECT_NEAR (second.getSample (0, 50), expected, 1.0e-6f);
    EXPECT_NEAR (second.getSample (1, 50), expected, 1.0e-6f);
    EXPECT_EQ (second.getSample (0, 236), 0.0f);
    // The end of the first block is still mid-fade on the right channel too, so the fade spans
    // both blocks.
    EXPECT_GT (first.getSample (1, 99), 0.0f);
}

TEST (BlockProcessing, EmptyBlockLeavesMeterAndLastOutputAlone)
{
    Rig rig;
    rig.run (512, 0.5f, 0.5f, 10);
    const int counted = rig.p.outputMeter.numSamples[0].load();
    const float peak = rig.p.outputMeter.peak[0].load();
    // A zero-length block changes neither the sample count nor the peak of the meter.
    rig.run (0, 0.0f, 0.0f, 10);
    EXPECT_EQ (rig.p.outputMeter.numSamples[0].load(), counted);
    EXPECT_EQ (rig.p.outputMeter.peak[0].load(), peak);
    // The last output before the empty block is what a declick continues from.
    rig.p.reset();
    auto out = rig.run (64, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (out.getSample (0, 0), 0.5f);
}

TEST (BlockProcessing, ABlockLongerThanAnnouncedIsProcessedWhole)
{
    // Prepared for 256 samples, then handed 2048 at once.
    Rig rig (48000.0, 256);
    rig.p.deltaOn = true; // the dry reference must cover every sample
    rig.run (256, 0.0f, 0.0f);
    rig.run (2048, 0.0f, 0.0f);
    auto out = rig.run (512, 0.3f, 0.3f);
    EXPECT_EQ (out.getSample (0, 511), 0.0f);
    // Three engine calls for three blocks shows the 2048-sample block went through in one call.
    EXPECT_EQ (rig.p.engineCalls, 3);
}

TEST (BlockProcessing, MonoInWithStereoOutHandsTheEngineTheSidechainUnchanged)
{
    using Set = juce::AudioChannelSet;
    for (const auto& sidechainSet : { Set::stereo(), Set::mono() })
    {
        PassThroughProcessor p;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (Set::mono());
        layout.inputBuses.add (sidechainSet);
        layout.outputBuses.add (Set::stereo());
        ASSERT_TRUE (p.setBusesLayout (layout));
        p.prepareToPlay (48000.0, 64);

        const int sidechainChannels = sidechainSet.size();
        // Buffer channels: main input, then the sidechain; outputs overlay the first two.
        juce::AudioBuffer<float> b (1 + sidechainChannels, 64);
        for (int i = 0; i < 64; ++i)
        {
            b.setSample (0, i, 0.1f);
            for (int c = 0; c < sidechainChannels; ++c)
                b.setSample (1 + c, i, 0.2f + 0.3f * (float) c);
        }
        juce::MidiBuffer midi;
        p.processBlock (b, midi);

        // The engine gets as many sidechain channels as the bus has, with their samples untouched
        // even though the second output overlays the first sidechain channel in the buffer.
        ASSERT_EQ (p.lastSidechainChannels, sidechainChannels);
        for (int c = 0; c < sidechainChannels; ++c)
            for (int i = 0; i < 64; ++i)
                ASSERT_FLOAT_EQ (p.lastSidechain.getSample (c, i), 0.2f + 0.3f * (float) c);
        EXPECT_FLOAT_EQ (b.getSample (0, 10), 0.1f);
        EXPECT_FLOAT_EQ (b.getSample (1, 10), 0.1f); // the mono input copied to the second output
        EXPECT_EQ (p.outputMeter.numChannels.load(), 2);
    }
}

TEST (BlockProcessing, MeterCountsTheChannelsOfTheMainBus)
{
    PassThroughProcessor p;
    // Before any layout change the meter counts two channels.
    EXPECT_EQ (p.outputMeter.numChannels.load(), 2);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.inputBuses.add (juce::AudioChannelSet::disabled());
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (p.setBusesLayout (layout));
    p.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> b (1, 64);
    b.clear();
    b.setSample (0, 3, -0.75f);
    juce::MidiBuffer midi;
    p.processBlock (b, midi);
    // With a mono main output the meter counts one channel, takes the peak as the absolute value
    // 0.75 and counts all 64 samples.
    EXPECT_EQ (p.outputMeter.numChannels.load(), 1);
    EXPECT_FLOAT_EQ (p.outputMeter.peak[0].load(), 0.75f);
    EXPECT_EQ (p.outputMeter.numSamples[0].load(), 64);
}
