#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace hostkit
{
// A transport the host reports to the plug-in: tempo, playing, and a sample
// position that advances with every processed block.
class HostTransport : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override;

    double bpm = 120.0;
    bool playing = false;
    bool reportsTempo = false;
    juce::int64 samplePosition = 0;
};

// One plug-in instance loaded from a VST3 bundle through JUCE's VST3 hosting.
class HostSession
{
public:
    static std::unique_ptr<HostSession> open (const juce::String& bundlePath,
                                              double sampleRate,
                                              int blockSize,
                                              juce::String& error);
    ~HostSession();

    juce::AudioPluginInstance& plugin() { return *instance; }
    const juce::PluginDescription& description() const { return desc; }

    juce::AudioProcessorParameter* parameterNamed (const juce::String& name) const;
    // Sets a parameter from the text the plug-in itself would show for it.
    bool setParameterText (const juce::String& name, const juce::String& text);
    bool setParameterNormalised (const juce::String& name, float value);

    void prepare (double sampleRate, int blockSize);
    // Runs the main input through the plug-in in blocks of the given size
    // (the last one may be shorter) and returns the main output.
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& input, int blockSize);
    void processBlock (juce::AudioBuffer<float>& buffer);

    juce::MemoryBlock saveState();
    void restoreState (const juce::MemoryBlock& state);

    HostTransport transport;
    double sampleRate = 48000.0;
    int maxBlockSize = 512;

private:
    HostSession() = default;

    juce::AudioPluginFormatManager formats;
    juce::PluginDescription desc;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::MidiBuffer midi;
};

// The bundle may be named through its library folder ("Contents/x86_64-linux/../..").
juce::String normaliseBundlePath (const juce::String& bundlePath);

// A plain-text report of the module and the instance: identity, buses and
// parameters with their default texts.
juce::String describe (const juce::String& bundlePath, HostSession& session);

juce::AudioBuffer<float> makeSignal (const juce::String& kind, int channels, int samples, double sampleRate);
} // namespace hostkit
