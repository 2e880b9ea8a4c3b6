// Cost per channel-sample of the delay engine's signal blocks, and the loop
// saturator side by side with JUCE's 4x oversampler around std::tanh.

#include "product/engine/DelayLine.h"
#include "product/engine/Diffuser.h"
#include "product/engine/LoopFilters.h"
#include "product/engine/OversampledSaturator.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace
{
// Every benchmark runs stereo blocks of 512 samples at 48 kHz, so one iteration is 1024
// channel-samples, the count the counters below divide by.
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int channels = 2;

// A loop-like signal: two tones and a slow swell up to about 1.2.
juce::AudioBuffer<float> testSignal()
{
    juce::AudioBuffer<float> b (channels, blockSize);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < blockSize; ++i)
        {
            // The signal is built once and reused every iteration. Time restarts at zero for each
            // channel, and by the last sample t is only about 0.0107 s.
            const auto t = (double) i / rate;
            // Channel 0 carries a 220 Hz tone and channel 1 a 330 Hz tone. Over the block 60 t
            // reaches about 0.64 rad, so the swell rises from 0.6 to about 0.78. The peak, near
            // 1.2, comes from 0.9 plus the 0.3 of the 3100 Hz tone.
            b.setSample (c, i, (float) ((0.6 + 0.3 * std::sin (60.0 * t)) * std::sin (2.0 * 3.14159265 * (220.0 + 110.0 * c) * t)
                                        + 0.3 * std::sin (2.0 * 3.14159265 * 3100.0 * t)));
        }
    return b;
}

void setPerChannelSample (benchmark::State& state)
{
    state.SetItemsProcessed ((int64_t) state.iterations() * channels * blockSize);
    // The value is multiplied by the iterations, divided by the elapsed time, then inverted,
    // giving seconds per channel-sample. For example, 1000 iterations in 1 ms give 1.024e9 per
    // second, which inverts to about 0.98 ns.
    state.counters["per_channel_sample"] = benchmark::Counter ((double) channels * blockSize,
                                                               benchmark::Counter::kIsIterationInvariantRate
                                                                   | benchmark::Counter::kInvert);
}

struct OurSaturator
{
    // Built once before the timed loop, so the timings hold only per-sample processing.
    OurSaturator()
    {
        saturator.designFilters();
        saturator.prepareChannels (channels);
        saturator.reset();
    }

    void process (const juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out, float drive) noexcept
    {
        // The shaper settings are derived once per block from the drive, not per sample.
        const auto s = vesk::ShaperSettings::forDrive (drive);
        for (int c = 0; c < channels; ++c)
        {
            const auto* x = in.getReadPointer (c);
            auto* y = out.getWritePointer (c);
            for (int i = 0; i < blockSize; ++i)
                y[i] = saturator.processSample (c, x[i], s);
        }
    }

    vesk::OversampledSaturator saturator;
};

// JUCE's maximum-quality equiripple half-band FIR oversampler at 4x with the
// same drive curve, tanh (5 x) / 5, evaluated by std::tanh at the high rate.
struct JuceSaturator
{
    // Prepares the oversampler for blocks of up to 512 samples before any processing.
    JuceSaturator() { oversampler.initProcessing ((size_t) blockSize); }

    void process (const juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out) noexcept
    {
        // The input is copied into out and processed in place there, so in stays unchanged for the
        // next iteration.
        out.makeCopyOf (in, true);
        juce::dsp::AudioBlock<float> block (out);
        // With factor 2 (2^2 = 4x), the upsampled block holds 2048 samples per channel, and tanh
        // runs on each of them.
        auto up = oversampler.processSamplesUp (block);
        for (size_t c = 0; c < up.getNumChannels(); ++c)
        {
            auto* x = up.getChannelPointer (c);
            for (size_t i = 0; i < up.getNumSamples(); ++i)
                x[i] = std::tanh (5.0f * x[i]) / 5.0f;
        }
        // Filters and decimates the high-rate block back into out at 512 samples.
        oversampler.processSamplesDown (block);
    }

    // The arguments are 2 channels, factor exponent 2, the equiripple half-band FIR, maximum
    // quality on, and integer latency off.
    juce::dsp::Oversampling<float> oversampler { (size_t) channels, 2,
                                                 juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple,
                                                 true, false };
};

