/*
 * Checks the delay engine of the product processor end to end: routing of repeats by mode,
 * tempo-synced times, diffusion, freeze, mix and output gain, the limit on runaway feedback,
 * finite output, tail length, smooth parameter changes, the return from bypass and a mono
 * sidechain. transparent gives a baseline with no feedback, colour or ducking and full wet, which
 * each test edits. Engine applies settings as plain values before preparing, then runs stereo
 * input in blocks of the prepared size while advancing a fake play head. The remaining helpers
 * build impulses and sines and find steps and peaks in the output.
 */
#include "product/engine/ParameterIds.h"
#include "product/engine/VeskProcessor.h"
#include "support/TestProcessors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
using Settings = std::map<juce::String, float>;

// Feedback 0, no colour, full wet, free time of 1000 samples at 48 kHz.
Settings transparent (double rate = 48000.0, double samples = 1000.0)
{
    // Converts the delay in samples to the milliseconds the time parameters take: 1000 samples at
    // 48 kHz is about 20.83 ms.
    const float ms = (float) (samples * 1000.0 / rate);
    return { { vesk::ids::feedback, 0.0f }, { vesk::ids::drive, 0.0f },     { vesk::ids::diffusion, 0.0f },
             { vesk::ids::modDepth, 0.0f }, { vesk::ids::lowCut, 20.0f },   { vesk::ids::highCut, 20000.0f },
             { vesk::ids::width, 100.0f },  { vesk::ids::mix, 100.0f },     { vesk::ids::output, 0.0f },
             { vesk::ids::mode, 0.0f },     { vesk::ids::sync, 0.0f },      { vesk::ids::timeL, ms },
             { vesk::ids::timeR, ms },      { vesk::ids::ducking, 0.0f },   { vesk::ids::freeze, 0.0f } };
}

struct Engine
{
    // Settings are applied and the play head attached before prepareToPlay.
    explicit Engine (const Settings& settings, double rate = 48000.0, int block = 512) : sampleRate (rate), blockSize (block)
    {
        set (settings);
        p.setPlayHead (&head);
        p.prepareToPlay (rate, block);
    }

    void set (const Settings& settings)
    {
        for (const auto& [id, value] : settings)
            set (id, value);
    }

    void set (const juce::String& id, float plain)
    {
        // Values are plain parameter units; convertTo0to1 maps them to the normalized value
        // setValueNotifyingHost takes, and an unknown id fails the test here.
        auto* param = p.apvts.getParameter (id);
        ASSERT_NE (param, nullptr) << id;
        param->setValueNotifyingHost (param->convertTo0to1 (plain));
    }

    // Runs a stereo signal through in blocks and returns the output.
    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input)
    {
        juce::AudioBuffer<float> out (input);
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        // The last block may be shorter than blockSize; setSize keeps the allocation, and the play
        // head advances by the samples actually run.
        for (int start = 0; start < input.getNumSamples(); start += blockSize)
        {
            const int n = std::min (blockSize, input.getNumSamples() - start);
            block.setSize (2, n, false, false, true);
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, input, c, start, n);
            p.processBlock (block, midi);
            head.position += n;
            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, start, block, c, 0, n);
        }
        return out;
    }

    // Runs zeros through the engine, used to let repeats ring on or to let time pass.
    juce::AudioBuffer<float> silence (int samples)
    {
        juce::AudioBuffer<float> b (2, samples);
        b.clear();
        return run (b);
    }

    double sampleRate;
    int blockSize;
    testing_support::FakePlayHead head;
    vesk::VeskProcessor p;
};

// A single sample at index 0 with the given levels, by default on the left only.
juce::AudioBuffer<float> impulse (int samples, float left = 0.5f, float right = 0.0f)
{
    juce::AudioBuffer<float> b (2, samples);
    b.clear();
    b.setSample (0, 0, left);
    b.setSample (1, 0, right);
    return b;
}

juce::AudioBuffer<float> sine (int samples, double frequency, double rate, float amplitude = 0.5f)
{
    juce::AudioBuffer<float> b (2, samples);
    for (int i = 0; i < samples; ++i)
    {
        const float v = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate);
        b.setSample (0, i, v);
        b.setSample (1, i, v);
    }
    return b;
}

// Largest absolute difference between neighbouring samples in [from, to); starting at 1 keeps i -
// 1 in range.
float largestStep (const juce::AudioBuffer<float>& b, int channel, int from, int to)
{
    float step = 0.0f;
    for (int i = std::max (1, from); i < to; ++i)
        step = std::max (step, std::abs (b.getSample (channel, i) - b.getSample (channel, i - 1)));
    return step;
}

