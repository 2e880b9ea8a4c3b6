// The engine's per-sample loop, built once for each code path.
//
// Written for the machine: the block's smoothers that stand still are read
// once, the loop filters' states and every fade the loop moves are kept in
// locals (the compiler must otherwise reload any float member after each
// store into a buffer), the modulation's sine and cosine are rotated instead
// of computed, and the saturator's kernel for the path is inlined.
#include "VeskProcessor.h"

// The vector helpers are always inlined: the ABI note on their eight-float
// arguments, given once the file is compiled, does not apply.
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "BlockRamp.h"
#include "QuadratureRotation.h"

#include <cmath>

namespace vesk
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Knee 0.9, ceiling 1.0: the wet output never reaches full scale.
VESK_ALWAYS_INLINE float outputSoftClip (float o)
{
    const float magnitude = std::abs (o);
    if (magnitude <= 0.9f)
        return o;
    return std::copysign (0.9f + 0.1f * std::tanh ((magnitude - 0.9f) / 0.1f), o);
}

// Knee 4, ceiling 8: whatever the feedback, the loop cannot run away.
VESK_ALWAYS_INLINE float loopLimit (float l)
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

VESK_ALWAYS_INLINE LoopInputs route (int routing, float feedbackL, float feedbackR, float inputL, float inputR, float inputMono)
{
    if (routing == (int) DelayMode::pingPong)
        return { inputMono + feedbackR, feedbackL };
    if (routing == (int) DelayMode::mono)
    {
        const float both = (feedbackL + feedbackR) * 0.5f + inputMono;
        return { both, both };
    }
    return { feedbackL + inputL, feedbackR + inputR };
}

// Both diffusers at once: their stages have the same lengths and their
// indices move together, so one index serves both. The block keeps the
// stages' pointers and indices here and hands the indices back at its end.
struct DiffuserPair
{
    struct Stage
    {
        float* left;
        float* right;
        int length, index;
    };
    Stage stages[4];

    explicit DiffuserPair (Diffuser (&diffusers)[2]) noexcept
    {
        for (int k = 0; k < 4; ++k)
            stages[k] = { diffusers[0].stages[k].buffer.data(), diffusers[1].stages[k].buffer.data(),
                          (int) diffusers[0].stages[k].buffer.size(), diffusers[0].stages[k].index };
    }

    void handBack (Diffuser (&diffusers)[2]) const noexcept
    {
        for (int k = 0; k < 4; ++k)
            diffusers[0].stages[k].index = diffusers[1].stages[k].index = stages[k].index;
    }

    VESK_ALWAYS_INLINE void process (float& left, float& right, float g) noexcept
    {
        for (auto& st : stages)
        {
            const int index = st.index;
            const float vL = st.left[index], vR = st.right[index];
            const float wL = vL * g + left, wR = vR * g + right;
            st.left[index] = wL;
            st.right[index] = wR;
            left = vL - wL * g;
            right = vR - wR * g;
            st.index = index + 1 == st.length ? 0 : index + 1;
        }
    }
};

// The loop filters of both channels in the lanes of one vector (the upper two
// lanes repeat the lower two), with the same steps in the same order as one
// channel's.
struct FilterPair
{
    Float4 s1, s2;
    float a1, a2, a3, m0, m1, m2;

    explicit FilterPair (const StateVariableFilter& f) noexcept
        : s1 { f.ic1eq[0], f.ic1eq[1], f.ic1eq[0], f.ic1eq[1] }, s2 { f.ic2eq[0], f.ic2eq[1], f.ic2eq[0], f.ic2eq[1] }
    {
        takeCoefficients (f);
    }

    void takeCoefficients (const StateVariableFilter& f) noexcept
    {
        a1 = f.a1, a2 = f.a2, a3 = f.a3, m0 = f.m0, m1 = f.m1, m2 = f.m2;
    }

    void handBack (StateVariableFilter& f) const noexcept
    {
        for (int c = 0; c < 2; ++c)
            f.ic1eq[c] = s1[c], f.ic2eq[c] = s2[c];
    }

    VESK_ALWAYS_INLINE Float4 process (Float4 x) noexcept
    {
        return StateVariableFilter::tick (x, s1, s2, a1, a2, a3, m0, m1, m2);
    }
};

