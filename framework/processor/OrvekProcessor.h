#pragma once

#include "ABCompare.h"
#include "DryDelayLine.h"
#include "FactoryPreset.h"
#include "LevelMatch.h"
#include "LevelMeterSource.h"
#include "MillisecondClock.h"
#include "OnOffParameter.h"
#include "PresetManager.h"
#include "ProcessorOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <set>

namespace orvek
{
// The framework's processor base: buses, the "bypass" parameter, the
// parameter tree and the audio road around a product's engine.
class OrvekProcessor : public juce::AudioProcessor,
                       public juce::AudioProcessorListener
{
public:
    OrvekProcessor (juce::AudioProcessorValueTreeState::ParameterLayout layout,
                    juce::String pluginName,
                    std::vector<FactoryPreset> factoryPresets,
                    ProcessorOptions options);
    ~OrvekProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    void reset() override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // juce::AudioProcessorListener
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override;

    static BusesProperties makeBusesProperties (ProcessorOptions options);
    static juce::AudioProcessorValueTreeState::ParameterLayout
        withBypassParameter (juce::AudioProcessorValueTreeState::ParameterLayout layout);
    static void sanitise (juce::AudioBuffer<float>& buffer);

    // Matched bypass: bypass with Match on, and back to the previous Match.
    bool toggleMatchedBypass();

    // Editor settings kept with the saved state. They live in atomics and are
    // written into the saved tree at save time, so a resize never writes the
    // live tree while the host saves.
    float getUiScale() const;      // 1.0 when never set
    void setUiScale (float newScale);
    int getOnyxFinish() const;     // 1 (Purple) when never set
    void setOnyxFinish (int newFinish);

    // True while the framework applies a snapshot of its own (see ScopedSnapshotApplication).
    bool isApplyingSnapshot() const noexcept { return snapshotApplications.load() > 0; }

    // Records a change the framework made outside any gesture (the settings a
    // preset load keeps) into the open undo step, so that redo keeps it too.
    void recordChangeForUndo (juce::RangedAudioParameter& parameter);

    // Taken around every write of the parameter tree that this framework makes
    // and around the state calls, which the host may make on a thread of its own.
    juce::CriticalSection stateLock;

private:
    // Ahead of the members whose constructors may already apply snapshots.
    std::atomic<int> snapshotApplications { 0 };
    std::atomic<int> stateLoadsPending { 0 };

public:
    // The wall clock of the stall and declick rules; tests substitute their own.
    void setClock (const MillisecondClock& newClock) { clock = &newClock; }

    const juce::String pluginName;

    juce::UndoManager undoManager { 30000, 30 };

private:
    std::set<int> openGestures;

public:
    juce::AudioProcessorValueTreeState apvts;
    PresetManager presetManager;

protected:
    // Hooks for the product's engine.
    virtual void prepareDsp (double sampleRate, int maximumBlockSize) = 0;
    virtual void processDsp (juce::AudioBuffer<float>& mainBus, juce::AudioBuffer<float>* sidechain) = 0;
    virtual void resetDsp() {}
    virtual bool renderDrySignal (juce::AudioBuffer<float>& destination, int numChannels, int numSamples);
    virtual void processBypassedBlock (juce::AudioBuffer<float>& mainBus);
    virtual void upgradeState (juce::ValueTree& state, int storedVersion);
    virtual int computeLatencySamples() { return -1; }

    bool isBypassEngaged() const;

private:
    OnOffParameter* bypassParameter = nullptr;
    const bool monoToStereo;

public:
    ABCompare abCompare;

public:
    LevelMeterSource outputMeter;

private:
    void resetDryDelay();

    juce::AudioBuffer<float> dryBuffer, drySignalBuffer, sidechainCopy;
    DryDelayLine dryDelay;
    int dryFadeSamples = 441;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> bypassRamp { 0.0f }, deltaRamp { 0.0f };

public:
    std::atomic<bool> deltaOn { false };
    LevelMatch loudnessMatch;
    std::atomic<bool> matchOn { false };
    bool matchedBypass = false;

private:
    bool savedMatchOn = false;

public:
    bool firstBlock = true;

private:
    std::atomic<bool> resetRequested { false };
    int drySignalRampPosition = 1 << 30;
    bool snapBypass = true;
    double preparedSampleRate = 44100.0;
    int declickLength = 308, declickPosition = 308;
    bool declickPending = false;
    float lastOutput[2] { 0.0f, 0.0f };
    float declickOffset[2] { 0.0f, 0.0f };
    std::uint32_t lastBlockTime = 0;
    juce::int64 expectedHostPosition = -1;
    std::atomic<bool> prepared { false }, preparing { false };
    const MillisecondClock* clock = &MillisecondClock::system();

public:
    bool playbackInterrupted = false;

private:
    friend class ScopedSnapshotApplication;

    void reportLatencyIfChanged();
    void recordGestureChange (juce::RangedAudioParameter& parameter);
    void syncTreeValue (juce::RangedAudioParameter& parameter);
    bool enterStateLockForGesture();
    void clearUndoHistoryAfterStateLoad();


    // Editor settings: "absent" until set or restored, so that a state that
    // never had them is written without them.
    std::atomic<bool> uiScaleSet { false }, onyxFinishSet { false }, onyxFinishSetFirst { false };
    std::atomic<float> uiScaleValue { 1.0f };
    std::atomic<int> onyxFinishValue { 1 };

    // A state loaded on the host's thread clears the undo history on the message thread.
    struct UndoHistoryClearer : juce::AsyncUpdater
    {
        explicit UndoHistoryClearer (juce::UndoManager& um) : undo (um) {}
        ~UndoHistoryClearer() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override { undo.clearUndoHistory(); }
        juce::UndoManager& undo;
    };
    UndoHistoryClearer undoHistoryClearer { undoManager };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvekProcessor)
};
} // namespace orvek
