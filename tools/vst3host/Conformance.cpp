/*
 * Runs a plug-in bundle through every combination of sample rate, block-size pattern and host
 * scenario, and reports each run whose output goes wrong. runConformance opens one HostSession per
 * rate and saves its default state. For each pattern and scenario it restores those defaults,
 * resets the transport, prepares the session and hands a fresh Runner to the scenario function.
 * Scenarios drive the plug-in only through Runner::block, which feeds input, processes the block,
 * checks the main outputs and keeps the first failure in Runner::error. The Runner's counters are
 * summed into a ConformanceResult, which conformanceCommand prints.
 */
#include "Conformance.h"

#include "HostSession.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace hostkit
{
namespace
{
// Each rate opens its own session; with the five block patterns and six scenarios below this gives
// 150 runs in all.
const double sampleRates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };

struct BlockPattern
{
    const char* name;
    // Sizes the Runner's buffer and is the block size passed to prepare, so no block may be
    // larger.
    int maxBlock;
    // When set, Runner::nextSize draws sizes up to maxBlock instead of always returning it.
    bool varying;
};

const BlockPattern blockPatterns[] = {
    { "1", 1, false },
    { "64", 64, false },
    { "512", 512, false },
    { "4096", 4096, false },
    { "varying 1..4096", 4096, true },
};

// What counts as silence once the reported tail has passed: -140 dBFS.
constexpr float silenceLevel = 1.0e-7f;

// NaN and the infinities are named explicitly; any other value is written with nine decimal
// places.
juce::String describeSample (float v)
{
    if (std::isnan (v)) return "NaN";
    if (std::isinf (v)) return v > 0 ? "+Inf" : "-Inf";
    return juce::String (v, 9);
}

// One run: a fresh preparation of the session at one rate and block pattern,
// blocks of the pattern's sizes, every output sample checked.
class Runner
{
public:
    // channels is at least 1 and covers the larger of all input and output channels, so storage
    // fits every bus, while only the main-bus channels are filled and checked. The parameter named
    // Bypass is left out of the automatable list, so random automation never touches it.
    Runner (HostSession& s, const BlockPattern& p, double rate, juce::int64 seed)
        : session (s), pattern (p), sampleRate (rate), random (seed)
    {
        auto& plugin = session.plugin();
        channels = juce::jmax (1, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
        mainIn = plugin.getMainBusNumInputChannels();
        mainOut = plugin.getMainBusNumOutputChannels();
        storage.setSize (channels, pattern.maxBlock);
        bypass = session.parameterNamed ("Bypass");
        for (auto* param : plugin.getParameters())
            if (param != bypass)
                automatable.push_back (param);
    }

    // Fixed patterns return maxBlock every time. Varying ones first return the seven opening
    // sizes, clamped to maxBlock, then draw: a quarter of blocks from 1..16, a quarter from 1..256
    // and half from 1..maxBlock.
    int nextSize()
    {
        if (! pattern.varying)
            return pattern.maxBlock;
        // The extremes first, then a mixture weighted toward short blocks.
        static const int opening[] = { 1, 4096, 2, 4095, 1, 1, 4096 };
        if (openingIndex < (int) std::size (opening))
            return juce::jmin (pattern.maxBlock, opening[openingIndex++]);
        switch (random.nextInt (4))
        {
            case 0: return 1 + random.nextInt (16);
            case 1: return 1 + random.nextInt (256);
            default: return 1 + random.nextInt (pattern.maxBlock);
        }
    }

    // One block: fill writes the main input (channel, sample index within the
    // run, returns the sample); the output is checked sample by sample.
    template <typename Fill>
    bool block (int n, Fill&& fill)
    {
        // The view borrows storage's channel pointers for n samples, so nothing is allocated per
        // block; n must not exceed maxBlock. Clearing also silences aux inputs and output-only
        // channels before the main inputs are filled.
        juce::AudioBuffer<float> view (storage.getArrayOfWritePointers(), channels, n);
        view.clear();
        for (int c = 0; c < mainIn; ++c)
            for (int i = 0; i < n; ++i)
                view.setSample (c, i, fill (c, position + i));
        session.processBlock (view);
        // The outer loop stops at the first failure; each break only leaves the current channel.
        for (int c = 0; c < mainOut && error.isEmpty(); ++c)
        {
            const float* d = view.getReadPointer (c);
            for (int i = 0; i < n; ++i)
            {
                // Subnormal output counts as a failure, just like NaN and infinity.
                const int kind = std::fpclassify (d[i]);
                if (kind == FP_NAN || kind == FP_INFINITE || kind == FP_SUBNORMAL)
                {
                    fail ("output sample " + juce::String (position + i) + " of channel " + juce::String (c) + " is "
                          + (kind == FP_SUBNORMAL ? "subnormal (" + describeSample (d[i]) + ")" : describeSample (d[i])));
                    break;
                }
                // checkSilenceFrom is an absolute sample position within the run; -1 turns the
                // silence check off.
                if (checkSilenceFrom >= 0 && position + i >= checkSilenceFrom && std::abs (d[i]) > silenceLevel)
                {
                    fail ("output sample " + juce::String (position + i) + " of channel " + juce::String (c) + " is "
                          + describeSample (d[i]) + " with silence in, after the reported tail");
                    break;
                }
            }
        }
        // position counts across blocks, so fill and the failure messages see run-wide sample
        // indices.
        ++blocks;
        samples += n;
        position += n;
        return error.isEmpty();
    }

    // Uniform noise in [-0.35, 0.35).
    float noise() { return (random.nextFloat() - 0.5f) * 0.7f; }

    // Picks count parameters at random, possibly the same one twice, and gives each a random
    // normalised value. Does nothing when there is nothing to automate.
    void automate (int count)
    {
        for (int k = 0; k < count && ! automatable.empty(); ++k)
            automatable[(size_t) random.nextInt ((int) automatable.size())]->setValueNotifyingHost (random.nextFloat());
    }

    // Keeps only the first failure; scenarios stop once error is set.
    void fail (const juce::String& what)
    {
        if (error.isEmpty())
            error = what;
    }

    // Samples in a duration at this rate, rounded up and at least 1: 0.001 s at 44100 Hz is 44.1,
    // so 45.
    juce::int64 total (double seconds) const { return juce::jmax ((juce::int64) 1, (juce::int64) std::ceil (seconds * sampleRate)); }

    HostSession& session;
    const BlockPattern& pattern;
    const double sampleRate;
    juce::Random random;
    juce::AudioProcessorParameter* bypass = nullptr;
    std::vector<juce::AudioProcessorParameter*> automatable;
    // Summed into the result by runConformance; position is also the run-wide index of the next
    // input sample.
    juce::int64 blocks = 0, samples = 0, position = 0, stateSaves = 0, preparations = 0;
    juce::int64 checkSilenceFrom = -1;
    juce::String error;

private:
    juce::AudioBuffer<float> storage;
    int channels = 2, mainIn = 2, mainOut = 2, openingIndex = 0;
};

struct Scenario
{
    const char* name;
    void (*run) (Runner&, double seconds);
};

// Plays with tempo reported, moves the tempo to a random value in 30..300 BPM every 50 ms of
// audio, and moves three random parameters before each block.
void automationEveryBlock (Runner& r, double seconds)
{
    r.session.transport.playing = true;
    r.session.transport.reportsTempo = true;
    const auto end = r.total (seconds);
    juce::int64 nextTempo = 0;
    while (r.position < end)
    {
        if (r.position >= nextTempo)
        {
            r.session.transport.bpm = 30.0 + r.random.nextDouble() * 270.0;
            nextTempo = r.position + r.total (0.05);
        }
        r.automate (3);
        if (! r.block (r.nextSize(), [&] (int, juce::int64) { return r.noise(); }))
            return;
    }
}

// Fails at once when the plug-in has no Bypass parameter. Otherwise flips it at intervals of 1 to
// 46 ms, drawn anew at each toggle, and switches it off at the end.
void bypassToggles (Runner& r, double seconds)
{
    if (r.bypass == nullptr)
    {
        r.fail ("no parameter named \"Bypass\"");
        return;
    }
    const auto end = r.total (seconds);
    juce::int64 nextToggle = 0;
    bool on = false;
    while (r.position < end)
    {
        // Sometimes mid-ramp, sometimes after it has finished (30 ms).
        if (r.position >= nextToggle)
        {
            on = ! on;
            r.bypass->setValueNotifyingHost (on ? 1.0f : 0.0f);
            nextToggle = r.position + r.total (0.001 + r.random.nextDouble() * 0.045);
        }
        if (! r.block (r.nextSize(), [&] (int, juce::int64) { return r.noise(); }))
            return;
    }
    r.bypass->setValueNotifyingHost (0.0f);
}

// The parameters as the plug-in shows them: a stepped parameter by its text
// (the host keeps the raw value it sent, the plug-in the step it means), a
// continuous one by its value.
struct ShownValue
{
    juce::String text;
    float value;
    bool operator!= (const ShownValue& other) const
    {
        // Text is compared when this side has text; otherwise values are compared with a 1e-5
        // tolerance. valuesOf fills both sides the same way for a given parameter.
        return text.isNotEmpty() ? text != other.text : std::abs (value - other.value) > 1.0e-5f;
    }
};

std::vector<ShownValue> valuesOf (juce::AudioPluginInstance& plugin)
{
    std::vector<ShownValue> values;
    for (auto* p : plugin.getParameters())
        values.push_back ({ p->isDiscrete() || p->isBoolean() ? p->getText (p->getValue(), 64) : juce::String(), p->getValue() });
    return values;
}

// Divides the run into six checkpoints. At each one, a save, an immediate restore and a second
// save must give identical, non-empty bytes. The state saved at checkpoint 2 is restored at
// checkpoint 5, and the values shown then must match the ones recorded at checkpoint 2.
void stateWhileProcessing (Runner& r, double seconds)
{
    const auto end = r.total (seconds);
    const int checkpoints = 6;
    int done = 0;
    juce::MemoryBlock earlier;
    std::vector<ShownValue> earlierValues;
    while (r.position < end)
    {
        r.automate (2);
        if (! r.block (r.nextSize(), [&] (int, juce::int64) { return r.noise(); }))
            return;
        // Checkpoint k falls due once position reaches k/6 of end; with end = 12000, checkpoint 1
        // comes at 2000 and checkpoint 2 at 4000. At most one checkpoint passes per block, so a
        // run of fewer than five blocks never reaches the restore at checkpoint 5.
        if (r.position * checkpoints < end * (done + 1))
            continue;
        ++done;
        // Saved, restored at once, saved again: the same bytes.
        const auto first = r.session.saveState();
        r.session.restoreState (first);
        const auto second = r.session.saveState();
        r.stateSaves += 2;
        if (first.isEmpty())
            r.fail ("the saved state is empty");
        else if (second != first)
            r.fail ("saving again after a restore gives other bytes (" + juce::String ((int) first.getSize()) + " then "
                    + juce::String ((int) second.getSize()) + ")");
        // An earlier state restored in the middle of processing brings back its
        // values. (Its bytes may differ in the last digit of a value on a
        // logarithmic range, which single precision cannot map back exactly;
        // from there on, saves are stable again.)
        if (done == 2)
        {
            earlier = first;
            earlierValues = valuesOf (r.session.plugin());
        }
        if (done == 5 && ! earlier.isEmpty())
        {
            r.session.restoreState (earlier);
            const auto restored = valuesOf (r.session.plugin());
            for (size_t i = 0; i < restored.size() && i < earlierValues.size(); ++i)
                if (restored[i] != earlierValues[i])
                    r.fail ("parameter " + juce::String ((int) i) + " is " + juce::String (restored[i].value, 7)
                            + " after restoring an earlier state that held " + juce::String (earlierValues[i].value, 7));
            const auto once = r.session.saveState();
            r.session.restoreState (once);
            const auto twice = r.session.saveState();
            r.stateSaves += 2;
            if (twice != once)
                r.fail ("after restoring an earlier state, saving, restoring and saving again gives other bytes");
        }
        if (r.error.isNotEmpty())
            return;
    }
}

// Four cycles of prepare, run, reset, run and release, then a final prepare and run: nine slices
// of seconds/8 each. Cycle 2 prepares a second time without a release in between, and cycle 3
// releases twice. runFor ignores block's result and checks error instead.
void prepareResetRelease (Runner& r, double seconds)
{
    auto& plugin = r.session.plugin();
    const auto slice = r.total (seconds / 8.0);
    const auto runFor = [&] (juce::int64 count)
    {
        const auto end = r.position + count;
        while (r.position < end && r.error.isEmpty())
        {
            r.automate (1);
            r.block (r.nextSize(), [&] (int, juce::int64) { return r.noise(); });
        }
    };
    for (int cycle = 0; cycle < 4 && r.error.isEmpty(); ++cycle)
    {
        r.session.prepare (r.sampleRate, r.pattern.maxBlock);
        ++r.preparations;
        if (cycle == 2)
        {
            // Prepared again without a release in between.
            plugin.prepareToPlay (r.sampleRate, r.pattern.maxBlock);
            ++r.preparations;
        }
        runFor (slice);
        plugin.reset();
        runFor (slice);
        plugin.releaseResources();
        if (cycle == 3)
            plugin.releaseResources();
    }
    r.session.prepare (r.sampleRate, r.pattern.maxBlock);
    ++r.preparations;
    runFor (slice);
}

// Sets Feedback and Freeze to 0, plays noise for half the run, then feeds zeros. From the end of
// the noise plus the reported tail and latency, every output sample must stay within silenceLevel.
// A tail that is not finite or is longer than 30 s fails before any audio is played.
void silenceAfterTheTail (Runner& r, double seconds)
{
    // A short tail: no feedback, no freeze.
    r.session.setParameterNormalised ("Feedback", 0.0f);
    r.session.setParameterNormalised ("Freeze", 0.0f);
    const double tail = r.session.plugin().getTailLengthSeconds();
    if (! std::isfinite (tail) || tail > 30.0)
    {
        r.fail ("the reported tail is " + juce::String (tail) + " s with feedback 0");
        return;
    }
    const auto loud = r.total (seconds * 0.5);
    while (r.position < loud)
        if (! r.block (r.nextSize(), [&] (int, juce::int64) { return r.noise(); }))
            return;
    // The last loud sample is at r.position - 1.
    const auto quietFrom = r.position;
    // Example: a tail of 0.5 s at 48000 Hz with 64 samples of latency and noise ending at position
    // 6000 gives 24000 + 64 = 24064, so silence is checked from 30064 on, for at least another
    // 0.05 s.
    const auto tailSamples = (juce::int64) std::ceil (tail * r.sampleRate) + r.session.plugin().getLatencySamples();
    r.checkSilenceFrom = quietFrom + tailSamples;
    const auto end = r.checkSilenceFrom + r.total (juce::jmax (0.05, seconds * 0.5));
    while (r.position < end)
        if (! r.block (r.nextSize(), [] (int, juce::int64) { return 0.0f; }))
            return;
    // Turns the silence check off once the quiet part is done.
    r.checkSilenceFrom = -1;
}

// Moves as many random parameter picks as there are parameters, then feeds huge, NaN, infinite,
// denormal and near-maximum input. The output must still hold no NaN, infinity or subnormal.
void extremeInput (Runner& r, double seconds)
{
    const float specials[] = { 1.0e30f, -1.0e30f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::denorm_min(), 3.0e38f };
    const int kinds = (int) std::size (specials);
    const auto end = r.total (seconds);
    r.automate ((int) r.automatable.size());
    while (r.position < end)
    {
        // Whole blocks of one value, or noise with values of every kind sprinkled in.
        const int kind = r.random.nextInt (kinds + 2);
        bool ok;
        if (kind < kinds)
            ok = r.block (r.nextSize(), [&] (int, juce::int64) { return specials[kind]; });
        else if (kind == kinds)
            ok = r.block (r.nextSize(), [&] (int, juce::int64)
                          { return r.random.nextInt (8) == 0 ? specials[r.random.nextInt (kinds)] : r.noise(); });
        else
            ok = r.block (r.nextSize(), [&] (int, juce::int64) { return r.noise(); });
        if (! ok)
            return;
    }
    // And ordinary audio afterwards.
    const auto after = r.position + r.total (0.05);
    while (r.position < after)
        if (! r.block (r.nextSize(), [&] (int, juce::int64) { return r.noise(); }))
            return;
}

// This order is the order of runs within each pattern, and so the order in which failures are
// listed.
const Scenario scenarios[] = {
    { "random automation every block", automationEveryBlock },
    { "bypass toggles", bypassToggles },
    { "state saved and restored while processing", stateWhileProcessing },
    { "repeated prepare, reset and release", prepareResetRelease },
    { "silence in, silence out after the tail", silenceAfterTheTail },
    { "input of +-1e30, NaN and Inf", extremeInput },
};
} // namespace

ConformanceResult runConformance (const ConformanceOptions& options,
                                  const std::function<void (const juce::String&)>& print)
{
    ConformanceResult result;
    result.rates = (int) std::size (sampleRates);
    result.blockPatterns = (int) std::size (blockPatterns);
    result.scenarios = (int) std::size (scenarios);
    juce::int64 seed = options.seed;

    for (const double rate : sampleRates)
    {
        juce::String error;
        auto session = HostSession::open (options.bundlePath, rate, 512, error);
        if (session == nullptr)
        {
            // A bundle that fails to load at one rate counts every run at that rate as failed, and
            // the loop moves on to the next rate.
            result.failed += result.blockPatterns * result.scenarios;
            result.failures.add (juce::String (rate, 0) + " Hz: could not load the bundle: " + error);
            print ("FAIL " + result.failures.strings.getLast() + "\n");
            continue;
        }
        // Captured once per rate, right after opening, and restored before every run so that no
        // run inherits another run's parameters.
        const auto defaults = session->saveState();

        for (const auto& pattern : blockPatterns)
        {
            for (const auto& scenario : scenarios)
            {
                // Every run starts from the default settings and a fresh preparation.
                session->restoreState (defaults);
                session->transport.playing = false;
                session->transport.reportsTempo = false;
                session->transport.bpm = 120.0;
                session->transport.samplePosition = 0;
                // Prepared with the pattern's maxBlock, the largest size Runner::nextSize can
                // return.
                session->prepare (rate, pattern.maxBlock);

                // Each run gets the next seed, so runs differ from one another, while the same
                // options.seed repeats the same block sizes and automation values.
                Runner runner (*session, pattern, rate, ++seed);
                // Counts the prepare just above.
                runner.preparations = 1;
                scenario.run (runner, options.seconds);

                result.blocks += runner.blocks;
                result.samples += runner.samples;
                result.stateSaves += runner.stateSaves;
                result.preparations += runner.preparations;
                if (runner.error.isEmpty())
                {
                    ++result.passed;
                    continue;
                }
                ++result.failed;
                result.failures.add (juce::String (rate, 0) + " Hz, blocks of " + pattern.name + ", " + scenario.name
                                     + ": " + runner.error);
                print ("FAIL " + result.failures.strings.getLast() + "\n");
            }
        }
    }
    return result;
}

int conformanceCommand (const juce::String& bundlePath, double seconds)
{
    const auto print = [] (const juce::String& text) { std::fputs (text.toRawUTF8(), stdout); std::fflush (stdout); };
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // The seed is fixed at 1, so repeated commands draw the same block sizes, noise and
    // automation.
    const auto r = runConformance ({ normaliseBundlePath (bundlePath), seconds, 1 }, print);
    print ("conformance: " + juce::String (r.rates) + " rates x " + juce::String (r.blockPatterns) + " block patterns x "
           + juce::String (r.scenarios) + " scenarios = " + juce::String (r.passed + r.failed) + " runs; "
           + juce::String (r.blocks) + " blocks, " + juce::String (r.samples) + " samples per channel checked, "
           + juce::String (r.stateSaves) + " state saves, " + juce::String (r.preparations) + " preparations, "
           + juce::String ((juce::Time::getMillisecondCounterHiRes() - start) * 0.001, 1) + " s\n");
    print (juce::String (r.passed) + " passed, " + juce::String (r.failed) + " failed\n");
    // Exit status 1 when any run failed.
    return r.failed == 0 ? 0 : 1;
}
} // namespace hostkit
