/*
 * Tests how VeskProcessor derives each side's delay time and its tail length from its parameters
 * and stored tempo, and how processBlock takes the tempo from the host. Cases set sync, the note
 * choices, the free times, link, mode and hostBpm, then read getDelayTimeMs for side 0 (left) and
 * side 1 (right). The last test runs real blocks through a fake play head and a manual clock. It
 * checks which reported tempos replace the stored one and that the output stays finite.
 */
#include "product/engine/VeskProcessor.h"
#include "support/TestProcessors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using testing_support::FakePlayHead;
using testing_support::ManualClock;

namespace
{
// Parameters take normalised 0..1 values. Going through the parameter's own range lets cases be
// written in plain units such as ms or percent.
void setPlain (juce::RangedAudioParameter* p, float plain)
{
    p->setValueNotifyingHost (p->convertTo0to1 (plain));
}

// Choice indices the cases pick. Their meaning shows in the expected times: note1_4 at 120 bpm
// gives 60000 / 120 = 500 ms.
constexpr int stereo = 0, pingPong = 1, mono = 2;
constexpr int note1_8D = 10, note1_4 = 11, note1_2 = 14, note2_1 = 18;
} // namespace

TEST (DelayTime, SyncLinkAndModeRules)
{
    struct Case
    {
        const char* what;
        bool sync;
        int noteL, noteR;
        float timeL, timeR;
        bool link;
        int mode;
        double bpm;
        float left, right;
    };
    // Worked rows: 1/2 at 120 bpm is 1000 ms. A tempo of 10 bpm is raised to 20, so 1/4 becomes
    // 3000 ms, and 2/1 at 20 bpm would be 24000 ms but is capped at 12000. 1/8D at 90 bpm is
    // 666.67 x 0.75 = 500 ms. Link, Ping-Pong and Mono make the right side copy the left, whether
    // in ms or as a note.
    const Case cases[] = {
        { "1/4 at 120 bpm", true, note1_4, note1_2, 375, 500, false, stereo, 120, 500, 1000 },
        { "tempo floored to 20 bpm", true, note1_4, note1_4, 375, 500, false, stereo, 10, 3000, 3000 },
        { "2/1 at 20 bpm is capped", true, note2_1, note1_4, 375, 500, false, stereo, 20, 12000, 3000 },
        { "1/8D at 120 bpm", true, note1_8D, note1_4, 375, 500, false, stereo, 120, 375, 500 },
        { "1/8D at 90 bpm", true, note1_8D, note1_4, 375, 500, false, stereo, 90, 500, 2000.0f / 3.0f },
        { "sync off, the longest free time", false, note1_4, note1_4, 4000, 500, false, stereo, 120, 4000, 500 },
        { "sync off, two free times", false, note1_4, note1_4, 95, 110, false, stereo, 120, 95, 110 },
        { "sync off ignores the tempo", false, note1_4, note1_4, 95, 110, false, stereo, 10, 95, 110 },
        { "link, free", false, note1_4, note1_4, 95, 110, true, stereo, 120, 95, 95 },
        { "Ping-Pong, free", false, note1_4, note1_4, 95, 110, false, pingPong, 120, 95, 95 },
        { "Mono, free", false, note1_4, note1_4, 95, 110, false, mono, 120, 95, 95 },
        { "link, synced", true, note1_8D, note2_1, 375, 500, true, stereo, 120, 375, 375 },
        { "Ping-Pong, synced", true, note1_8D, note2_1, 375, 500, false, pingPong, 120, 375, 375 },
        { "Mono, synced", true, note1_2, note1_4, 375, 500, false, mono, 120, 1000, 1000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        vesk::VeskProcessor p;
        *p.sync = c.sync;
        *p.noteL = c.noteL;
        *p.noteR = c.noteR;
        setPlain (p.timeL, c.timeL);
        setPlain (p.timeR, c.timeR);
        *p.link = c.link;
        *p.mode = c.mode;
        p.hostBpm.store (c.bpm);
        EXPECT_NEAR (p.getDelayTimeMs (0), c.left, 1e-3f);
        EXPECT_NEAR (p.getDelayTimeMs (1), c.right, 1e-3f);
    }
}

// The times are the same with sync at its default and with sync off, so the default free times
// equal the default notes at the 120 bpm fallback.
TEST (DelayTime, DefaultsMatchTheFreeTimesAtTheFallbackTempo)
{
    vesk::VeskProcessor p;
    EXPECT_FLOAT_EQ (p.getDelayTimeMs (0), 375.0f);
    EXPECT_FLOAT_EQ (p.getDelayTimeMs (1), 500.0f);
    *p.sync = false;
    EXPECT_NEAR (p.getDelayTimeMs (0), 375.0f, 1e-3f);
    EXPECT_NEAR (p.getDelayTimeMs (1), 500.0f, 1e-3f);
}

TEST (DelayTime, TailLength)
{
    constexpr double infinite = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        float feedback, timeL, timeR;
        int mode;
        bool freeze;
        double tail;
    };
    // The expected tails show four rules: the longer side sets the spacing, Ping-Pong doubles that
    // spacing and Mono does not, 600 s is the cap, and the tail is infinite with feedback of 99.9%
    // or more or with freeze on.
    const Case cases[] = {
        { "40% at 500/500 ms", 40, 500, 500, stereo, false, 6.25 },
        { "no feedback", 0, 500, 500, stereo, false, 0.75 },
        { "the longer side counts", 40, 250, 500, stereo, false, 6.25 },
        { "Ping-Pong doubles the spacing", 40, 500, 500, pingPong, false, 12.25 },
        { "Mono does not", 40, 500, 500, mono, false, 6.25 },
        { "99.8% at 130 ms", 99.8f, 130, 130, stereo, false, 598.51 },
        { "99.8% at 131 ms is capped", 99.8f, 131, 131, stereo, false, 600.0 },
        { "99.9% never ends", 99.9f, 500, 500, stereo, false, infinite },
        { "120% never ends", 120, 500, 500, stereo, false, infinite },
        { "freeze never ends", 0, 500, 500, stereo, true, infinite },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        vesk::VeskProcessor p;
        *p.sync = false;
        setPlain (p.feedback, c.feedback);
        setPlain (p.timeL, c.timeL);
        setPlain (p.timeR, c.timeR);
        *p.mode = c.mode;
        *p.freeze = c.freeze;
        const double tail = p.getTailLengthSeconds();
        // An infinite tail is checked for equality because EXPECT_NEAR on infinities computes inf
        // - inf, which is NaN.
        if (std::isinf (c.tail))
            EXPECT_EQ (tail, infinite);
        else
            EXPECT_NEAR (tail, c.tail, 1e-3);
    }
}

