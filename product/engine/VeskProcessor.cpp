/*
 * Builds the processor: the private constructor receives presets made first, hands them and the
 * layout to the base class, then caches a typed pointer to each parameter. It reports each side's
 * delay time from sync, link, mode and host tempo. It derives the tail length from those times and
 * the feedback, and keeps the host tempo for later synced times.
 */
#include "VeskProcessor.h"

#include "framework/ui/ForcedSkin.h"
#include "product/editor/VeskEditor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vesk
{
namespace
{
template <typename Parameter>
Parameter* lookUp (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    // Null if the ID is absent or the parameter has another type; only debug builds stop at the
    // assertion.
    auto* parameter = dynamic_cast<Parameter*> (state.getParameter (id));
    jassert (parameter != nullptr);
    return parameter;
}

// Tempo floor: at 20 bpm one beat lasts 3000 ms.
constexpr double slowestTempo = 20.0;
// A 4-beat note at the 20 bpm floor gives exactly this 12000 ms.
constexpr float syncedCapMs = 12000.0f;
constexpr float freeCapMs = 4000.0f;
// Caps any finite tail at ten minutes.
constexpr double longestTailSeconds = 600.0;
} // namespace

VeskProcessor::VeskProcessor() : VeskProcessor (createPresets()) {}

VeskProcessor::VeskProcessor (std::vector<orvek::FactoryPreset> presets)
    : orvek::OrvekProcessor (createParameterLayout(), "Vesk", std::move (presets), orvek::ProcessorOptions { true, true }),
      timeL (lookUp<juce::AudioParameterFloat> (apvts, ids::timeL)),
      timeR (lookUp<juce::AudioParameterFloat> (apvts, ids::timeR)),
      feedback (lookUp<juce::AudioParameterFloat> (apvts, ids::feedback)),
      lowCut (lookUp<juce::AudioParameterFloat> (apvts, ids::lowCut)),
      highCut (lookUp<juce::AudioParameterFloat> (apvts, ids::highCut)),
      drive (lookUp<juce::AudioParameterFloat> (apvts, ids::drive)),
      diffusion (lookUp<juce::AudioParameterFloat> (apvts, ids::diffusion)),
      modRate (lookUp<juce::AudioParameterFloat> (apvts, ids::modRate)),
      modDepth (lookUp<juce::AudioParameterFloat> (apvts, ids::modDepth)),
      ducking (lookUp<juce::AudioParameterFloat> (apvts, ids::ducking)),
      width (lookUp<juce::AudioParameterFloat> (apvts, ids::width)),
      mix (lookUp<juce::AudioParameterFloat> (apvts, ids::mix)),
      output (lookUp<juce::AudioParameterFloat> (apvts, ids::output)),
      noteL (lookUp<juce::AudioParameterChoice> (apvts, ids::noteL)),
      noteR (lookUp<juce::AudioParameterChoice> (apvts, ids::noteR)),
      mode (lookUp<juce::AudioParameterChoice> (apvts, ids::mode)),
      sync (lookUp<orvek::OnOffParameter> (apvts, ids::sync)),
      link (lookUp<orvek::OnOffParameter> (apvts, ids::link)),
      freeze (lookUp<orvek::OnOffParameter> (apvts, ids::freeze)),
      externalSc (lookUp<orvek::OnOffParameter> (apvts, ids::externalSc))
{
}

VeskProcessor::~VeskProcessor() = default;

juce::AudioProcessorEditor* VeskProcessor::createEditor()
{
    orvek::forcedSkin() = orvek::Skin::onyx;
    return new VeskEditor (*this);
}

float VeskProcessor::getDelayTimeMs (int channel) const
{
    // Ping-Pong and Mono play both sides from the left-hand settings.
    const bool leftSettings = channel == 0 || link->get() || mode->getIndex() != 0;

    if (sync->get())
    {
        // Clamped so an index outside noteValues cannot read past it.
        const int index = juce::jlimit (0, (int) noteValues.size() - 1, (leftSettings ? noteL : noteR)->getIndex());
        const double bpm = std::max (hostBpm.load(), slowestTempo);
        // For example, 0.5 beats at 120 bpm gives 0.5 × 60000 / 120 = 250 ms.
        const auto ms = (float) (noteValues[(size_t) index].beats * 60000.0 / bpm);
        return std::min (ms, syncedCapMs);
    }

    return std::min ((leftSettings ? timeL : timeR)->get(), freeCapMs);
}

double VeskProcessor::getTailLengthSeconds() const
{
    constexpr double infinite = std::numeric_limits<double>::infinity();
    if (freeze->get())
        return infinite;

    const double g = feedback->get() / 100.0;
    if (g >= 0.999)
        return infinite;

    double d = std::max (getDelayTimeMs (1), getDelayTimeMs (0));
    // In ping-pong the longer time is doubled before counting repeats.
    if (mode->getIndex() == (int) DelayMode::pingPong)
        d *= 2.0;

    // Repeats until they have fallen by 80 dB.
    double repeats = 0.0;
    // At 0.1% feedback or less, repeats stay 0, leaving one delay pass plus 0.25 s.
    if (g > 0.001)
    {
        const double levelDb = g > 0.0 ? std::max (20.0 * std::log10 (g), -120.0) : -120.0;
        // For g = 0.4, level is about -7.96 dB, so ceil(10.05) = 11 repeats; with d = 500 ms the
        // tail is 12 × 0.5 + 0.25 = 6.25 s.
        repeats = std::ceil (-80.0 / levelDb);
    }

    return std::min ((repeats + 1.0) * d * 0.001 + 0.25, longestTailSeconds);
}

void VeskProcessor::updateHostTempo (const juce::AudioPlayHead* head)
{
    if (head == nullptr)
        return;

    // If there is no position or no tempo, hostBpm keeps its last value, 120 until a host reports
    // one.
    if (const auto position = head->getPosition())
        if (const auto bpm = position->getBpm())
            // A NaN would slip past the tempo floor and poison every synced time.
            if (std::isfinite (*bpm) && *bpm > 0.0)
                hostBpm.exchange (*bpm);
}

} // namespace vesk

// JUCE's entry point for creating each plugin instance; the caller takes ownership of the returned
// processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new vesk::VeskProcessor();
}
