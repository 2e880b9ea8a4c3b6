#include "VeskProcessor.h"

#include "DelayMode.h"
#include "SmoothedTarget.h"

#include <cmath>

namespace vesk
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
} // namespace

void VeskProcessor::prepareDsp (double newSampleRate, int)
{
    const double fs = newSampleRate;
    const float fsf = (float) fs;
    sampleRate = fs;

    for (auto& line : delayLines)
        line.prepare (fs);

    for (auto& diffuser : diffusers)
        diffuser.prepare (fs);

    latencyPrevious = latencyCurrent = 0.0f;
    latencyFade = 1.0f;
    diffusionLatency = Diffuser::latencyFor (fs);
    latencyFadeStep = (float) (1.0 / (fs * 0.04));

    codePath = chooseCodePath();
    saturator.designFilters();
    saturator.prepareChannels (2);
    saturator.reset();

    glideCoefficient = 1.0f - std::exp (-1.0f / (fsf * 0.02f));

    loopFilters.prepare (fs);
    const int fiftyMs = (int) std::floor (0.05 * fs);

    activeMode = previousMode = -1;
    modeFade = 1.0f;
    modeFadeStep = (float) (1.0 / (fs * 0.03));

    ducker.prepare (fs);

    for (auto* s : { &feedbackGain, &mixAmount, &widthAmount, &driveAmount, &diffusionAmount, &diffusionOn,
                     &duckingAmount, &modDepthSamples, &outputGain })
        s->reset (fiftyMs);
    freezeAmount.reset ((int) std::floor (0.02 * fs));

    monoLfoBlend = 0.0f;

    started = false;
    inputFade = 1.0f;
    inputFadeStep = (float) (1.0 / (fs * 0.01));

    for (int c = 0; c < 2; ++c)
    {
        delaySamples[c] = targetDelaySamples[c] = getDelayTimeMs (c) * 0.001f * fsf;
        glideOffset[c] = glideVelocity[c] = 0.0f;
    }
}

void VeskProcessor::resetDsp()
{
    for (auto& line : delayLines)
        line.clear();
    for (auto& diffuser : diffusers)
        diffuser.clear();
    saturator.reset();
    for (auto& ring : cleanDelay)
        std::fill (std::begin (ring), std::end (ring), 0.0f);
    cleanIndex = 0;
    glideVelocity[0] = glideVelocity[1] = 0.0f;
    loopFilters.reset();
    ducker.reset();
    lfoPhase = 0.0;
    freezeFade = 0.0f;
    frozen = false;
    started = false;
    inputFade = 1.0f;
}

