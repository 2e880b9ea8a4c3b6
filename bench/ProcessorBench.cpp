// Cost of the whole processor (through processBlock) and of the engine alone,
// steady and during transitions, with the worst block against the median.
#include "product/engine/ParameterIds.h"
#include "product/engine/VeskProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
// Exposes the engine hooks so that they can be timed without the framework.
class EngineUnderTest : public vesk::VeskProcessor
{
public:
    using vesk::VeskProcessor::processDsp;
    using vesk::VeskProcessor::resetDsp;
};

enum class Setting
{
    defaults,
    heavy,
    routingTransitions,
    glideTransitions
};

void setPlain (vesk::VeskProcessor& p, const juce::String& id, float value)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

void applySetting (vesk::VeskProcessor& p, Setting s)
{
    if (s == Setting::heavy)
    {
        setPlain (p, vesk::ids::drive, 100.0f);
        setPlain (p, vesk::ids::diffusion, 100.0f);
        setPlain (p, vesk::ids::modDepth, 100.0f);
        setPlain (p, vesk::ids::ducking, 50.0f);
    }
}

// Keeps a transition running: a routing change or a large time change every
// few blocks.
void stepTransition (vesk::VeskProcessor& p, Setting s, int block, int blockSize, double rate)
{
    const int every = std::max (1, (int) (rate * 0.05) / blockSize);
    if (block % every != 0)
        return;
    const int phase = block / every;
    if (s == Setting::routingTransitions)
        setPlain (p, vesk::ids::mode, (float) (phase % 3));
    else if (s == Setting::glideTransitions)
    {
        setPlain (p, vesk::ids::sync, 0.0f);
        setPlain (p, vesk::ids::timeL, phase % 2 == 0 ? 375.0f : 4000.0f);
        setPlain (p, vesk::ids::timeR, phase % 2 == 0 ? 4000.0f : 500.0f);
    }
}

void runProcessor (benchmark::State& state, bool engineOnly)
{
    const double rate = (double) state.range (0);
    const int blockSize = (int) state.range (1);
    const auto setting = (Setting) state.range (2);

    // The framework flushes denormals around every block; the engine alone needs the same.
    juce::ScopedNoDenormals noDenormals;
    EngineUnderTest p;
    applySetting (p, setting);
    p.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);
    std::vector<double> blockNs;
    blockNs.reserve (1 << 16);
    int block = 0;

    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, (random.nextFloat() - 0.5f) * 0.5f);
        stepTransition (p, setting, block++, blockSize, rate);

        const auto start = std::chrono::steady_clock::now();
        if (engineOnly)
        {
            p.processDsp (buffer, nullptr);
            p.firstBlock = false; // as the framework does after each engine call
        }
        else
            p.processBlock (buffer, midi);
        const auto ns = std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime (ns * 1.0e-9);
        blockNs.push_back (ns);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    if (! blockNs.empty())
    {
        std::sort (blockNs.begin(), blockNs.end());
        const double median = blockNs[blockNs.size() / 2];
        state.counters["ns_per_stereo_sample"] = median / blockSize;
        state.counters["worst_over_median"] = blockNs.back() / median;
        // Tiny blocks take a few microseconds, so one preemption makes the
        // worst; the 99.9th percentile shows the engine's own spread.
        state.counters["p999_over_median"] = blockNs[(blockNs.size() * 999) / 1000] / median;
    }
}

void BM_Processor (benchmark::State& state) { runProcessor (state, false); }
void BM_EngineOnly (benchmark::State& state) { runProcessor (state, true); }

void BM_ResetDsp (benchmark::State& state)
{
    EngineUnderTest p;
    p.prepareToPlay ((double) state.range (0), 512);
    for (auto _ : state)
        p.resetDsp();
}

// BM_Processor on one code path: the widest this machine runs, or (baseline
// set) the baseline one.
void BM_ProcessorPath (benchmark::State& state)
{
    if (state.range (3) == 1)
        vesk::forceCodePath (vesk::CodePath::baseline);
    runProcessor (state, false);
    vesk::stopForcingCodePath();
}

// Reset requests every 100 blocks while playing: each one resets the dry line
// and the engine (twice, since the request is recent) in the block it lands
// in, which must cost about what any other block costs.
void BM_ResetsEvery100Blocks (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    const int blockSize = (int) state.range (1);
    juce::ScopedNoDenormals noDenormals;
    EngineUnderTest p;
    applySetting (p, Setting::heavy);
    p.prepareToPlay (rate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);
    std::vector<double> blockNs, resetBlockNs;
    blockNs.reserve (1 << 18);
    int block = 0;
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, (random.nextFloat() - 0.5f) * 0.5f);
        const bool resets = ++block % 100 == 0;
        if (resets)
            p.reset();
        const auto start = std::chrono::steady_clock::now();
        p.processBlock (buffer, midi);
        const auto ns = std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime (ns * 1.0e-9);
        (resets ? resetBlockNs : blockNs).push_back (ns);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    if (! blockNs.empty() && ! resetBlockNs.empty())
    {
        std::sort (blockNs.begin(), blockNs.end());
        std::sort (resetBlockNs.begin(), resetBlockNs.end());
        const double median = blockNs[blockNs.size() / 2];
        state.counters["median_block_us"] = median * 1.0e-3;
        state.counters["median_reset_block_over_median"] = resetBlockNs[resetBlockNs.size() / 2] / median;
        // The worst is decided by preemptions of a shared machine; the 99th
        // percentile of the reset blocks shows their own cost.
        state.counters["p99_reset_block_over_median"] = resetBlockNs[(resetBlockNs.size() * 99) / 100] / median;
        state.counters["worst_reset_block_over_median"] = resetBlockNs.back() / median;
        state.counters["p999_over_median"] = blockNs[(blockNs.size() * 999) / 1000] / median;
    }
}

void processorArguments (benchmark::internal::Benchmark* b)
{
    for (long rate : { 44100L, 48000L, 96000L, 192000L })
        for (long block : { 32L, 512L, 4096L })
            for (long setting : { 0L, 1L, 2L, 3L })
                b->Args ({ rate, block, setting });
    b->ArgNames ({ "rate", "block", "setting" });
    b->UseManualTime();
    b->MinTime (0.2);
}
} // namespace

BENCHMARK (BM_Processor)->Apply (processorArguments);
BENCHMARK (BM_EngineOnly)->Apply (processorArguments);
BENCHMARK (BM_ResetDsp)->Arg (192000)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessorPath)
    ->ArgsProduct ({ { 48000 }, { 512 }, { 0, 1 }, { 0, 1 } })
    ->ArgNames ({ "rate", "block", "setting", "baseline" })
    ->UseManualTime()
    ->MinTime (0.5);
BENCHMARK (BM_ResetsEvery100Blocks)->Args ({ 192000, 64 })->ArgNames ({ "rate", "block" })->UseManualTime()->MinTime (2.0);
