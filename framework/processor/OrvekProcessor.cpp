/*
 * Builds the stereo buses with an optional sidechain, appends the bypass parameter to the
 * product's layout, accepts only mono or stereo layouts and toggles matched bypass. reset and
 * releaseResources only set atomic flags instead of touching the engine directly. The engine hooks
 * shown here have empty default bodies for products to override.
 */
#include "OrvekProcessor.h"

namespace orvek
{
namespace
{
const juce::String bypassId { "bypass" };
}

OrvekProcessor::OrvekProcessor (juce::AudioProcessorValueTreeState::ParameterLayout layout,
                                juce::String name,
                                std::vector<FactoryPreset> factoryPresets,
                                ProcessorOptions options)
    : juce::AudioProcessor (makeBusesProperties (options)),
      pluginName (std::move (name)),
      apvts (*this, nullptr, "ORVEK_STATE", withBypassParameter (std::move (layout))),
      presetManager (apvts, pluginName, std::move (factoryPresets)),
      monoToStereo (options.monoToStereo),
      abCompare (apvts)
{
    // The cast relies on withBypassParameter having added an OnOffParameter under this ID;
    // isBypassEngaged and toggleMatchedBypass dereference the pointer without a check.
    bypassParameter = dynamic_cast<OnOffParameter*> (apvts.getParameter (bypassId));
    jassert (bypassParameter != nullptr);
    // The processor listens to its own parameter changes and gestures; the destructor removes the
    // listener.
    addListener (this);
}

OrvekProcessor::~OrvekProcessor()
{
    removeListener (this);
}

juce::AudioProcessor::BusesProperties OrvekProcessor::makeBusesProperties (ProcessorOptions options)
{
    auto buses = BusesProperties()
                     .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                     .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
    if (options.sidechainInput)
        buses = buses.withInput ("Sidechain", juce::AudioChannelSet::stereo(), false);
    return buses;
}

juce::AudioProcessorValueTreeState::ParameterLayout
    OrvekProcessor::withBypassParameter (juce::AudioProcessorValueTreeState::ParameterLayout layout)
{
    layout.add (std::make_unique<OnOffParameter> (juce::ParameterID { bypassId, 1 }, "Bypass", false));
    return layout;
}

const juce::String OrvekProcessor::getName() const
{
    // Returns the build-time plugin name macro, not the pluginName given to the constructor.
    return JucePlugin_Name;
}

void OrvekProcessor::releaseResources()
{
    prepared.store (false);
}

double OrvekProcessor::getTailLengthSeconds() const
{
    const double rate = getSampleRate();
    // Tail equals latency: at 48 kHz a latency of 480 samples reports 0.01 s, and before a sample
    // rate is known it is 0.
    return rate > 0.0 ? getLatencySamples() / rate : 0.0;
}

void OrvekProcessor::reset()
{
    resetRequested.store (true);
}

juce::AudioProcessorParameter* OrvekProcessor::getBypassParameter() const
{
    return bypassParameter;
}

bool OrvekProcessor::isBypassEngaged() const
{
    return bypassParameter->get();
}

bool OrvekProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto isMonoOrStereo = [] (const juce::AudioChannelSet& set)
    { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };

    const auto mainOut = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet() : layouts.outputBuses.getReference (0);
    if (! isMonoOrStereo (mainOut))
        return false;

    const auto mainIn = layouts.inputBuses.isEmpty() ? juce::AudioChannelSet() : layouts.inputBuses.getReference (0);
    // A mono input feeding a stereo output is allowed only when the product asked for
    // mono-to-stereo; otherwise input and output sets must match.
    const bool monoUp = monoToStereo && mainIn == juce::AudioChannelSet::mono()
                        && mainOut == juce::AudioChannelSet::stereo();
    if (mainIn != mainOut && ! monoUp)
        return false;

    if (layouts.inputBuses.size() >= 2)
    {
        const auto& sidechain = layouts.inputBuses.getReference (1);
        // A second input bus may be disabled, mono or stereo.
        return sidechain.isDisabled() || isMonoOrStereo (sidechain);
    }
    return true;
}

bool OrvekProcessor::toggleMatchedBypass()
{
    float target;
    if (! matchedBypass)
    {
        // Match as it was before engaging is kept, so the second toggle restores it instead of
        // leaving Match on.
        savedMatchOn = matchOn.load();
        matchedBypass = true;
        matchOn.store (true);
        target = 1.0f;
    }
    else
    {
        matchedBypass = false;
        matchOn.store (savedMatchOn);
        target = 0.0f;
    }
    // The gesture pair lets the host record the change as one user action.
    bypassParameter->beginChangeGesture();
    bypassParameter->setValueNotifyingHost (target);
    bypassParameter->endChangeGesture();
    return matchedBypass;
}

bool OrvekProcessor::renderDrySignal (juce::AudioBuffer<float>&, int, int)
{
    return false;
}

void OrvekProcessor::processBypassedBlock (juce::AudioBuffer<float>&) {}

void OrvekProcessor::upgradeState (juce::ValueTree&, int) {}
} // namespace orvek