void VeskProcessor::processDsp (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>* sidechain)
{
    const int numSamples = buffer.getNumSamples();
    const float fsf = (float) sampleRate;

    const bool useSidechain = externalSc->get() && sidechain != nullptr && sidechain->getNumChannels() >= 1
                              && sidechain->getNumSamples() >= numSamples;
    const float* keyA = useSidechain ? sidechain->getReadPointer (0) : nullptr;
    const float* keyB = useSidechain ? sidechain->getReadPointer (sidechain->getNumChannels() >= 2 ? 1 : 0) : nullptr;

    updateHostTempo (getPlayHead());

    buffer.setNotClear();
    const bool stereoBus = buffer.getNumChannels() >= 2;
    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (stereoBus ? 1 : 0);

    const int routing = mode->getIndex();
    const bool freezeNow = freeze->get();

    const bool cutoffRamp = loopFilters.beginBlock (lowCut->get(), highCut->get(), firstBlock);

    if (activeMode < 0 || firstBlock)
    {
        previousMode = activeMode = routing;
        modeFade = 1.0f;
        monoLfoBlend = routing == (int) DelayMode::mono ? 1.0f : 0.0f;
    }
    else if (routing != activeMode)
    {
        previousMode = activeMode;
        activeMode = routing;
        modeFade = 0.0f;
    }

    const float diffusionPercent = diffusion->get();
    const float outputDb = output->get();
    setSmoothedTarget (feedbackGain, freezeNow ? 1.0f : feedback->get() / 100.0f, firstBlock);
    setSmoothedTarget (mixAmount, mix->get() / 100.0f, firstBlock);
    setSmoothedTarget (widthAmount, width->get() / 100.0f, firstBlock);
    setSmoothedTarget (driveAmount, drive->get() / 100.0f, firstBlock);
    setSmoothedTarget (duckingAmount, ducking->get() / 100.0f, firstBlock);
    setSmoothedTarget (modDepthSamples, modDepth->get() / 100.0f * 4.0f * 0.001f * fsf, firstBlock);
    setSmoothedTarget (freezeAmount, freezeNow ? 1.0f : 0.0f, firstBlock);
    setSmoothedTarget (diffusionAmount, diffusionPercent / 100.0f * 0.7f, firstBlock);
    setSmoothedTarget (diffusionOn, diffusionPercent > 0.0f ? 1.0f : 0.0f, firstBlock);
    setSmoothedTarget (outputGain, outputDb > -1000.0f ? std::pow (10.0f, outputDb * 0.05f) : 0.0f, firstBlock);

    for (int c = 0; c < 2; ++c)
    {
        const float t = getDelayTimeMs (c) * 0.001f * fsf;
        if (t != targetDelaySamples[c])
        {
            glideOffset[c] += targetDelaySamples[c] - t;
            targetDelaySamples[c] = t;
        }
    }

    if (firstBlock)
    {
        for (int c = 0; c < 2; ++c)
        {
            delaySamples[c] = targetDelaySamples[c];
            glideOffset[c] = 0.0f;
        }
        // A restart clears every tail and fades the input back in; a frozen
        // loop is kept.
        if ((started || playbackInterrupted) && ! freezeNow)
        {
            resetDsp();
            inputFade = 0.0f;
        }
    }
    started = true;

    const float glideRate = 1.0f - std::exp (-1.0f / (fsf * 0.12f));
    const double lfoIncrement = modRate->get() * twoPi / sampleRate;
    const float freezeCoefficient = 1.0f - std::exp (-1.0f / (fsf * 0.3f));

    const float latencyTarget = diffusionPercent > 0.0f ? diffusionLatency : 0.0f;
    if (firstBlock)
    {
        latencyPrevious = latencyTarget;
        latencyFade = 1.0f;
        glideVelocity[0] = glideVelocity[1] = 0.0f;
        latencyCurrent = latencyTarget;
    }
    else if (latencyTarget != latencyCurrent)
    {
        if (latencyFade < 1.0f && latencyTarget == latencyPrevious)
        {
            std::swap (latencyPrevious, latencyCurrent);
            latencyFade = 1.0f - latencyFade;
        }
        else
        {
            latencyPrevious = latencyCurrent;
            latencyCurrent = latencyTarget;
            latencyFade = 0.0f;
        }
    }

    if (freezeNow && ! frozen)
    {
        const float depth = modDepthSamples.getCurrentValue();
        for (int c = 0; c < 2; ++c)
        {
            const float headroom = std::max (33.0f, delaySamples[c]) - 1.0f;
            const float modRoom = std::min (std::max (headroom - 32.0f, 0.0f), depth);
            const float room = headroom - modRoom - 32.0f;
            const float latency = room < 0.0f ? 0.0f : std::min (latencyCurrent, room);
            frozenDelay[c] = std::round (headroom - 31.0f - latency);
        }
    }
    frozen = freezeNow;

    SampleLoop loop;
    loop.left = left;
    loop.right = right;
    loop.keyA = keyA;
    loop.keyB = keyB;
    loop.numSamples = numSamples;
    loop.stereoBus = stereoBus;
    loop.useSidechain = useSidechain;
    loop.freezeNow = freezeNow;
    loop.cutoffRamp = cutoffRamp;
    loop.glideRate = glideRate;
    loop.freezeCoefficient = freezeCoefficient;
    loop.lfoIncrement = lfoIncrement;
    loop.lfoBlendTarget = routing == (int) DelayMode::mono ? 1.0f : 0.0f;
    loop.singleChannelPingPong = routing == (int) DelayMode::pingPong ? 1.0f : 0.0f;
    loop.previousWasPingPong = previousMode == (int) DelayMode::pingPong ? 1.0f : 0.0f;
    if (codePath == CodePath::avx2Fma)
        processSamplesWide (loop);
    else
        processSamplesBaseline (loop);

    if (! outputGain.isSmoothing())
    {
        const float gain = outputGain.getTargetValue();
        if (gain != 1.0f)
            buffer.applyGain (gain);
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const float gain = outputGain.getNextValue();
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                buffer.getWritePointer (c)[i] *= gain;
        }
    }
}
} // namespace vesk
