/*
 * Runs audio through the hosted plug-in and checks where echoes land and how loud they are.
 * strongest finds the peak sample after a start index, and makeTransparent sets the parameters so
 * that an impulse comes back as plain, unfiltered repeats.
 */
#include "HostFixture.h"

namespace
{
// Returns the first index of the largest absolute sample from from onward; a tie keeps the earlier
// index.
int strongest (const juce::AudioBuffer<float>& b, int channel, int from)
{
    int at = from;
    for (int i = from; i < b.getNumSamples(); ++i)
        if (std::abs (b.getSample (channel, i)) > std::abs (b.getSample (channel, at)))
            at = i;
    return at;
}

// Clean repeats at full wet, so that levels and positions read plainly.
void makeTransparent (hostkit::HostSession& s)
{
    // Set through text, as a user would type it; each value must be accepted.
    for (const auto& [name, text] : { std::pair { "Feedback", "0" }, { "Drive", "0" }, { "Diffusion", "0" },
                                      { "Mod Depth", "0" }, { "Low Cut", "20 Hz" }, { "High Cut", "20 kHz" },
                                      { "Mix", "100" }, { "Output", "0 dB" } })
        ASSERT_TRUE (s.setParameterText (name, text)) << name;
}
} // namespace

TEST_F (HostTest, SyncedEchoFollowsTheHostTempo)
{
    makeTransparent (*session);
    session->setParameterText ("Note L", "1/4");
    // The transport reports a tempo and plays, so a synced note follows the bpm.
    session->transport.reportsTempo = true;
    session->transport.playing = true;
    for (double bpm : { 120.0, 90.0 })
    {
        session->transport.bpm = bpm;
        session->prepare (48000.0, 512);
        const auto out = session->process (hostkit::makeSignal ("impulse", 2, 40000, 48000.0), 512);
        // A quarter note lasts 60/bpm seconds: 24000 samples at 120 bpm and 32000 at 90 bpm.
        const int expected = (int) std::round (60.0 / bpm * 48000.0);
        // Searching from 1 leaves sample 0 out.
        EXPECT_NEAR (strongest (out, 0, 1), expected, 1) << bpm;
        EXPECT_NEAR (out.getSample (0, expected), 0.5f, 1.0e-3f) << bpm;
    }
}

TEST_F (HostTest, PingPongAlternatesSides)
{
    makeTransparent (*session);
    session->setParameterText ("Sync", "Off");
    session->setParameterText ("Time L", "100 ms");
    session->setParameterText ("Mode", "Ping-Pong");
    session->setParameterText ("Feedback", "50");
    session->prepare (48000.0, 256);
    const auto out = session->process (hostkit::makeSignal ("impulse", 2, 20000, 48000.0), 256);
    // 100 ms is 4800 samples: the first repeat is on the left at 4800, the next on the right at
    // 9600, halved by feedback 50 (0.25, then 0.125).
    EXPECT_NEAR (strongest (out, 0, 1), 4800, 1);
    EXPECT_NEAR (strongest (out, 1, 1), 9600, 1);
    EXPECT_NEAR (std::abs (out.getSample (0, 4800)), 0.25f, 0.01f);
    EXPECT_NEAR (std::abs (out.getSample (1, 9600)), 0.125f, 0.01f);
    // The right channel is silent where the left repeat sits.
    EXPECT_LT (std::abs (out.getSample (1, 4800)), 1.0e-3f);
}

TEST_F (HostTest, BypassGivesTheDrySignalAndReturnsToTheDelay)
{
    makeTransparent (*session);
    session->setParameterText ("Sync", "Off");
    session->setParameterText ("Time L", "10 ms");
    session->setParameterNormalised ("Bypass", 1.0f);
    session->prepare (48000.0, 512);
    const auto input = hostkit::makeSignal ("noise", 2, 8192, 48000.0);
    auto out = session->process (input, 512);
    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_EQ (out.getSample (0, i), input.getSample (0, i)) << i;

    session->setParameterNormalised ("Bypass", 0.0f);
    // Once bypass is off, the 10 ms echo appears at 480 samples.
    out = session->process (hostkit::makeSignal ("impulse", 2, 4800, 48000.0), 512);
    EXPECT_NEAR (strongest (out, 0, 1), 480, 1);
}