void saturator (benchmark::State& state, float drive)
{
    const auto in = testSignal();
    juce::AudioBuffer<float> out (channels, blockSize);
    OurSaturator ours;
    for (auto _ : state)
    {
        ours.process (in, out, drive);
        // Marking the output as used and clobbering memory keeps the compiler from dropping the
        // writes to out.
        benchmark::DoNotOptimize (out.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    setPerChannelSample (state);
}

void BM_SaturatorDrive0 (benchmark::State& state) { saturator (state, 0.0f); }
// The drive is given as a fraction, so 100 in the name is 1.0f.
void BM_SaturatorDrive100 (benchmark::State& state) { saturator (state, 1.0f); }

void BM_JuceOversampler4xStdTanh (benchmark::State& state)
{
    const auto in = testSignal();
    juce::AudioBuffer<float> out (channels, blockSize);
    JuceSaturator juceSaturator;
    for (auto _ : state)
    {
        juceSaturator.process (in, out);
        benchmark::DoNotOptimize (out.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    setPerChannelSample (state);
}

// Both on the same signal, interleaved block by block so that clock and cache
// conditions are shared; reports each cost and their ratio.
void BM_SaturatorVersusJuceRatio (benchmark::State& state)
{
    const auto in = testSignal();
    juce::AudioBuffer<float> outOurs (channels, blockSize), outJuce (channels, blockSize);
    OurSaturator ours;
    JuceSaturator juceSaturator;
    using Clock = std::chrono::steady_clock;
    // Each side's time is summed separately, because the framework's own timer covers both calls
    // together.
    Clock::duration oursTime {}, juceTime {};
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        ours.process (in, outOurs, 1.0f);
        benchmark::DoNotOptimize (outOurs.getReadPointer (0));
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        juceSaturator.process (in, outJuce);
        benchmark::DoNotOptimize (outJuce.getReadPointer (0));
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        juceTime += t2 - t1;
    }
    const auto samples = (double) state.iterations() * channels * blockSize;
    const auto oursNs = std::chrono::duration<double, std::nano> (oursTime).count() / samples;
    const auto juceNs = std::chrono::duration<double, std::nano> (juceTime).count() / samples;
    state.counters["ours_ns"] = oursNs;
    state.counters["juce_ns"] = juceNs;
    // Below 1 means ours is cheaper. For example, 2 ns against 8 ns gives 0.25.
    state.counters["ratio"] = oursNs / juceNs;
}

void BM_Diffuser (benchmark::State& state)
{
    const auto in = testSignal();
    juce::AudioBuffer<float> out (channels, blockSize);
    // One diffuser per channel, so each channel keeps its own state.
    vesk::Diffuser diffusers[channels];
    for (auto& d : diffusers)
        d.prepare (rate);
    for (auto _ : state)
    {
        for (int c = 0; c < channels; ++c)
        {
            const auto* x = in.getReadPointer (c);
            auto* y = out.getWritePointer (c);
            for (int i = 0; i < blockSize; ++i)
                y[i] = diffusers[c].process (x[i], 0.5f);
        }
        benchmark::DoNotOptimize (out.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    setPerChannelSample (state);
}

// Low cut then high cut per sample and channel, as the loop runs them; with
// ramping on, every block moves both cutoffs so the coefficients follow.
void loopFilters (benchmark::State& state, bool ramping)
{
    const auto in = testSignal();
    juce::AudioBuffer<float> out (channels, blockSize);
    vesk::LoopFilters filters;
    filters.prepare (rate);
    // Sets the starting cutoffs of 80 Hz and 8000 Hz before timing begins. The calls inside the
    // loop pass false as the last argument instead.
    filters.beginBlock (80.0f, 8000.0f, true);
    int block = 0;
    for (auto _ : state)
    {
        // Because of the short-circuit, block only advances when ramping is on. Odd blocks then
        // get 300/2000 Hz and even blocks 80/8000 Hz. Without ramping, every block repeats 80/8000
        // Hz.
        const auto flip = ramping && (++block & 1) != 0;
        filters.beginBlock (flip ? 300.0f : 80.0f, flip ? 2000.0f : 8000.0f, false);
        const auto* xl = in.getReadPointer (0);
        const auto* xr = in.getReadPointer (1);
        auto* yl = out.getWritePointer (0);
        auto* yr = out.getWritePointer (1);
        for (int i = 0; i < blockSize; ++i)
        {
            // Called with the sample index before each sample's filtering, so the cutoffs can move
            // within a block.
            filters.advanceCutoffs (i);
            const auto l = filters.processLowCut (0, xl[i]);
            const auto r = filters.processLowCut (1, xr[i]);
            yl[i] = filters.processHighCut (0, l);
            yr[i] = filters.processHighCut (1, r);
        }
        benchmark::DoNotOptimize (out.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    setPerChannelSample (state);
}

void BM_LoopFilters (benchmark::State& state) { loopFilters (state, false); }
void BM_LoopFiltersRamping (benchmark::State& state) { loopFilters (state, true); }

// A modulated fractional read followed by the write, per channel-sample.
void BM_DelayLineReadWrite (benchmark::State& state)
{
    const auto in = testSignal();
    juce::AudioBuffer<float> out (channels, blockSize);
    // One line per channel, each prepared for 48 kHz.
    vesk::DelayLine lines[channels];
    for (auto& l : lines)
        l.prepare (rate);
    // A slow 40-sample swing of the read position, as the modulation moves it.
    float modulation[blockSize];
    // One full sine cycle over the block, so the read offset swings between -40 and +40 samples.
    for (int i = 0; i < blockSize; ++i)
        modulation[i] = 40.0f * (float) std::sin (6.2831853 * i / blockSize);
    for (auto _ : state)
    {
        // Unlike the other benchmarks, this loop is sample-major: both channels are handled at
        // each sample index.
        for (int i = 0; i < blockSize; ++i)
        {
            for (int c = 0; c < channels; ++c)
            {
                // Channel 0 reads between 17960.25 and 18040.25 samples back, and channel 1 reads
                // 7 samples further. The .25 keeps the position fractional, so interpolation
                // always runs.
                const auto y = lines[c].read (18000.25f + modulation[i] + 7.0f * (float) c);
                // The read comes before the write. What is written is the input plus 0.4 of the
                // delayed output, a feedback loop as in the delay.
                lines[c].write (in.getSample (c, i) + 0.4f * y);
                out.setSample (c, i, y);
            }
        }
        benchmark::DoNotOptimize (out.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    setPerChannelSample (state);
}
} // namespace

// Each benchmark is registered with the library's default timing and repetitions.
BENCHMARK (BM_SaturatorDrive0);
BENCHMARK (BM_SaturatorDrive100);
BENCHMARK (BM_JuceOversampler4xStdTanh);
BENCHMARK (BM_SaturatorVersusJuceRatio);
BENCHMARK (BM_Diffuser);
BENCHMARK (BM_LoopFilters);
BENCHMARK (BM_LoopFiltersRamping);
BENCHMARK (BM_DelayLineReadWrite);
