/*
 * Runs the processor's audio callback. prepareToPlay sizes the dry buffers and the dry delay line,
 * and sets ramp lengths for the sample rate, so it must run before processBlock. Each block then
 * does these steps in turn: it sanitises the input and delays a dry copy to match the engine's
 * latency. It runs or bypasses the engine and blends wet and dry through a bypass ramp. It can
 * output the difference, and it smooths jumps after resets. The last output samples, the last
 * block's clock reading and the expected host position carry over between blocks. They let
 * processBlock tell a reset or stall from continuous playback.
 */
#include "OrvekProcessor.h"

#include <cmath>
#include <cstring>

namespace orvek
{
namespace
{
// Must be a power of two, because DryDelayLine::process wraps its indices with length - 1; 131072
// is 2^17.
constexpr int dryLineLength = 131072;
// Caps the dry delay well inside the line, so the clamp at dryDelay.length - 1 does not come into
// play.
constexpr int maximumDryDelay = 65536;

// A view of the first channels of a buffer, without copying.
juce::AudioBuffer<float> viewOf (juce::AudioBuffer<float>& source, int channels, int samples)
{
    // The new buffer refers to the source's channel pointers, so writes land in the source, and
    // the source must outlive the view.
    return juce::AudioBuffer<float> (source.getArrayOfWritePointers(), channels, samples);
}
} // namespace

void OrvekProcessor::sanitise (juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        float* data = buffer.getWritePointer (c);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, data + i, sizeof (bits));
            // An all-ones exponent means infinity or NaN. Testing the bits also catches NaN, which
            // never compares greater than anything, and both become 0. Finite values beyond ±1e6
            // are clamped and keep their sign.
            if ((bits & 0x7f800000u) == 0x7f800000u)
                data[i] = 0.0f;
            else if (std::abs (data[i]) > 1.0e6f)
                data[i] = std::copysign (1.0e6f, data[i]);
        }
    }
}

void OrvekProcessor::resetDryDelay()
{
    dryDelay.reset();
    // Clearing the history and jumping to delay 0 drops any running crossfade or queued delay; the
    // bypass paths in processBlock set the latency delay again.
    dryDelay.setDelayNow (0);
}

void OrvekProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // preparing stays true while buffers and DSP are rebuilt, and prepared turns true only after
    // prepareDsp has returned.
    preparing.store (true);

    // The dry buffers take the main output bus's channel count, or 0 when there is no output bus;
    // the delay line still gets at least one channel.
    const int outputs = getBusCount (false) > 0 ? getChannelCountOfBus (false, 0) : 0;
    const int blockSize = juce::jmax (1, maximumBlockSize);
    dryBuffer.setSize (outputs, blockSize, false, false, true);
    drySignalBuffer.setSize (outputs, blockSize, false, false, true);
    if (monoToStereo)
        sidechainCopy.setSize (2, blockSize, false, false, true);

    dryDelay.prepare (juce::jmax (1, outputs), dryLineLength);
    // 10 ms crossfade for dry delay changes: 480 samples at 48 kHz, and never less than 1.
    dryFadeSamples = juce::jmax (1, (int) std::round (sampleRate * 0.01));

    const bool engaged = isBypassEngaged();
    // The bypass ramp takes 30 ms and the delta ramp 20 ms (1440 and 960 samples at 48 kHz). Each
    // starts settled at its current target, so nothing fades in on the first block.
    bypassRamp.reset ((int) std::floor (sampleRate * 0.03));
    bypassRamp.setCurrentAndTargetValue (engaged ? 0.0f : 1.0f);
    deltaRamp.reset ((int) std::floor (sampleRate * 0.02));
    deltaRamp.setCurrentAndTargetValue (deltaOn.load() ? 1.0f : 0.0f);

    loudnessMatch.prepare (sampleRate);

    preparedSampleRate = sampleRate;
    // 7 ms declick span, 336 samples at 48 kHz; putting the position at its end means no declick
    // is running.
    declickLength = juce::jmax (1, (int) std::round (sampleRate * 0.007));
    declickPosition = declickLength;
    declickPending = false;
    lastOutput[0] = lastOutput[1] = 0.0f;
    // 0 marks that no block has run yet, so the first block after preparing is never taken as a
    // stall; -1 below marks an unknown host position.
    lastBlockTime = 0;
    expectedHostPosition = -1;

    prepareDsp (sampleRate, maximumBlockSize);

    preparing.store (false);
    prepared.store (true);

    resetDsp();

    firstBlock = true;
    resetRequested.store (false);
    // The first block jumps the bypass ramp and the dry delay to their values instead of fading
    // into them.
    snapBypass = true;
    dryDelay.setDelayNow (0);
}

void OrvekProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int n = buffer.getNumSamples();
    // Clock readings are only subtracted, in unsigned arithmetic, so a counter that wraps around
    // still yields the right elapsed value.
    const std::uint32_t now = clock->now();

    // Reset request.
    if (resetRequested.exchange (false))
    {
        resetDryDelay();
        resetDsp();
        firstBlock = true;
        snapBypass = true;
        // A reset within 100 clock units of the last block happened during playback. In that case
        // the declick fades the output from the last sample and playbackInterrupted is set. The
        // cast keeps the difference unsigned across a wrap.
        const bool recent = lastBlockTime != 0 && (std::uint32_t) (now - lastBlockTime) < 100u;
        declickPending = recent;
        playbackInterrupted = recent;
    }

    // Host position.
    juce::int64 hostPosition = -1;
    // hostPosition stays -1 unless the host is playing and reports a position in samples.
    if (auto* head = getPlayHead())
        if (auto position = head->getPosition())
            if (position->getIsPlaying())
                if (auto samples = position->getTimeInSamples())
                    hostPosition = *samples;

    // Stall.
    if (lastBlockTime != 0)
    {
        const std::uint32_t elapsed = now - lastBlockTime;
        if (elapsed > 250u)
        {
            // The gap is turned into samples as if the clock counted milliseconds. Example at 48
            // kHz: a gap of 300 expects 14400 samples with a tolerance of 1440 + 7200 = 8640. A
            // host advance between 5760 and 23040 samples therefore counts as continuous.
            const double expected = elapsed * 0.001 * preparedSampleRate;
            const bool continuous = hostPosition >= 0 && expectedHostPosition >= 0
                                    && std::abs ((double) (hostPosition - expectedHostPosition) - expected)
                                           <= 0.1 * expected + 0.15 * preparedSampleRate;
            resetDryDelay();
            resetDsp();
            firstBlock = true;
            playbackInterrupted = continuous;
            snapBypass = ! continuous;
            // After a continuous stall, the wet path restarts from dry (0) and fades back in;
            // otherwise the next block snaps the ramp to its target.
            if (continuous && ! isBypassEngaged())
                bypassRamp.setCurrentAndTargetValue (0.0f);
        }
    }

    // Output channels with no matching input may hold leftover data in the shared buffer, so they
    // are cleared before anything reads them.
    for (int c = getTotalNumInputChannels(); c < getTotalNumOutputChannels(); ++c)
        buffer.clear (c, 0, n);

    // Views of the main bus and the sidechain.
    auto mainBus = getBusBuffer (buffer, false, 0);
    juce::AudioBuffer<float> sidechainView;
    juce::AudioBuffer<float>* sidechain = nullptr;
    // The engine gets a sidechain only when a second input bus exists, is enabled and has a
    // channel; otherwise it gets nullptr.
    if (getBusCount (true) >= 2)
    {
        auto* bus = getBus (true, 1);
        if (bus != nullptr && bus->isEnabled() && bus->getNumberOfChannels() >= 1)
        {
            sidechainView = getBusBuffer (buffer, true, 1);
            sidechain = &sidechainView;
        }
    }

    // Mono in, stereo out: the sidechain's first channel shares the buffer
    // channel that becomes the main output's second one, so copy it first.
    if (getBusCount (true) > 0 && getChannelCountOfBus (true, 0) == 1 && mainBus.getNumChannels() == 2)
    {
        if (sidechain != nullptr)
        {
            const int channels = sidechain->getNumChannels();
            // The copy grows only when it is too small, to at least two channels.
            if (sidechainCopy.getNumChannels() < channels || sidechainCopy.getNumSamples() < n)
                sidechainCopy.setSize (juce::jmax (2, channels), n, false, false, true);
            for (int c = 0; c < channels; ++c)
                sidechainCopy.copyFrom (c, 0, *sidechain, c, 0, n);
            // The engine sees the sidechain's own channel count, not the copy's.
            sidechainView = viewOf (sidechainCopy, channels, n);
        }
        // The mono input is duplicated into the second output channel, after the sidechain data
        // that shared that channel has been saved.
        mainBus.copyFrom (1, 0, mainBus, 0, 0, n);
    }

    // A block longer than the size prepareToPlay announced grows the dry buffers here.
    if (n > dryBuffer.getNumSamples())
    {
        dryBuffer.setSize (dryBuffer.getNumChannels(), n, false, false, true);
        drySignalBuffer.setSize (drySignalBuffer.getNumChannels(), n, false, false, true);
    }

    sanitise (mainBus);
    if (sidechain != nullptr)
        sanitise (*sidechain);

    // C counts the channels that both the main bus and the dry buffers have; all dry and wet
    // mixing below uses only these.
    const int C = juce::jmin (dryBuffer.getNumChannels(), mainBus.getNumChannels());
    const bool engaged = isBypassEngaged();

    // On a snap while bypassed, the dry delay jumps straight to the engine latency, capped by
    // maximumDryDelay and the line; a negative latency leaves the delay unchanged.
    if (snapBypass && engaged)
    {
        const int latency = computeLatencySamples();
        if (latency >= 0)
            dryDelay.setDelayNow (juce::jmin (latency, maximumDryDelay, dryDelay.length - 1));
    }

    // dryBuffer now holds the main input delayed by the current dry delay, captured before the
    // engine overwrites mainBus.
    dryDelay.process (mainBus, dryBuffer, C, n);

    // Bypass target.
    const float bypassTarget = engaged ? 0.0f : 1.0f;
    if (snapBypass)
    {
        snapBypass = false;
        bypassRamp.setCurrentAndTargetValue (bypassTarget);
    }
    else
    {
        bypassRamp.setTargetValue (bypassTarget);
    }

    // Fully bypassed, with the ramp settled at 0, the output is the delayed dry signal. The
    // latency is read again each block, and a change is crossfaded over dryFadeSamples. Comparing
    // with the queued delay, when there is one, keeps the same target from being queued again on
    // every block.
    if (! bypassRamp.isSmoothing() && bypassRamp.getTargetValue() == 0.0f)
    {
        const int latency = computeLatencySamples();
        if (latency >= 0)
        {
            const int limited = juce::jmin (latency, maximumDryDelay);
            const int heading = dryDelay.pendingDelay >= 0 ? dryDelay.pendingDelay : dryDelay.delay;
            if (limited != heading)
                dryDelay.setDelay (limited, dryFadeSamples);
        }
        for (int c = 0; c < C; ++c)
            mainBus.copyFrom (c, 0, dryBuffer, c, 0, n);
        processBypassedBlock (mainBus);
        // firstBlock stays true while bypassed, so leaving bypass restarts the dry-signal ramp.
        firstBlock = true;
    }
    else
    {
        processDsp (mainBus, sidechain);

        const bool wasFirst = firstBlock;
        firstBlock = false;
        playbackInterrupted = false;
        if (wasFirst)
            drySignalRampPosition = 0;

        // When renderDrySignal supplies its own dry signal, that signal replaces the delayed
        // reference, faded in from the first processed block. The gain is g = position / 256: 0 at
        // position 0, 0.5 at 128 and 1 from 256 on.
        if (renderDrySignal (drySignalBuffer, C, n))
        {
            for (int s = 0; s < n; ++s)
            {
                const int position = drySignalRampPosition + s;
                const float g = position > 0 ? juce::jmin (1.0f, (float) position / 256.0f) : 0.0f;
                for (int c = 0; c < C; ++c)
                {
                    const float dry = dryBuffer.getSample (c, s);
                    dryBuffer.setSample (c, s, dry + (drySignalBuffer.getSample (c, s) - dry) * g);
                }
            }
        }
        // Capped at 2^30 so the counter cannot overflow over a long session; by then g has long
        // been 1.
        drySignalRampPosition = (int) juce::jmin ((juce::int64) drySignalRampPosition + n, (juce::int64) (1 << 30));

        // Level matching compares the dry reference with the processed output, and scales mainBus
        // only when matchOn is set.
        loudnessMatch.process (dryBuffer, mainBus, C, n, matchOn.load());

        // e is the wet share, where 1 means fully processed and 0 the delayed dry; once settled at
        // 1, the processed block is left as it is.
        if (bypassRamp.isSmoothing())
        {
            for (int s = 0; s < n; ++s)
            {
                const float e = bypassRamp.getNextValue();
                for (int c = 0; c < C; ++c)
                    mainBus.setSample (c, s, (1.0f - e) * dryBuffer.getSample (c, s) + e * mainBus.getSample (c, s));
            }
        }
    }

    // Delta: processed minus dry.
    deltaRamp.setTargetValue (deltaOn.load() ? 1.0f : 0.0f);
    // With f at 1 the output is processed minus dry. The loop also runs while f falls back to 0,
    // and is skipped once f has settled there.
    if (deltaRamp.isSmoothing() || deltaRamp.getTargetValue() > 0.0f)
    {
        for (int s = 0; s < n; ++s)
        {
            const float f = deltaRamp.getNextValue();
            for (int c = 0; c < C; ++c)
                mainBus.setSample (c, s, mainBus.getSample (c, s) - f * dryBuffer.getSample (c, s));
        }
    }

    // Declick: every channel continues from its own last output, over one
    // shared span.
    const int declickChannels = juce::jmin (C, 2);
    // declickOffset is the jump from the previous block's last output to this block's first
    // sample, for at most two channels, since lastOutput holds two.
    if (declickPending && n > 0)
    {
        for (int c = 0; c < declickChannels; ++c)
            declickOffset[c] = lastOutput[c] - mainBus.getSample (c, 0);
        declickPosition = 0;
        declickPending = false;
    }
    if (declickPosition < declickLength)
    {
        const int p = declickPosition;
        const int end = juce::jmin (p + n, declickLength);
        // One raised cosine per sample, shared by the channels.
        for (int i = p; i < end; ++i)
        {
            // g runs from 1 at i = 0 toward 0 at declickLength, so the first sample equals the
            // last output and the offset then fades out. A span longer than the block continues in
            // the next block through declickPosition.
            const float g = 0.5f * (1.0f + std::cos (juce::MathConstants<float>::pi * (float) i / (float) declickLength));
            for (int c = 0; c < declickChannels; ++c)
                mainBus.getWritePointer (c)[i - p] += g * declickOffset[c];
        }
        declickPosition = end;
    }

    if (n > 0)
    {
        for (int c = 0; c < declickChannels; ++c)
            lastOutput[c] = mainBus.getSample (c, n - 1);
        // 0 is reserved for "no block yet", so a clock reading of 0 is stored as 1.
        lastBlockTime = now == 0 ? 1u : now;
    }

    // This is where the host should be next block if playback runs on; -1 when it is not playing,
    // which turns the continuity test off.
    expectedHostPosition = hostPosition >= 0 ? hostPosition + n : -1;

    outputMeter.push (mainBus);
}
} // namespace orvek
