#pragma once

// Fixed, repeatable runs of the whole processor: default settings, heavy
// settings, and a run through every transition the engine has (routing, glide,
// diffusion latency, freeze, cutoff ramps, drive, reset requests, bypass and a
// stall), in blocks of changing size on a manual clock.
#include "product/engine/ParameterIds.h"
#include "product/engine/VeskProcessor.h"
#include "support/TestProcessors.h"

#include <cmath>
#include <vector>

namespace testing_support
{
enum class Scenario
{
    defaults,
    heavy,
    transitions
};

inline const char* scenarioName (Scenario s)
{
    return s == Scenario::defaults ? "defaults" : s == Scenario::heavy ? "heavy" : "transitions";
}

inline void setPlain (juce::AudioProcessor& p, const juce::String& id, float plain)
{
    for (auto* param : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
            if (ranged->getParameterID() == id)
                ranged->setValueNotifyingHost (ranged->convertTo0to1 (plain));
}

// Drive, diffusion and modulation at full, ducking at half: every stage works.
inline void applyHeavySettings (juce::AudioProcessor& p)
{
    setPlain (p, vesk::ids::drive, 100.0f);
    setPlain (p, vesk::ids::diffusion, 100.0f);
    setPlain (p, vesk::ids::modDepth, 100.0f);
    setPlain (p, vesk::ids::ducking, 50.0f);
}

// Two tones in bursts, a noise burst and peaks past the soft clipper's knee.
inline float scenarioInput (int channel, int frame, double rate)
{
    const double t = frame / rate;
    const double cycle = std::fmod (t, 0.6);
    const double tone = std::sin (juce::MathConstants<double>::twoPi * (channel == 0 ? 220.0 : 331.0) * t);
    double x = cycle < 0.25 ? (0.45 + 0.5 * cycle) * tone : 0.0;
    if (cycle >= 0.3 && cycle < 0.32)
    {
        // A cheap hash, the same on every machine.
        auto h = (std::uint32_t) (frame * 2 + channel) * 2654435761u;
        h ^= h >> 15;
        x += ((double) (h & 0xffff) / 65535.0 - 0.5) * 1.2;
    }
    return (float) x;
}

// The transition scenario's event k, at the start of a block.
inline void transitionEvent (vesk::VeskProcessor& p, int k, std::uint32_t& stalledMs, FakePlayHead& head, double rate)
{
    switch (k % 12)
    {
        case 0: setPlain (p, vesk::ids::mode, 1.0f); break;
        case 1: setPlain (p, vesk::ids::timeL, 120.0f); break;
        case 2: setPlain (p, vesk::ids::diffusion, 60.0f); break;
        case 3: setPlain (p, vesk::ids::mode, 2.0f); break;
        case 4: setPlain (p, vesk::ids::freeze, 1.0f); break;
        case 5:
            setPlain (p, vesk::ids::highCut, 1500.0f);
            p.reset(); // a reset request while frozen, soon after the last block
            break;
        case 6:
            setPlain (p, vesk::ids::freeze, 0.0f);
            setPlain (p, vesk::ids::drive, 80.0f);
            break;
        case 7: p.reset(); break;
        case 8:
            setPlain (p, vesk::ids::diffusion, 0.0f);
            setPlain (p, vesk::ids::lowCut, 20.0f);
            break;
        case 9: setPlain (p, "bypass", 1.0f); break;
        case 10:
            setPlain (p, "bypass", 0.0f);
            setPlain (p, vesk::ids::mode, 0.0f);
            setPlain (p, vesk::ids::timeL, 375.0f);
            setPlain (p, vesk::ids::highCut, 20000.0f);
            break;
        default:
            // A stall of 400 ms while the host kept playing.
            stalledMs += 400;
            head.position += (juce::int64) (0.4 * rate);
            setPlain (p, vesk::ids::modDepth, 80.0f);
            setPlain (p, vesk::ids::lowCut, 150.0f);
            setPlain (p, vesk::ids::drive, 0.0f);
            break;
    }
}

// The block sizes cycle through this pattern, so that blocks of one sample and
// odd lengths are covered too.
inline int scenarioBlockSize (int block)
{
    static constexpr int sizes[] = { 512, 37, 1, 256, 480, 64, 500, 3 };
    return sizes[block % 8];
}

// Seconds of output: one at the common rates, half of one at the highest.
inline double scenarioSeconds (double rate) { return rate > 100000.0 ? 0.5 : 1.0; }

// Runs a scenario and returns its output, two channels interleaved.
inline std::vector<float> runScenario (Scenario s, double rate)
{
    ManualClock clock;
    FakePlayHead head;
    vesk::VeskProcessor p;
    head.bpm = 120.0;
    p.setClock (clock);
    p.setPlayHead (&head);
    if (s == Scenario::heavy)
    {
        applyHeavySettings (p);
        setPlain (p, vesk::ids::feedback, 85.0f);
    }
    if (s == Scenario::transitions)
    {
        setPlain (p, vesk::ids::sync, 0.0f);
        setPlain (p, vesk::ids::timeL, 375.0f);
        setPlain (p, vesk::ids::timeR, 500.0f);
        setPlain (p, vesk::ids::feedback, 70.0f);
        setPlain (p, vesk::ids::modDepth, 50.0f);
    }
    p.prepareToPlay (rate, 512);

    const int frames = (int) (scenarioSeconds (rate) * rate);
    const int eventEvery = (int) (scenarioSeconds (rate) / 12.5 * rate); // all twelve events
    std::vector<float> out ((size_t) frames * 2);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    double elapsedMs = 0.0;
    std::uint32_t stalledMs = 0;
    int nextEvent = eventEvery, event = 0;

    for (int start = 0, block = 0; start < frames; ++block)
    {
        const int n = std::min (scenarioBlockSize (block), frames - start);
        if (s == Scenario::transitions && start >= nextEvent)
        {
            transitionEvent (p, event++, stalledMs, head, rate);
            clock.time = 1000u + (std::uint32_t) elapsedMs + stalledMs;
            nextEvent += eventEvery;
        }
        buffer.setSize (2, n, false, false, true);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, scenarioInput (c, start + i, rate));
        p.processBlock (buffer, midi);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c)
                out[(size_t) (start + i) * 2 + (size_t) c] = buffer.getSample (c, i);
        start += n;
        head.position += n;
        elapsedMs += n * 1000.0 / rate;
        clock.time = 1000u + (std::uint32_t) elapsedMs + stalledMs;
    }
    return out;
}
} // namespace testing_support
