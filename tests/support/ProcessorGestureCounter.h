/*
 * Counts a processor's change gestures by listening to it from construction until destruction, so
 * the processor must outlive the counter. begins and ends are running totals. open holds the
 * current gesture depth for each parameter index, and nestedBegins counts begins on an index whose
 * gesture was already open.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace testing_support
{
// Counts the change gestures a processor's parameters report, and the begins
// that came while the same parameter's gesture was still open.
struct ProcessorGestureCounter : juce::AudioProcessorListener
{
    explicit ProcessorGestureCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ProcessorGestureCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        ++begins;
        // The post-increment tests the depth before this begin: a second begin on index 3 finds 1
        // there and counts as nested.
        if (open[index]++ > 0)
            ++nestedBegins;
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        ++ends;
        // An end with no matching begin leaves a negative depth, and openCount includes it in its
        // sum.
        --open[index];
    }

    // Sums the depths over all indices; 0 means the begins and ends balanced out.
    int openCount() const
    {
        int n = 0;
        for (const auto& [index, count] : open)
            n += count;
        return n;
    }

    juce::AudioProcessor& processor;
    int begins = 0, ends = 0, nestedBegins = 0;
    std::map<int, int> open;
};
} // namespace testing_support
