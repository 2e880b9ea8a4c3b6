// The engine's output for fixed scenarios, compared with a recording made
// before its inner loops were rewritten for speed: the optimised engine must
// sound the same. MORVEL_WRITE_ENGINE_RECORDING=DIR writes new recordings into
// DIR instead of comparing (only ever from a build whose output is trusted).
#include "product/engine/ParameterIds.h"
#include "product/engine/VeskProcessor.h"
#include "support/EngineScenario.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using testing_support::Scenario;

// Names a recording after the scenario and the integer rate. A rate of 44100 gives a name ending
// in -44100.q20.gz.
juce::File recordingFile (const juce::File& folder, Scenario s, double rate)
{
    return folder.getChildFile (juce::String (testing_support::scenarioName (s)) + "-" + juce::String ((int) rate) + ".q20.gz");
}

// Stored in steps of 2^-20 (within 5e-7), each value as its difference from
// a straight line through the two before it, compressed.
constexpr double quantum = 1.0 / (1 << 20);

void write (const juce::File& file, const std::vector<float>& samples)
{
    std::vector<std::int32_t> residuals (samples.size());
    // Samples are interleaved stereo and i & 1 picks the channel. Each channel keeps its own last
    // two quantised values.
    std::int32_t before[2] {}, last[2] {};
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto c = i & 1;
        // Rounds the sample to the nearest step of 2^-20.
        const auto q = (std::int32_t) std::lround (samples[i] / quantum);
        // The second difference. Quantised values 10, 12, 14 on one channel give residuals 10, 12
        // - 20 + 0 = -8, and 14 - 24 + 10 = 0. A smooth signal leaves small residuals that
        // compress well.
        residuals[i] = q - 2 * last[c] + before[c];
        before[c] = last[c];
        last[c] = q;
    }
    // juce::FileOutputStream writes after the end of an existing file, so the old recording is
    // deleted first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
    juce::GZIPCompressorOutputStream zipped (out, 9);
    zipped.write (residuals.data(), residuals.size() * sizeof (std::int32_t));
}

std::vector<float> read (const juce::File& file)
{
    juce::FileInputStream in (file);
    // A missing file gives an empty vector, which the size check then rejects.
    if (! in.openedOk())
        return {};
    juce::GZIPDecompressorInputStream unzipped (in);
    juce::MemoryBlock block;
    unzipped.readIntoMemoryBlock (block);
    std::vector<std::int32_t> residuals (block.getSize() / sizeof (std::int32_t));
    std::memcpy (residuals.data(), block.getData(), residuals.size() * sizeof (std::int32_t));
    std::vector<float> samples (residuals.size());
    std::int32_t before[2] {}, last[2] {};
    for (size_t i = 0; i < residuals.size(); ++i)
    {
        const auto c = i & 1;
        // The exact inverse of write, using the same per-channel history, so the quantised values
        // come back unchanged.
        const auto q = residuals[i] + 2 * last[c] - before[c];
        samples[i] = (float) (q * quantum);
        before[c] = last[c];
        last[c] = q;
    }
    return samples;
}
} // namespace

TEST (EngineRecording, OutputMatchesTheRecordingWithin1e5)
{
    const juce::File folder (MORVEL_TEST_DATA_DIR "/engine-recording");
    const char* writeTo = std::getenv ("MORVEL_WRITE_ENGINE_RECORDING");

    // Every code path this machine runs, the baseline one included.
    for (auto path : { vesk::CodePath::avx2Fma, vesk::CodePath::baseline })
    for (auto scenario : { Scenario::defaults, Scenario::heavy, Scenario::transitions })
    {
        for (double rate : { 44100.0, 48000.0, 192000.0 })
        {
            // Code paths the machine cannot run are skipped. When writing recordings, only the
            // baseline path is run, so every recording comes from one path.
            if (! vesk::machineRuns (path) || (writeTo != nullptr && path != vesk::CodePath::baseline))
                continue;
            SCOPED_TRACE (juce::String (testing_support::scenarioName (scenario)) + " at " + juce::String (rate) + ", "
                          + vesk::codePathName (path));
            // The forced path applies only around the run and is lifted right after it, so the
            // next case starts unforced.
            vesk::forceCodePath (path);
            const auto output = testing_support::runScenario (scenario, rate);
            vesk::stopForcingCodePath();
            if (writeTo != nullptr)
            {
                write (recordingFile (juce::File (writeTo), scenario, rate), output);
                continue;
            }
            const auto recorded = read (recordingFile (folder, scenario, rate));
            ASSERT_EQ (recorded.size(), output.size());
            size_t worstAt = 0;
            double worst = 0.0, loudest = 0.0;
            for (size_t i = 0; i < output.size(); ++i)
            {
                const double d = std::abs ((double) output[i] - (double) recorded[i]);
                if (d > worst)
                    worst = d, worstAt = i;
                loudest = std::max (loudest, (double) std::abs (recorded[i]));
            }
            // Samples are interleaved, so index / 2 is the frame and index % 2 is the channel.
            EXPECT_LE (worst, 1.0e-5) << "frame " << worstAt / 2 << ", channel " << worstAt % 2;
            EXPECT_GT (loudest, 0.05); // the scenario does make sound
        }
    }
}

TEST (EngineRecording, PreparationTakesTheForcedPathWhereTheMachineRunsIt)
{
    for (auto path : { vesk::CodePath::baseline, vesk::CodePath::avx2Fma })
    {
        vesk::forceCodePath (path);
        vesk::VeskProcessor p;
        p.prepareToPlay (48000.0, 512);
        vesk::stopForcingCodePath();
        // A forced path is taken only where the machine runs it; otherwise preparation falls back
        // to baseline.
        EXPECT_EQ (p.getCodePath(), vesk::machineRuns (path) ? path : vesk::CodePath::baseline) << vesk::codePathName (path);
    }
    vesk::VeskProcessor p;
    p.prepareToPlay (48000.0, 512);
    // Without forcing, preparation picks avx2Fma wherever the machine runs it.
    EXPECT_EQ (p.getCodePath(), vesk::machineRuns (vesk::CodePath::avx2Fma) ? vesk::CodePath::avx2Fma : vesk::CodePath::baseline);
}