struct DcBlockerPair
{
    Float4 x1, y1;
    float pole;

    explicit DcBlockerPair (const DcBlocker& dc) noexcept
        : x1 { dc.dcX1[0], dc.dcX1[1], dc.dcX1[0], dc.dcX1[1] }, y1 { dc.dcY1[0], dc.dcY1[1], dc.dcY1[0], dc.dcY1[1] }, pole (dc.dcPole)
    {
    }

    void handBack (DcBlocker& dc) const noexcept
    {
        for (int c = 0; c < 2; ++c)
            dc.dcX1[c] = x1[c], dc.dcY1[c] = y1[c];
    }

    VESK_ALWAYS_INLINE Float4 process (Float4 x) noexcept
    {
        const Float4 y = x - x1 + pole * y1;
        x1 = x;
        y1 = y;
        return y;
    }
};

// A delay line's fields in locals for the block.
struct LineView
{
    float* data;
    int size, writeIndex, written;

    explicit LineView (DelayLine& line) noexcept
        : data (line.buffer.data()), size (line.size), writeIndex (line.writeIndex), written (line.written)
    {
    }

    void handBack (DelayLine& line) const noexcept
    {
        line.writeIndex = writeIndex;
        line.written = written;
    }

    VESK_ALWAYS_INLINE float read (float delay) const noexcept
    {
        return DelayLine::readFrom (data, size, writeIndex, written, delay);
    }

    VESK_ALWAYS_INLINE void write (float x) noexcept { DelayLine::writeInto (data, size, writeIndex, written, x); }
};

// Where the two sides read, before the modulation: both sides are compensated
// by the same latency, now and (while a latency crossfade runs) before.
VESK_ALWAYS_INLINE void readBases (const float (&delayNow)[2], float depth, float latencyNowTarget, float latencyBeforeTarget,
                                   bool crossfading, float (&base)[2], float (&baseBefore)[2], float (&modRoom)[2]) noexcept
{
    float headroom[2], compensation[2], previousCompensation[2];
    for (int c = 0; c < 2; ++c)
    {
        headroom[c] = std::max (33.0f, delayNow[c]) - 1.0f;
        modRoom[c] = std::min (std::max (headroom[c] - 32.0f, 0.0f), depth);
        const float room = headroom[c] - modRoom[c] - 32.0f;
        compensation[c] = room < 0.0f ? 0.0f : std::min (latencyNowTarget, room);
        previousCompensation[c] = room < 0.0f ? 0.0f : std::min (latencyBeforeTarget, room);
    }
    const float latencyNow = std::min (compensation[0], compensation[1]);
    const float latencyBefore = crossfading ? std::min (previousCompensation[0], previousCompensation[1]) : latencyNow;
    for (int c = 0; c < 2; ++c)
    {
        base[c] = (headroom[c] - 31.0f) - latencyNow;
        baseBefore[c] = (headroom[c] - 31.0f) - latencyBefore;
    }
}

VESK_ALWAYS_INLINE Float4 bypassBlend (Float4 filtered, Float4 replacement, float b) noexcept
{
    return b > 0.0f ? filtered + (replacement - filtered) * b : filtered;
}
} // namespace

bool VeskProcessor::loopIsSteady (const SampleLoop& loop) const noexcept
{
    for (auto* s : { &freezeAmount, &diffusionAmount, &diffusionOn, &modDepthSamples, &duckingAmount, &feedbackGain,
                     &driveAmount, &widthAmount, &mixAmount, &loopFilters.lowCutBypass, &loopFilters.highCutBypass })
        if (s->isSmoothing())
            return false;
    const bool gliding = glideOffset[0] != 0.0f || glideOffset[1] != 0.0f || glideVelocity[0] != 0.0f || glideVelocity[1] != 0.0f;
    return ! gliding && ! loop.cutoffRamp && ! loop.freezeNow && freezeFade == 0.0f && inputFade >= 1.0f
           && latencyFade >= 1.0f && modeFade >= 1.0f && monoLfoBlend == loop.lfoBlendTarget;
}