// Index of the largest absolute sample; the strict comparison keeps the earliest of equal peaks,
// and a silent buffer gives 0.
int strongestSample (const juce::AudioBuffer<float>& b, int channel)
{
    int at = 0;
    for (int i = 0; i < b.getNumSamples(); ++i)
        if (std::abs (b.getSample (channel, i)) > std::abs (b.getSample (channel, at)))
            at = i;
    return at;
}
} // namespace

TEST (DelayEngine, RepeatsOfAnImpulseByRouting)
{
    struct Expect
    {
        int channel, at;
        float level;
    };
    struct Case
    {
        const char* what;
        float mode, feedback;
        std::vector<Expect> repeats;
        // For example 1 * 100000 + 1000 names channel 1 at sample 1000, decoded below by / and %.
        std::vector<int> silentAt; // channel * 100000 + sample: the other side stays quiet
    };
    // The impulse is 0.5 on the left only and the delay is 1000 samples, so repeats fall on
    // multiples of 1000 and each 50% feedback roughly halves the next; ping-pong starts at 0.25
    // and alternates sides, and mono puts equal repeats on both.
    const Case cases[] = {
        { "stereo, no feedback", 0, 0, { { 0, 1000, 0.5f } }, { 1 * 100000 + 1000 } },
        { "stereo, feedback 50%", 0, 50,
          { { 0, 1000, 0.5f }, { 0, 2000, 0.2499f }, { 0, 3000, 0.1248f }, { 0, 4000, 0.0623f } },
          { 1 * 100000 + 1000, 1 * 100000 + 2000 } },
        { "ping-pong, feedback 50%", 1, 50, { { 0, 1000, 0.25f }, { 1, 2000, 0.125f }, { 0, 3000, 0.0625f } },
          { 1 * 100000 + 1000, 0 * 100000 + 2000, 1 * 100000 + 3000 } },
        { "mono, feedback 50%", 2, 50,
          { { 0, 1000, 0.25f }, { 1, 1000, 0.25f }, { 0, 2000, 0.125f }, { 1, 2000, 0.125f }, { 0, 3000, 0.0625f }, { 1, 3000, 0.0625f } },
          {} },
    };
    for (const auto& c : cases)
    {
        auto settings = transparent();
        settings[vesk::ids::mode] = c.mode;
        settings[vesk::ids::feedback] = c.feedback;
        Engine e (settings);
        const auto out = e.run (impulse (4600));
        for (const auto& r : c.repeats)
            EXPECT_NEAR (out.getSample (r.channel, r.at), r.level, c.feedback == 0 ? 1.0e-6f : 1.0e-4f)
                << c.what << ": channel " << r.channel << " at " << r.at;
        for (int code : c.silentAt)
            EXPECT_LT (std::abs (out.getSample (code / 100000, code % 100000)), 1.0e-4f)
                << c.what << ": channel " << code / 100000 << " at " << code % 100000;
        // Without feedback the right channel stays silent throughout.
        if (c.feedback == 0)
        {
            EXPECT_LT (out.getMagnitude (1, 0, out.getNumSamples()), 1.0e-6f) << c.what;
        }
    }
}

TEST (DelayEngine, SyncedTimesFollowTheHostTempoAtEveryRate)
{
    struct Case
    {
        int note;
        double bpm;
        double samplesAt48k;
    };
    // samplesAt48k is the expected delay at 48 kHz for the note index and tempo; it is scaled to
    // each rate, so 18000 at 44.1 kHz gives round(16537.5) = 16538.
    const Case cases[] = { { 10, 120.0, 18000.0 }, { 11, 120.0, 24000.0 }, { 11, 90.0, 32000.0 }, { 17, 60.0, 192000.0 } };
    for (double rate : { 48000.0, 44100.0, 96000.0, 192000.0 })
    {
        for (const auto& c : cases)
        {
            // Only the 192000-sample case is skipped, and only above 48 kHz.
            if (rate > 48000.0 && c.samplesAt48k > 100000.0)
                continue; // the longest case is covered at the lower rates
            auto settings = transparent (rate);
            settings[vesk::ids::sync] = 1.0f;
            settings[vesk::ids::noteL] = (float) c.note;
            Engine e (settings, rate, 4096);
            e.head.bpm = c.bpm;
            const int expected = (int) std::round (c.samplesAt48k * rate / 48000.0);
            const auto out = e.run (impulse (expected + 200));
            // The peak may fall one sample either side because the synced time need not be a whole
            // number of samples.
            EXPECT_NEAR (strongestSample (out, 0), expected, 1) << "note " << c.note << " at " << c.bpm << " bpm, " << rate;
            // A fractional delay spreads the impulse over neighbouring samples.
            EXPECT_GT (out.getSample (0, strongestSample (out, 0)), 0.25f);
        }
    }
}

