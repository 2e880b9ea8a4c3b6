#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace hostkit
{
// A battery of host behaviours run on a real bundle: every sample rate with
// fixed and varying block sizes, through each scenario below; every output
// sample of every run is checked (no NaN, infinity or subnormal).
struct ConformanceOptions
{
    juce::String bundlePath;
    // Audio per run in seconds (the silence run adds the reported tail).
    double seconds = 0.25;
    juce::int64 seed = 1;
};

struct ConformanceResult
{
    int rates = 0, blockPatterns = 0, scenarios = 0;
    int passed = 0, failed = 0;
    juce::int64 blocks = 0, samples = 0, stateSaves = 0, preparations = 0;
    juce::StringArray failures;
};

ConformanceResult runConformance (const ConformanceOptions& options,
                                  const std::function<void (const juce::String&)>& print);

// The host tool's "conformance" command: runs the battery, prints the failures
// and the counts; 0 when every run passed.
int conformanceCommand (const juce::String& bundlePath, double seconds);
} // namespace hostkit
