/*
 * Loads the first VST3 plug-in found in a bundle through JUCE's format manager and wraps it so a
 * command-line host can drive it. open creates the instance, attaches the session's own transport
 * as its play head and prepares it. process cuts a whole signal into blocks and hands each to
 * processBlock, which also advances the transport's sample position. Parameters are found by their
 * displayed name and set from text or a normalised value, state travels as the plug-in's opaque
 * chunk, describe joins the module factory's own report with the instance's view, and makeSignal
 * builds the test inputs.
 */
#include "HostSession.h"

#include "ModuleFactoryReader.h"

#include <filesystem>

namespace hostkit
{
// Tempo is only included when reportsTempo is set, so a plug-in sees no bpm unless the host asked
// for one; the position is whatever processBlock has accumulated so far.
juce::Optional<juce::AudioPlayHead::PositionInfo> HostTransport::getPosition() const
{
    PositionInfo info;
    info.setIsPlaying (playing);
    info.setTimeInSamples (samplePosition);
    if (reportsTempo)
        info.setBpm (bpm);
    return info;
}

std::unique_ptr<HostSession> HostSession::open (const juce::String& bundlePath,
                                                double rate,
                                                int blockSize,
                                                juce::String& error)
{
    // The constructor is private, so the session is built with new rather than std::make_unique.
    std::unique_ptr<HostSession> session (new HostSession());
    session->formats.addFormat (new juce::VST3PluginFormat());

    juce::OwnedArray<juce::PluginDescription> found;
    // Format 0 is the VST3 format just added; every description in the bundle is collected but
    // only the first is instantiated.
    session->formats.getFormat (0)->findAllTypesForFile (found, bundlePath);
    if (found.isEmpty())
    {
        error = "no plug-in found in " + bundlePath;
        return nullptr;
    }

    // The description is copied because the OwnedArray deletes its entries when open returns.
    session->desc = *found[0];
    // On failure createPluginInstance fills error itself, so the caller gets its message
    // unchanged.
    session->instance = session->formats.createPluginInstance (session->desc, rate, blockSize, error);
    if (session->instance == nullptr)
        return nullptr;

    // The play head points into this session, which outlives the instance's use of it; the
    // destructor clears it again.
    session->instance->setPlayHead (&session->transport);
    session->prepare (rate, blockSize);
    return session;
}

HostSession::~HostSession()
{
    // open drops a half-built session when instantiation fails, so instance can be null here.
    if (instance != nullptr)
    {
        instance->releaseResources();
        instance->setPlayHead (nullptr);
    }
}

juce::AudioProcessorParameter* HostSession::parameterNamed (const juce::String& name) const
{
    // First match wins, so of two parameters with the same name only the earlier can be reached;
    // compares names of up to 1024 characters.
    for (auto* p : instance->getParameters())
        if (p->getName (1024) == name)
            return p;
    return nullptr;
}

bool HostSession::setParameterText (const juce::String& name, const juce::String& text)
{
    auto* p = parameterNamed (name);
    if (p == nullptr)
        return false;
    // The text goes through the plug-in's own parser; the return value only says whether the name
    // matched, not whether the text was understood.
    p->setValueNotifyingHost (p->getValueForText (text));
    return true;
}

bool HostSession::setParameterNormalised (const juce::String& name, float value)
{
    auto* p = parameterNamed (name);
    if (p == nullptr)
        return false;
    // The value is passed on as given, with no clamping to 0..1 here.
    p->setValueNotifyingHost (value);
    return true;
}

void HostSession::prepare (double rate, int blockSize)
{
    sampleRate = rate;
    maxBlockSize = blockSize;
    // Releasing before preparing lets prepare be called again, as open does once and the process
    // command does a second time.
    instance->releaseResources();
    instance->setRateAndBufferSizeDetails (rate, blockSize);
    instance->prepareToPlay (rate, blockSize);
}

void HostSession::processBlock (juce::AudioBuffer<float>& buffer)
{
    // The MIDI buffer is emptied before every block, so no events reach the plug-in and whatever
    // it emitted last block is discarded.
    midi.clear();
    instance->processBlock (buffer, midi);
    // Advances by the block length: after one second at 48000 Hz the transport reports sample
    // 48000.
    transport.samplePosition += buffer.getNumSamples();
}

juce::AudioBuffer<float> HostSession::process (const juce::AudioBuffer<float>& input, int blockSize)
{
    const int total = input.getNumSamples();
    const int outChannels = instance->getMainBusNumOutputChannels();
    // The plug-in works in place, so the work buffer needs as many channels as the larger of all
    // inputs and all outputs, non-main buses included.
    const int bufferChannels = juce::jmax (instance->getTotalNumInputChannels(),
                                           instance->getTotalNumOutputChannels());
    juce::AudioBuffer<float> output (outChannels, total);
    juce::AudioBuffer<float> block (bufferChannels, juce::jmax (1, blockSize));

    // For 1000 samples in blocks of 512 this runs twice: samples 0..511, then 512..999 as a block
    // of 488.
    for (int start = 0; start < total; start += blockSize)
    {
        const int n = juce::jmin (blockSize, total - start);
        // Shrinking the last block reuses the allocation; clear then zeroes every channel not
        // filled from the input, such as side buses.
        block.setSize (bufferChannels, n, false, false, true);
        block.clear();
        // Only channels present both in the input and on the main input bus are copied: a stereo
        // input into a mono plug-in gives channel 0 only.
        for (int c = 0; c < juce::jmin (input.getNumChannels(), instance->getMainBusNumInputChannels()); ++c)
            block.copyFrom (c, 0, input, c, start, n);
        processBlock (block);
        // Only the main output bus's channels are kept; other output channels are dropped.
        for (int c = 0; c < outChannels; ++c)
            output.copyFrom (c, start, block, c, 0, n);
    }
    return output;
}

juce::MemoryBlock HostSession::saveState()
{
    juce::MemoryBlock block;
    instance->getStateInformation (block);
    return block;
}

void HostSession::restoreState (const juce::MemoryBlock& state)
{
    instance->setStateInformation (state.getData(), (int) state.getSize());
}

juce::String normaliseBundlePath (const juce::String& bundlePath)
{
    // lexically_normal collapses the ".." segments but leaves a trailing separator, as in
    // ".../X.vst3/Contents/x86_64-linux/../.." becoming ".../X.vst3/", which the trim removes.
    return juce::String (std::filesystem::path (bundlePath.toStdString()).lexically_normal().string()).trimCharactersAtEnd ("/");
}

juce::String describe (const juce::String& bundlePath, HostSession& session)
{
    juce::String out;
    // The module is read again straight through its entry points, so the report shows the
    // factory's literal strings beside JUCE's interpretation.
    const auto module = readModuleFactory (bundlePath.toStdString());
    out << "module: " << (module.loaded ? "loaded" : "not loaded " + juce::String (module.error))
        << ", factory vendor \"" << module.vendor << "\""
        << ", entry points " << (module.hasEntryPoints ? "ModuleEntry/ModuleExit" : "missing") << "\n";
    for (const auto& c : module.classes)
        out << "class: category \"" << c.category << "\" name \"" << c.name << "\" subcategories \""
            << c.subCategories << "\" vendor \"" << c.vendor << "\" version \"" << c.version
            << "\" sdk \"" << c.sdkVersion << "\" cid " << c.classId << "\n";

    const auto& d = session.description();
    out << "plugin: name \"" << d.name << "\" vendor \"" << d.manufacturerName << "\" version \""
        << d.version << "\" category \"" << d.category << "\"\n";

    auto& p = session.plugin();
    // Input buses are listed first, then output buses, each with its default layout and whether it
    // is enabled.
    for (bool isInput : { true, false })
    {
        for (int i = 0; i < p.getBusCount (isInput); ++i)
        {
            auto* bus = p.getBus (isInput, i);
            out << "bus: " << (isInput ? "in " : "out ") << i << " \"" << bus->getName() << "\" "
                << bus->getDefaultLayout().getDescription() << ", "
                << (bus->isEnabled() ? "enabled" : "disabled") << "\n";
        }
    }

    int index = 0;
    for (auto* param : p.getParameters())
    {
        // The default appears twice: as a normalised number with six decimals and as the plug-in's
        // own text for that value.
        out << "parameter: " << index++ << " \"" << param->getName (1024) << "\" default "
            << juce::String (param->getDefaultValue(), 6) << " \""
            << param->getText (param->getDefaultValue(), 1024) << "\" value \""
            << param->getCurrentValueAsText() << "\"\n";
    }
    return out;
}

juce::AudioBuffer<float> makeSignal (const juce::String& kind, int channels, int samples, double rate)
{
    juce::AudioBuffer<float> signal (channels, samples);
    signal.clear();
    if (kind == "impulse")
    {
        // A single 0.5 impulse at sample 0 of channel 0; every other channel stays silent.
        if (samples > 0)
            signal.setSample (0, 0, 0.5f);
    }
    else if (kind == "sine")
    {
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                signal.setSample (c, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / rate));
    }
    else if (kind == "noise")
    {
        // A fixed seed makes every run produce the same noise; values lie in [-0.5, 0.5) and each
        // channel gets different ones.
        juce::Random random (1234);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                signal.setSample (c, i, random.nextFloat() - 0.5f);
    }
    // Any other kind leaves the buffer silent from the clear above.
    return signal;
}
} // namespace hostkit