TEST (DelayEngine, DiffusionKeepsTheRepeatOnTime)
{
    // A delay of 2000 samples with diffusion at 50%; the repeat must still peak exactly at 2000.
    auto settings = transparent (48000.0, 2000.0);
    settings[vesk::ids::diffusion] = 50.0f;
    Engine e (settings);
    const auto out = e.run (impulse (4000));
    EXPECT_EQ (strongestSample (out, 0), 2000);
    EXPECT_NEAR (out.getSample (0, 2000), 0.2965f, 1.0e-3f);
    // The allpass chain answers at once with (-g)^4 of its input; below that
    // only the interpolation of a time a hair off 2000 samples can leak.
    int firstArrival = -1;
    for (int i = 1; i < out.getNumSamples() && firstArrival < 0; ++i)
        if (std::abs (out.getSample (0, i)) > 1.0e-4f)
            firstArrival = i;
    EXPECT_EQ (firstArrival, 693);
}

TEST (DelayEngine, FreezeHoldsTheLoopAndShutsTheInputOut)
{
    auto settings = transparent();
    settings[vesk::ids::timeL] = settings[vesk::ids::timeR] = 500.0f;
    settings[vesk::ids::feedback] = 50.0f;
    Engine e (settings);
    // Half a second of 300 Hz fills the loop before freezing.
    e.run (sine (24000, 300.0, 48000.0));
    e.set (vesk::ids::freeze, 1.0f);
    const auto held = e.run (sine (48000 * 4, 1234.0, 48000.0, 0.9f)); // new input must not enter
    // Periodic with the captured whole-sample delay once settled.
    // The frozen read sits 32 samples short of the delay, which the loop's own
    // path makes up: the content comes round every 24000 samples.
    const int period = 24000;
    float worst = 0.0f;
    // The check starts 4800 samples after two seconds of freeze and compares each sample with the
    // one a period later.
    for (int i = 48000 * 2 + 4800; i + period < held.getNumSamples(); ++i)
        worst = std::max (worst, std::abs (held.getSample (0, i + period) - held.getSample (0, i)));
    EXPECT_LT (worst, 1.0e-6f);
    // The fourth second still carries signal, so the hold has not simply decayed to silence.
    EXPECT_GT (held.getMagnitude (0, 48000 * 3, 48000), 0.01f);
}

TEST (DelayEngine, MixAndOutputGain)
{
    auto settings = transparent();
    settings[vesk::ids::mix] = 0.0f;
    settings[vesk::ids::feedback] = 60.0f;
    Engine dryOnly (settings);
    const auto input = sine (6000, 440.0, 48000.0);
    const auto out = dryOnly.run (input);
    // With mix at 0 the output is the input bit for bit, even with feedback at 60%.
    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_EQ (out.getSample (0, i), input.getSample (0, i)) << i;

    settings[vesk::ids::output] = -24.0f;
    Engine quiet (settings);
    juce::AudioBuffer<float> ones (2, 512);
    for (int i = 0; i < 512; ++i)
        ones.setSample (0, i, 1.0f), ones.setSample (1, i, 1.0f);
    const auto scaled = quiet.run (ones);
    // -24 dB is 10^(-24/20) ≈ 0.0630957, and it must hold from the first sample of the first block
    // to the last.
    EXPECT_NEAR (scaled.getSample (0, 0), 0.0630957f, 1.0e-6f);
    EXPECT_NEAR (scaled.getSample (1, 511), 0.0630957f, 1.0e-6f);
}

TEST (DelayEngine, RunawayFeedbackStaysBounded)
{
    auto settings = transparent();
    // Feedback above 100% with full drive makes the loop grow until it is limited.
    settings[vesk::ids::feedback] = 120.0f;
    settings[vesk::ids::drive] = 100.0f;
    Engine e (settings);
    juce::AudioBuffer<float> burst (2, 48000 * 2);
    burst.clear();
    for (int i = 0; i < 480; ++i)
        burst.setSample (0, i, 1.0f), burst.setSample (1, i, 1.0f);
    const auto out = e.run (burst);
    // The output stays within ±1 while the delay line content grows past 1 but stays under 8.
    EXPECT_LE (out.getMagnitude (0, out.getNumSamples()), 1.0f);
    for (int side = 0; side < 2; ++side)
    {
        const auto& line = e.p.getDelayLine (side);
        float largest = 0.0f;
        for (float v : line.buffer)
            largest = std::max (largest, std::abs (v));
        EXPECT_LT (largest, 8.0f);
        EXPECT_GT (largest, 1.0f); // it did run away, into the limiter
    }
}