// The tempo arrives through real blocks; a tempo that is not a usable number
// must leave the last good one in place.
TEST (DelayTime, HostTempoIsTakenOnlyWhenUsable)
{
    vesk::VeskProcessor p;
    ManualClock clock;
    FakePlayHead head;
    // The clock and play head are attached before prepareToPlay, so the first block already sees
    // them.
    p.setClock (clock);
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 256);

    // Feeds one stereo sine block, then moves the play head on by the block length and the clock
    // by 6. It returns false if any output sample is not finite.
    auto runBlock = [&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, 0.5f * std::sin (0.05f * (float) (i + ch)));
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        head.position += buffer.getNumSamples();
        clock.time += 6;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    return false;
        return true;
    };

    // Nothing reported yet: the fallback tempo.
    EXPECT_TRUE (runBlock());
    // No tempo has been reported, so the stored tempo is the 120 bpm fallback.
    EXPECT_EQ (p.hostBpm.load(), 120.0);
    EXPECT_FLOAT_EQ (p.getDelayTimeMs (0), 375.0f);

    head.bpm = 90.0;
    EXPECT_TRUE (runBlock());
    EXPECT_EQ (p.hostBpm.load(), 90.0);
    EXPECT_FLOAT_EQ (p.getDelayTimeMs (0), 500.0f);
    // 1/4 at 90 bpm is 60000 / 90 = 666.67 ms.
    EXPECT_NEAR (p.getDelayTimeMs (1), 2000.0f / 3.0f, 1e-3f);

    // NaN, zero, negative and infinite tempos must each leave 90 in place.
    const double unusable[] = { std::numeric_limits<double>::quiet_NaN(), 0.0, -120.0,
                                std::numeric_limits<double>::infinity() };
    for (const double bpm : unusable)
    {
        SCOPED_TRACE (bpm);
        head.bpm = bpm;
        EXPECT_TRUE (runBlock());
        EXPECT_EQ (p.hostBpm.load(), 90.0);
        EXPECT_FLOAT_EQ (p.getDelayTimeMs (0), 500.0f);
        EXPECT_TRUE (std::isfinite (p.getTailLengthSeconds()));
    }

    // A host that stops reporting, a reset or a new preparation keeps the last tempo.
    head.bpm = {};
    EXPECT_TRUE (runBlock());
    p.reset();
    EXPECT_TRUE (runBlock());
    p.prepareToPlay (44100.0, 256);
    EXPECT_TRUE (runBlock());
    EXPECT_EQ (p.hostBpm.load(), 90.0);
    // The stored tempo survives, while the sample rate follows the new preparation.
    EXPECT_EQ (p.sampleRate, 44100.0);

    head.bpm = 150.0;
    EXPECT_TRUE (runBlock());
    // 1/8D at 150 bpm is 400 x 0.75 = 300 ms.
    EXPECT_FLOAT_EQ (p.getDelayTimeMs (0), 300.0f);
}
