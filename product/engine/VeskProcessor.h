#pragma once

#include "DelayLine.h"
#include "DelayMode.h"
#include "Diffuser.h"
#include "EnvelopeFollower.h"
#include "LoopFilters.h"
#include "NoteValues.h"
#include "OversampledSaturator.h"
#include "ParameterIds.h"
#include "framework/processor/OrvekProcessor.h"

#include <atomic>
#include <vector>

namespace vesk
{
// The delay product's processor.
class VeskProcessor : public orvek::OrvekProcessor
{
public:
    VeskProcessor();
    ~VeskProcessor() override;

    double getTailLengthSeconds() const override;
    juce::AudioProcessorEditor* createEditor() override;

    static std::vector<orvek::FactoryPreset> createPresets();
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // The delay time of one side in ms, 0 left and 1 right, as the sync, link
    // and mode settings and the host tempo make it.
    float getDelayTimeMs (int channel) const;

    // Takes the tempo the play head reports, when it is a usable one.
    void updateHostTempo (const juce::AudioPlayHead* head);

    juce::AudioParameterFloat* const timeL;
    juce::AudioParameterFloat* const timeR;
    juce::AudioParameterFloat* const feedback;
    juce::AudioParameterFloat* const lowCut;
    juce::AudioParameterFloat* const highCut;
    juce::AudioParameterFloat* const drive;
    juce::AudioParameterFloat* const diffusion;
    juce::AudioParameterFloat* const modRate;
    juce::AudioParameterFloat* const modDepth;
    juce::AudioParameterFloat* const ducking;
    juce::AudioParameterFloat* const width;
    juce::AudioParameterFloat* const mix;
    juce::AudioParameterFloat* const output;
    juce::AudioParameterChoice* const noteL;
    juce::AudioParameterChoice* const noteR;
    juce::AudioParameterChoice* const mode;
    orvek::OnOffParameter* const sync;
    orvek::OnOffParameter* const link;
    orvek::OnOffParameter* const freeze;
    orvek::OnOffParameter* const externalSc;

    double sampleRate = 44100.0;
    std::atomic<double> hostBpm { 120.0 };

    // For inspection by tests and tools.
    const DelayLine& getDelayLine (int side) const noexcept { return delayLines[side]; }
    // The inner loops' instruction set, chosen by the last preparation.
    CodePath getCodePath() const noexcept { return codePath; }

protected:
    void prepareDsp (double newSampleRate, int maximumBlockSize) override;
    void processDsp (juce::AudioBuffer<float>& mainBus, juce::AudioBuffer<float>* sidechain) override;
    void resetDsp() override;

private:
    // Builds the presets before the layout, which an argument list could not promise.
    explicit VeskProcessor (std::vector<orvek::FactoryPreset> presets);

    using Linear = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    // What the per-sample loop takes from the block's own steps.
    struct SampleLoop
    {
        float* left = nullptr;
        float* right = nullptr;
        const float* keyA = nullptr;
        const float* keyB = nullptr;
        int numSamples = 0;
        bool stereoBus = true, useSidechain = false, freezeNow = false, cutoffRamp = false;
        float glideRate = 0.0f, freezeCoefficient = 0.0f;
        double lfoIncrement = 0.0;
        float lfoBlendTarget = 0.0f, singleChannelPingPong = 0.0f, previousWasPingPong = 0.0f;
    };

    // The loop, built once per code path (prepareDsp picks the one to call),
    // and again for blocks in which no smoother, fade or glide moves.
    template <CodePath path, bool steady>
    void processSamples (const SampleLoop& loop) noexcept;
    bool loopIsSteady (const SampleLoop& loop) const noexcept;
    void processSamplesBaseline (const SampleLoop& loop) noexcept;
    VESK_AVX2_FMA void processSamplesWide (const SampleLoop& loop) noexcept;

    CodePath codePath = CodePath::baseline;
    DelayLine delayLines[2];
    float delaySamples[2] {};
    float glideVelocity[2] {};
    float glideOffset[2] {};
    float targetDelaySamples[2] {};
    float glideCoefficient = 1.0f;
    OversampledSaturator saturator;
    float cleanDelay[2][31] {};
    int cleanIndex = 0;
    float diffusionLatency = 0.0f;
    float latencyPrevious = 0.0f, latencyCurrent = 0.0f;
    float latencyFade = 1.0f, latencyFadeStep = 1.0f;
    float frozenDelay[2] {};
    float freezeFade = 0.0f;
    bool frozen = false;
    // The loop's low and high cut with their cutoff and bypass smoothing and the DC blocker.
    LoopFilters loopFilters;
    // The routing in force; "mode" is the parameter.
    int activeMode = -1, previousMode = -1;
    float modeFade = 1.0f, modeFadeStep = 1.0f;
    float monoLfoBlend = 0.0f;
    Diffuser diffusers[2];
    EnvelopeFollower ducker;
    double lfoPhase = 0.0;
    bool started = false;
    float inputFade = 1.0f, inputFadeStep = 1.0f;
    Linear outputGain { 1.0f };
    Linear feedbackGain, mixAmount, widthAmount, driveAmount, freezeAmount, diffusionAmount, diffusionOn,
        duckingAmount, modDepthSamples;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeskProcessor)
};
} // namespace vesk