template <CodePath path, bool steady>
inline void VeskProcessor::processSamples (const SampleLoop& loop) noexcept
{
    float* const left = loop.left;
    float* const right = loop.right;

    BlockRamp<Linear> freezeRamp (freezeAmount), diffusionRamp (diffusionAmount), diffusionOnRamp (diffusionOn),
        depthRamp (modDepthSamples), duckRamp (duckingAmount), feedbackRamp (feedbackGain), driveRamp (driveAmount),
        widthRamp (widthAmount), mixRamp (mixAmount), lowBypassRamp (loopFilters.lowCutBypass),
        highBypassRamp (loopFilters.highCutBypass);

    // Locals for every value the loop moves, written back after it.
    float fadeIn = inputFade;
    float latencyBlendNow = latencyFade;
    float routingFade = modeFade;
    float lfoBlend = monoLfoBlend;
    float freezeNowFade = freezeFade;
    float offset[2] = { glideOffset[0], glideOffset[1] };
    float velocity[2] = { glideVelocity[0], glideVelocity[1] };
    float delayNow[2] = { delaySamples[0], delaySamples[1] };
    const float target[2] = { targetDelaySamples[0], targetDelaySamples[1] };
    const float frozenAt[2] = { frozenDelay[0], frozenDelay[1] };
    const float latencyNowTarget = latencyCurrent, latencyBeforeTarget = latencyPrevious;
    const float fadeInStep = inputFadeStep, latencyStep = latencyFadeStep, routingStep = modeFadeStep;
    const float glideCoef = glideCoefficient;
    double phase = lfoPhase;
    QuadratureRotation lfo;
    lfo.start (phase, loop.lfoIncrement);
    int clean = cleanIndex;

    FilterPair lowCutState (loopFilters.lowCutFilter), highCutState (loopFilters.highCutFilter);
    DcBlockerPair dc (loopFilters.dcBlocker);
    DiffuserPair diffuserPair (diffusers);
    LineView lines[2] = { LineView (delayLines[0]), LineView (delayLines[1]) };

    // A glide at rest stays at rest within the block (the targets only move
    // between blocks): the delays are their targets throughout, and with the
    // depth standing still so are the read positions but for the modulation.
    const bool gliding = offset[0] != 0.0f || offset[1] != 0.0f || velocity[0] != 0.0f || velocity[1] != 0.0f;
    if (! gliding && loop.numSamples > 0)
        delayNow[0] = target[0], delayNow[1] = target[1];
    const bool positionsStill = ! gliding && ! depthRamp.moving;
    // A freeze fade at rest at 0 leaves every read position where it is.
    const bool freezeIdle = ! loop.freezeNow && freezeNowFade == 0.0f;
    float stillBase[2] {}, stillBaseBefore[2] {}, stillModRoom[2] {};
    if (positionsStill)
        readBases (delayNow, depthRamp.held, latencyNowTarget, latencyBeforeTarget, true, stillBase, stillBaseBefore, stillModRoom);
    float envelope = ducker.envelope;
    const float attack = ducker.attackCoef, release = ducker.releaseCoef;

    for (int i = 0; i < loop.numSamples; ++i)
    {
        const float inL = left[i];
        const float inR = right[i];

        const float freezeLevel = freezeRamp.template next<steady>();
        const float inputGain = (1.0f - freezeLevel) * fadeIn;
        if (! steady && fadeIn < 1.0f)
            fadeIn = std::min (1.0f, fadeIn + fadeInStep);

        const float diffusionCoefficient = diffusionRamp.template next<steady>();
        const float diffusionBlend = diffusionOnRamp.template next<steady>();

        const float latencyBlend = latencyBlendNow;
        if (! steady && latencyBlendNow < 1.0f)
            latencyBlendNow = std::min (1.0f, latencyBlendNow + latencyStep);

        phase += loop.lfoIncrement;
        if (phase > twoPi)
            phase -= twoPi;
        lfo.advance();

        const float depth = depthRamp.template next<steady>();
        const float duckDepth = duckRamp.template next<steady>();

        const float waveLeft = (float) lfo.sine;
        const float quadrature = (float) lfo.cosine;
        if (steady)
            ;
        else if (lfoBlend < loop.lfoBlendTarget)
            lfoBlend = std::min (loop.lfoBlendTarget, lfoBlend + routingStep);
        else if (lfoBlend > loop.lfoBlendTarget)
            lfoBlend = std::max (loop.lfoBlendTarget, lfoBlend - routingStep);
        const float waveRight = lfoBlend <= 0.0f   ? quadrature
                                : lfoBlend >= 1.0f ? waveLeft
                                                   : quadrature + (waveLeft - quadrature) * lfoBlend;

        for (int c = 0; c < 2 && ! steady && gliding; ++c)
        {
            const float wanted = juce::jlimit (-1.0f, 0.5f, offset[c] * -loop.glideRate);
            velocity[c] += (wanted - velocity[c]) * glideCoef;
            offset[c] += velocity[c];
            if (std::abs (offset[c]) < 0.001f && std::abs (velocity[c]) < 1.0e-5f)
                offset[c] = velocity[c] = 0.0f;
            delayNow[c] = target[c] + offset[c];
        }

        if (steady)
            ;
        else if (loop.freezeNow)
        {
            if (freezeNowFade < 1.0f)
            {
                freezeNowFade += (1.0f - freezeNowFade) * loop.freezeCoefficient;
                if (freezeNowFade > 0.999f)
                    freezeNowFade = 1.0f;
            }
        }
        else if (freezeNowFade > 0.0f)
        {
            freezeNowFade += (0.0f - freezeNowFade) * loop.freezeCoefficient;
            if (freezeNowFade < 0.0001f)
                freezeNowFade = 0.0f;
        }

        // Read positions: both sides are compensated by the same latency.
        float base[2], baseBefore[2], modRoom[2];
        if (steady || positionsStill)
        {
            for (int c = 0; c < 2; ++c)
                base[c] = stillBase[c], baseBefore[c] = stillBaseBefore[c], modRoom[c] = stillModRoom[c];
        }
        else
        {
            readBases (delayNow, depth, latencyNowTarget, latencyBeforeTarget, latencyBlend < 1.0f, base, baseBefore, modRoom);
        }

        float taps[2];
        for (int c = 0; c < 2; ++c)
        {
            const float wave = c == 0 ? waveLeft : waveRight;
            const float frozenPosition = frozenAt[c];
            const float fade = freezeNowFade;
            const auto towardFrozen = [frozenPosition, fade, freezeIdle] (float position)
            {
                if (steady || freezeIdle)
                    return position;
                return fade >= 1.0f ? frozenPosition : position + (frozenPosition - position) * fade;
            };

            const float position = base[c] + modRoom[c] * wave;
            float tap = lines[c].read (towardFrozen (position));
            if (! steady && latencyBlend < 1.0f)
            {
                const float before = baseBefore[c] + modRoom[c] * wave;
                const float tapBefore = lines[c].read (towardFrozen (before));
                tap = tapBefore + (tap - tapBefore) * latencyBlend;
            }
            taps[c] = tap;
        }

        const float loopGain = feedbackRamp.template next<steady>();
        const float driveLevel = driveRamp.template next<steady>();

        float diffused[2] = { taps[0], taps[1] };
        diffuserPair.process (diffused[0], diffused[1], diffusionCoefficient);
        if (diffusionBlend < 1.0f)
            for (int c = 0; c < 2; ++c)
                diffused[c] = taps[c] + (diffused[c] - taps[c]) * diffusionBlend;
        const float feedbackL = loopGain * diffused[0];
        const float feedbackR = loopGain * diffused[1];

        if (! steady && loop.cutoffRamp)
        {
            loopFilters.advanceCutoffs (i);
            if ((i & 15) == 0)
            {
                lowCutState.takeCoefficients (loopFilters.lowCutFilter);
                highCutState.takeCoefficients (loopFilters.highCutFilter);
            }
        }

        const float inputL = inputGain * inL;
        const float inputR = inputGain * inR;
        const float inputMono = (inputL + inputR) * 0.5f;
        auto loopIn = route (activeMode, feedbackL, feedbackR, inputL, inputR, inputMono);
        if (! steady && routingFade < 1.0f)
        {
            const auto before = route (previousMode, feedbackL, feedbackR, inputL, inputR, inputMono);
            loopIn.left = before.left + (loopIn.left - before.left) * routingFade;
            loopIn.right = before.right + (loopIn.right - before.right) * routingFade;
            routingFade = std::min (1.0f, routingFade + routingStep);
        }

        const auto shaper = ShaperSettings::forDrive (driveLevel);
        float residualL, residualR;
        if constexpr (path == CodePath::avx2Fma)
            saturator.processPairAvx2 (loopIn.left, loopIn.right, shaper, residualL, residualR);
        else
            saturator.processPairBaseline (loopIn.left, loopIn.right, shaper, residualL, residualR);
        const float cleanL = cleanDelay[0][clean];
        const float cleanR = cleanDelay[1][clean];
        cleanDelay[0][clean] = loopIn.left;
        cleanDelay[1][clean] = loopIn.right;
        if (++clean == 31)
            clean = 0;
        const float eL = (1.0f - freezeLevel) * residualL + cleanL, eR = (1.0f - freezeLevel) * residualR + cleanR;
        const Float4 e { eL, eR, eL, eR };

        const float lowBypass = lowBypassRamp.template next<steady>();
        const float highBypass = highBypassRamp.template next<steady>();
        const Float4 blocked = dc.process (e);
        const Float4 highPassed = bypassBlend (lowCutState.process (e), blocked, lowBypass);
        Float4 lowPassed = bypassBlend (highCutState.process (highPassed), highPassed, highBypass);
        if (freezeLevel > 0.0f)
            lowPassed += (e - lowPassed) * freezeLevel;
        const float toWrite[2] = { loopLimit (lowPassed[0]), loopLimit (lowPassed[1]) };
        lines[0].write (toWrite[0]);
        lines[1].write (toWrite[1]);

        const float widthNow = widthRamp.template next<steady>();
        const float mid = (diffused[0] + diffused[1]) * 0.5f;
        const float sideSignal = (diffused[0] - diffused[1]) * 0.5f * widthNow;

        const float detector = loop.useSidechain ? std::max (std::abs (loop.keyA[i]), std::abs (loop.keyB[i]))
                                                 : std::max (std::abs (inL), std::abs (inR));
        envelope = detector + (envelope - detector) * (detector > envelope ? attack : release);
        const float duckGain = duckingGain (duckDepth, envelope);

        const float mixNow = mixRamp.template next<steady>();
        const float wetGain = std::min (2.0f * mixNow, 1.0f);
        const float dryGain = std::min (2.0f * (1.0f - mixNow), 1.0f);

        if (loop.stereoBus)
        {
            left[i] = outputSoftClip ((mid + sideSignal) * duckGain) * wetGain + dryGain * inL;
            right[i] = outputSoftClip ((mid - sideSignal) * duckGain) * wetGain + dryGain * inR;
        }
        else
        {
            // Ping-Pong sums the two lines (each repeat at full level); the
            // other routings average them.
            const float lineSum = (loop.previousWasPingPong + (loop.singleChannelPingPong - loop.previousWasPingPong) * routingFade) * 0.5f + 0.5f;
            left[i] = outputSoftClip (lineSum * (diffused[0] + diffused[1]) * duckGain) * wetGain + dryGain * inL;
        }
    }

    inputFade = fadeIn;
    latencyFade = latencyBlendNow;
    modeFade = routingFade;
    monoLfoBlend = lfoBlend;
    freezeFade = freezeNowFade;
    for (int c = 0; c < 2; ++c)
    {
        glideOffset[c] = offset[c];
        glideVelocity[c] = velocity[c];
        delaySamples[c] = delayNow[c];
    }
    lowCutState.handBack (loopFilters.lowCutFilter);
    highCutState.handBack (loopFilters.highCutFilter);
    dc.handBack (loopFilters.dcBlocker);
    diffuserPair.handBack (diffusers);
    lines[0].handBack (delayLines[0]);
    lines[1].handBack (delayLines[1]);
    ducker.envelope = envelope;
    lfoPhase = phase;
    cleanIndex = clean;
}

// Each path's loop takes every call it makes into itself, so that all of it is
// built for that path's instruction set.
__attribute__ ((flatten)) void VeskProcessor::processSamplesBaseline (const SampleLoop& loop) noexcept
{
    if (loopIsSteady (loop))
        processSamples<CodePath::baseline, true> (loop);
    else
        processSamples<CodePath::baseline, false> (loop);
}

VESK_AVX2_FMA __attribute__ ((flatten)) void VeskProcessor::processSamplesWide (const SampleLoop& loop) noexcept
{
    if (loopIsSteady (loop))
        processSamples<CodePath::avx2Fma, true> (loop);
    else
        processSamples<CodePath::avx2Fma, false> (loop);
}
} // namespace vesk