TEST (DelayEngine, OutputIsFiniteForExtremeSettingsAndInput)
{
    juce::Random random (99);
    for (int round = 0; round < 6; ++round)
    {
        vesk::VeskProcessor p;
        for (auto* param : p.getParameters())
            param->setValueNotifyingHost (round % 2 == 0 ? random.nextFloat() : (round % 4 == 1 ? 1.0f : 0.0f));
        p.prepareToPlay (44100.0, 256);
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> b (2, 256);
        for (int block = 0; block < 40; ++block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                {
                    // The index shifts with channel and block, so every sample position sees
                    // +1e30, -1e30, NaN, infinity and random audio in turn.
                    const int k = (i + block + c) % 5;
                    b.setSample (c, i, k == 0 ? 1.0e30f : k == 1 ? -1.0e30f : k == 2 ? std::numeric_limits<float>::quiet_NaN()
                                                                          : k == 3 ? std::numeric_limits<float>::infinity()
                                                                                   : random.nextFloat() * 2.0f - 1.0f);
                }
            p.processBlock (b, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    ASSERT_TRUE (std::isfinite (b.getSample (c, i))) << "round " << round << " block " << block;
        }
    }
}

TEST (DelayEngine, TailLengthCoversTheAudibleTail)
{
    auto settings = transparent();
    settings[vesk::ids::feedback] = 40.0f;
    settings[vesk::ids::timeL] = settings[vesk::ids::timeR] = 500.0f;
    Engine e (settings, 48000.0, 4096);
    const double tail = e.p.getTailLengthSeconds();
    EXPECT_NEAR (tail, 6.25, 1.0e-4);
    // The impulse is followed by the tail plus one second, so the part after the tail can be
    // measured.
    const auto out = e.run (impulse ((int) (48000 * (tail + 1.0))));
    const float firstRepeat = std::abs (out.getSample (0, 24000));
    ASSERT_GT (firstRepeat, 0.4f);
    // Everything after the reported tail must be 80 dB below the first repeat at sample 24000, 500
    // ms.
    const float after = out.getMagnitude (0, (int) (tail * 48000), out.getNumSamples() - (int) (tail * 48000));
    EXPECT_LT (after, firstRepeat * 1.0e-4f);
}

TEST (DelayEngine, TransitionsDoNotClick)
{
    struct Case
    {
        const char* what;
        juce::String id;
        float to;
    };
    const Case cases[] = { { "Stereo to Ping-Pong", vesk::ids::mode, 1.0f },
                           { "diffusion 0 to 50%", vesk::ids::diffusion, 50.0f },
                           { "high cut 20 kHz to 2 kHz", vesk::ids::highCut, 2000.0f },
                           { "time 375 to 500 ms", vesk::ids::timeL, 500.0f } };
    for (const auto& c : cases)
    {
        auto settings = transparent();
        // All cases start from 375 ms and 30% feedback, so repeats are sounding when the change
        // lands.
        settings[vesk::ids::timeL] = settings[vesk::ids::timeR] = 375.0f;
        settings[vesk::ids::feedback] = 30.0f;
        Engine e (settings);
        // 220.25 Hz puts the change on a crest of the sine, where a hard
        // switch would step the most.
        const auto input = sine (48000 + 24000, 220.25, 48000.0);
        juce::AudioBuffer<float> before (2, 48000), after (2, 24000);
        for (int ch = 0; ch < 2; ++ch)
        {
            before.copyFrom (ch, 0, input, ch, 0, 48000);
            after.copyFrom (ch, 0, input, ch, 48000, 24000);
        }
        const auto steady = e.run (before);
        // The input's own largest step, about 0.5 × 2π × 220.25 / 48000 ≈ 0.0144, is the
        // yardstick; after the change no step may exceed 1.5 times it on either channel.
        const float own = largestStep (input, 0, 0, 4800);
        e.set (c.id, c.to);
        after = e.run (after);
        EXPECT_LT (largestStep (after, 0, 0, after.getNumSamples()), own * 1.5f) << c.what;
        EXPECT_LT (largestStep (after, 1, 0, after.getNumSamples()), own * 1.5f) << c.what;
        juce::ignoreUnused (steady);
    }
}

TEST (DelayEngine, ReturnFromBypassClearsRepeatsUnlessFrozen)
{
    for (bool frozen : { false, true })
    {
        auto settings = transparent();
        // Feedback at 90% keeps old repeats going into the bypass, so whether the return clears
        // them is visible.
        settings[vesk::ids::feedback] = 90.0f;
        Engine e (settings);
        e.run (sine (4800, 440.0, 48000.0));
        if (frozen)
        {
            e.set (vesk::ids::freeze, 1.0f);
            // When frozen, 9600 samples of silence run first with the loop held.
            e.silence (9600);
        }
        e.set ("bypass", 1.0f);
        e.silence (4800);
        e.set ("bypass", 0.0f);
        if (frozen)
        {
            // A frozen loop survives the bypass and still sounds after the return.
            EXPECT_GT (e.silence (4096).getMagnitude (0, 0, 4096), 0.05f);
            continue;
        }
        // Feedback off so each click gives one repeat, 1000 samples later.
        e.set (vesk::ids::feedback, 0.0f);
        // Impulses right after the return: the input fades into the loop over
        // 10 ms, while the framework crossfades from dry to processed over 30 ms.
        juce::AudioBuffer<float> clicks (2, 2048);
        clicks.clear();
        for (int k : { 0, 240, 480, 720 })
            clicks.setSample (0, k, 0.5f);
        const auto out = e.run (clicks);
        // Before the first repeat at 1000 only positions at multiples of 240, which cover the
        // clicks, may sound; anything else would be an old repeat.
        for (int i = 1; i < 1000; ++i)
        {
            if (i % 240 != 0)
            {
                ASSERT_LT (std::abs (out.getSample (0, i)), 1.0e-6f) << "an old repeat at " << i;
            }
        }
        // Expected repeat: the input fade k/480 times the crossfade to processed, which has
        // reached (1000 + k + 1)/1440 when the repeat arrives; for k = 240 that is 0.5 × 0.5 ×
        // 1241/1440 ≈ 0.215.
        const auto expected = [] (int k)
        {
            const float fade = std::min (1.0f, (float) k / 480.0f);
            const float processed = std::min (1.0f, (float) (1000 + k + 1) / 1440.0f);
            return 0.5f * fade * processed;
        };
        for (int k : { 0, 240, 480, 720 })
            EXPECT_NEAR (out.getSample (0, 1000 + k), expected (k), 0.01f) << k;
    }
}

TEST (DelayEngine, AMonoSidechainKeysTheDuckingLikeAStereoOne)
{
    using Set = juce::AudioChannelSet;
    // Runs the same burst and key through a processor whose sidechain has the given layout,
    // returning the two main outputs.
    const auto runWith = [] (const Set& sidechainSet)
    {
        vesk::VeskProcessor p;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (Set::mono());
        layout.inputBuses.add (sidechainSet);
        layout.outputBuses.add (Set::stereo());
        EXPECT_TRUE (p.setBusesLayout (layout));
        for (const auto& [id, value] : std::map<juce::String, float> { { vesk::ids::ducking, 100.0f },
                                                                       { vesk::ids::externalSc, 1.0f },
                                                                       { vesk::ids::mix, 100.0f } })
        {
            auto* param = p.apvts.getParameter (id);
            param->setValueNotifyingHost (param->convertTo0to1 (value));
        }
        p.prepareToPlay (48000.0, 256);
        const int channels = 1 + sidechainSet.size();
        // 188 blocks of 256 samples, 48128 in all.
        juce::AudioBuffer<float> b (channels, 256), out (2, 256 * 188);
        juce::MidiBuffer midi;
        for (int start = 0; start < out.getNumSamples(); start += 256)
        {
            for (int i = 0; i < 256; ++i)
            {
                const int t = start + i;
                b.setSample (0, i, t < 2400 ? 0.5f : 0.0f); // a burst, then its repeats
                // The key is a sine for 4800 samples, silence for the next 4800, and so on,
                // written the same to every sidechain channel.
                const float key = (t / 4800) % 2 == 0 ? 0.8f * std::sin ((float) t * 0.05f) : 0.0f;
                for (int c = 1; c < channels; ++c)
                    b.setSample (c, i, key);
            }
            p.processBlock (b, midi);
            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, start, b, c, 0, 256);
        }
        return out;
    };
    const auto stereoKeyed = runWith (Set::stereo());
    const auto monoKeyed = runWith (Set::mono());
    // The stereo run must produce output, so the equality below is not between two silent buffers.
    ASSERT_GT (stereoKeyed.getMagnitude (0, 0, stereoKeyed.getNumSamples()), 0.01f);
    // A mono key must give the same output, sample for sample, as a stereo key carrying the same
    // signal on both channels.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < stereoKeyed.getNumSamples(); ++i)
            ASSERT_EQ (monoKeyed.getSample (c, i), stereoKeyed.getSample (c, i)) << c << " " << i;
}
