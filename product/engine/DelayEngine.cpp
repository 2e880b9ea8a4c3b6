#include "VeskProcessor.h"

#include "DelayMode.h"
#include "SmoothedTarget.h"

#include <cmath>

namespace vesk
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Knee 0.9, ceiling 1.0: the wet output never reaches full scale.
inline float outputSoftClip (float o)
{
    const float magnitude = std::abs (o);
    if (magnitude <= 0.9f)
        return o;
    return std::copysign (0.9f + 0.1f * std::tanh ((magnitude - 0.9f) / 0.1f), o);
}

// Knee 4, ceiling 8: whatever the feedback, the loop cannot run away.
inline float loopLimit (float l)
{
    const float magnitude = std::abs (l);
    if (magnitude <= 4.0f)
        return l;
    return std::copysign (4.0f + 4.0f * std::tanh ((magnitude - 4.0f) * 0.25f), l);
}

struct LoopInputs
{
    float left, right;
};

inline LoopInputs route (int routing, float feedbackL, float feedbackR, float inputL, float inputR, float inputMono)
{
    switch (delayModeFromIndex (routing))
    {
        case DelayMode::pingPong:
            return { inputMono + feedbackR, feedbackL };
        case DelayMode::mono:
        {
            const float both = (feedbackL + feedbackR) * 0.5f + inputMono;
            return { both, both };
        }
        default:
            return { feedbackL + inputL, feedbackR + inputR };
    }
}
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

    const float lfoBlendTarget = routing == (int) DelayMode::mono ? 1.0f : 0.0f;
    const float singleChannelPingPong = routing == (int) DelayMode::pingPong ? 1.0f : 0.0f;
    const float previousWasPingPong = previousMode == (int) DelayMode::pingPong ? 1.0f : 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const float inL = left[i];
        const float inR = right[i];

        const float freezeLevel = freezeAmount.getNextValue();
        const float inputGain = (1.0f - freezeLevel) * inputFade;
        if (inputFade < 1.0f)
            inputFade = std::min (1.0f, inputFade + inputFadeStep);

        const float diffusionCoefficient = diffusionAmount.getNextValue();
        const float diffusionBlend = diffusionOn.getNextValue();

        const float latencyBlend = latencyFade;
        if (latencyFade < 1.0f)
            latencyFade = std::min (1.0f, latencyFade + latencyFadeStep);

        lfoPhase += lfoIncrement;
        if (lfoPhase > twoPi)
            lfoPhase -= twoPi;

        const float depth = modDepthSamples.getNextValue();
        const float duckDepth = duckingAmount.getNextValue();

        const float waveLeft = (float) std::sin (lfoPhase);
        const float quadrature = (float) std::cos (lfoPhase);
        if (monoLfoBlend < lfoBlendTarget)
            monoLfoBlend = std::min (lfoBlendTarget, monoLfoBlend + modeFadeStep);
        else if (monoLfoBlend > lfoBlendTarget)
            monoLfoBlend = std::max (lfoBlendTarget, monoLfoBlend - modeFadeStep);
        const float waveRight = monoLfoBlend <= 0.0f   ? quadrature
                                : monoLfoBlend >= 1.0f ? waveLeft
                                                       : quadrature + (waveLeft - quadrature) * monoLfoBlend;

        for (int c = 0; c < 2; ++c)
        {
            const float wanted = juce::jlimit (-1.0f, 0.5f, glideOffset[c] * -glideRate);
            glideVelocity[c] += (wanted - glideVelocity[c]) * glideCoefficient;
            glideOffset[c] += glideVelocity[c];
            if (std::abs (glideOffset[c]) < 0.001f && std::abs (glideVelocity[c]) < 1.0e-5f)
                glideOffset[c] = glideVelocity[c] = 0.0f;
            delaySamples[c] = targetDelaySamples[c] + glideOffset[c];
        }

        if (freezeNow)
        {
            if (freezeFade < 1.0f)
            {
                freezeFade += (1.0f - freezeFade) * freezeCoefficient;
                if (freezeFade > 0.999f)
                    freezeFade = 1.0f;
            }
        }
        else if (freezeFade > 0.0f)
        {
            freezeFade += (0.0f - freezeFade) * freezeCoefficient;
            if (freezeFade < 0.0001f)
                freezeFade = 0.0f;
        }

        // Read positions: both sides are compensated by the same latency.
        float headroom[2], modRoom[2], compensation[2], previousCompensation[2];
        for (int c = 0; c < 2; ++c)
        {
            headroom[c] = std::max (33.0f, delaySamples[c]) - 1.0f;
            modRoom[c] = std::min (std::max (headroom[c] - 32.0f, 0.0f), depth);
            const float room = headroom[c] - modRoom[c] - 32.0f;
            compensation[c] = room < 0.0f ? 0.0f : std::min (latencyCurrent, room);
            previousCompensation[c] = room < 0.0f ? 0.0f : std::min (latencyPrevious, room);
        }
        const float latencyNow = std::min (compensation[0], compensation[1]);
        const float latencyBefore = latencyBlend < 1.0f ? std::min (previousCompensation[0], previousCompensation[1])
                                                        : latencyNow;

        float taps[2];
        for (int c = 0; c < 2; ++c)
        {
            const float wave = c == 0 ? waveLeft : waveRight;
            const float frozenAt = frozenDelay[c];
            const auto towardFrozen = [&] (float position)
            { return freezeFade >= 1.0f ? frozenAt : position + (frozenAt - position) * freezeFade; };

            const float position = (headroom[c] - 31.0f) - latencyNow + modRoom[c] * wave;
            float tap = delayLines[c].read (towardFrozen (position));
            if (latencyBlend < 1.0f)
            {
                const float before = (headroom[c] - 31.0f) - latencyBefore + modRoom[c] * wave;
                const float tapBefore = delayLines[c].read (towardFrozen (before));
                tap = tapBefore + (tap - tapBefore) * latencyBlend;
            }
            taps[c] = tap;
        }

        const float loopGain = feedbackGain.getNextValue();
        const float driveLevel = driveAmount.getNextValue();

        float diffused[2];
        for (int c = 0; c < 2; ++c)
        {
            float y = diffusers[c].process (taps[c], diffusionCoefficient);
            if (diffusionBlend < 1.0f)
                y = taps[c] + (y - taps[c]) * diffusionBlend;
            diffused[c] = y;
        }
        const float feedbackL = loopGain * diffused[0];
        const float feedbackR = loopGain * diffused[1];

        if (cutoffRamp)
            loopFilters.advanceCutoffs (i);

        const float inputL = inputGain * inL;
        const float inputR = inputGain * inR;
        const float inputMono = (inputL + inputR) * 0.5f;
        auto loopIn = route (activeMode, feedbackL, feedbackR, inputL, inputR, inputMono);
        if (modeFade < 1.0f)
        {
            const auto before = route (previousMode, feedbackL, feedbackR, inputL, inputR, inputMono);
            loopIn.left = before.left + (loopIn.left - before.left) * modeFade;
            loopIn.right = before.right + (loopIn.right - before.right) * modeFade;
            modeFade = std::min (1.0f, modeFade + modeFadeStep);
        }

        const auto shaper = ShaperSettings::forDrive (driveLevel);
        float residualL, residualR;
        saturator.processPair (codePath, loopIn.left, loopIn.right, shaper, residualL, residualR);
        const float cleanL = cleanDelay[0][cleanIndex];
        const float cleanR = cleanDelay[1][cleanIndex];
        cleanDelay[0][cleanIndex] = loopIn.left;
        cleanDelay[1][cleanIndex] = loopIn.right;
        if (++cleanIndex == 31)
            cleanIndex = 0;
        const float loopSignal[2] = { (1.0f - freezeLevel) * residualL + cleanL,
                                      (1.0f - freezeLevel) * residualR + cleanR };

        float toWrite[2];
        for (int c = 0; c < 2; ++c)
        {
            const float e = loopSignal[c];
            const float highPassed = loopFilters.processLowCut (c, e);
            float lowPassed = loopFilters.processHighCut (c, highPassed);
            if (freezeLevel > 0.0f)
                lowPassed += (e - lowPassed) * freezeLevel;

            toWrite[c] = loopLimit (lowPassed);
        }
        delayLines[0].write (toWrite[0]);
        delayLines[1].write (toWrite[1]);

        const float widthNow = widthAmount.getNextValue();
        const float mid = (diffused[0] + diffused[1]) * 0.5f;
        const float sideSignal = (diffused[0] - diffused[1]) * 0.5f * widthNow;

        const float detector = useSidechain ? std::max (std::abs (keyA[i]), std::abs (keyB[i]))
                                            : std::max (std::abs (inL), std::abs (inR));
        const float envelope = ducker.process (detector);
        const float duckGain = 1.0f / (1.0f + 12.0f * duckDepth * envelope);

        const float mixNow = mixAmount.getNextValue();
        const float wetGain = std::min (2.0f * mixNow, 1.0f);
        const float dryGain = std::min (2.0f * (1.0f - mixNow), 1.0f);

        if (stereoBus)
        {
            left[i] = outputSoftClip ((mid + sideSignal) * duckGain) * wetGain + dryGain * inL;
            right[i] = outputSoftClip ((mid - sideSignal) * duckGain) * wetGain + dryGain * inR;
        }
        else
        {
            // Ping-Pong sums the two lines (each repeat at full level); the
            // other routings average them.
            const float lineSum = (previousWasPingPong + (singleChannelPingPong - previousWasPingPong) * modeFade) * 0.5f + 0.5f;
            left[i] = outputSoftClip (lineSum * (diffused[0] + diffused[1]) * duckGain) * wetGain + dryGain * inL;
        }
    }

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
