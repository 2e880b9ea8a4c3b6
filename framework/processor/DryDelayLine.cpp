/*
 * Keeps one circular history per channel and reads it back at a delay, so the dry path lines up
 * with the processed path. setDelay starts a raised-cosine crossfade from the old delay to the new
 * one. While a fade runs, it queues at most one further delay, which starts its own fade of the
 * same length when the current fade ends; setDelayNow and reset cancel both. process works
 * block-wide per channel when no fade runs, and per sample across all channels otherwise, since a
 * fade ending mid-block changes every channel's tap at once.
 */
#include "DryDelayLine.h"

#include <cstring>

namespace orvek
{
void DryDelayLine::prepare (int channels, int newLength)
{
    length = newLength;
    buffer.setSize (juce::jmax (1, channels), length, false, true, true);
    buffer.clear();
    reset();
}

void DryDelayLine::reset()
{
    writeIndex = 0;
    written = 0;
    fadeRemaining = 0;
    fadeLength = 0;
    pendingDelay = -1;
}

void DryDelayLine::setDelay (int newDelay, int fade)
{
    newDelay = juce::jlimit (0, length - 1, newDelay);
    if (fadeRemaining > 0)
    {
        // A later call replaces the queued delay, and asking for the running fade's own target
        // empties the queue.
        pendingDelay = newDelay == delay ? -1 : newDelay;
        return;
    }
    if (newDelay == delay)
        return;
    if (fade > 0)
    {
        oldDelay = delay;
        fadeRemaining = fadeLength = fade;
        delay = newDelay;
    }
    else
    {
        delay = newDelay;
        pendingDelay = -1;
    }
}

void DryDelayLine::setDelayNow (int newDelay)
{
    delay = juce::jlimit (0, length - 1, newDelay);
    fadeRemaining = 0;
    fadeLength = 0;
    pendingDelay = -1;
}
void DryDelayLine::process (const juce::AudioBuffer<float>& input,
                            juce::AudioBuffer<float>& output,
                            int channels,
                            int numSamples)
{
    // length must be a power of two for this mask to wrap indices correctly.
    const int mask = length - 1;
    // Samples written age writes before the current one, 0 before the reset.
    const auto tap = [this, mask] (const float* line, int age)
    { return age < written ? line[(writeIndex - age) & mask] : 0.0f; };

    if (fadeRemaining == 0)
    {
        // No crossfade can start within the block: one channel at a time.
        for (int c = 0; c < channels; ++c)
        {
            const float* in = input.getReadPointer (c);
            float* out = output.getWritePointer (c);
            float* line = buffer.getWritePointer (c);
            const int start = writeIndex, before = written;
            if (delay == 0)
            {
                // The dry reference is the input itself; the line only keeps it.
                if (out != in)
                    std::memcpy (out, in, sizeof (float) * (size_t) numSamples);
                for (int done = 0; done < numSamples;)
                {
                    const int at = (start + done) & mask;
                    const int run = std::min (numSamples - done, length - at);
                    std::memcpy (line + at, in + done, sizeof (float) * (size_t) run);
                    done += run;
                }
                continue;
            }
            for (int s = 0; s < numSamples; ++s)
            {
                const int at = (start + s) & mask;
                line[at] = in[s];
                // A tap older than the samples written since the reset reads 0. With delay 100
                // just after a reset, outputs 0 to 99 of the block are 0.
                out[s] = delay < std::min (before + s + 1, length) ? line[(at - delay) & mask] : 0.0f;
            }
        }
        writeIndex = (writeIndex + numSamples) & mask;
        written = (int) std::min ((juce::int64) written + numSamples, (juce::int64) length);
        return;
    }

    for (int s = 0; s < numSamples; ++s)
    {
        // The current sample is counted before the taps are read, to match tap's age < written
        // test.
        written = std::min (written + 1, length);
        for (int c = 0; c < channels; ++c)
        {
            float* line = buffer.getWritePointer (c);
            line[writeIndex] = input.getSample (c, s);
            float y = tap (line, delay);
            if (fadeRemaining > 0)
            {
                const float o = tap (line, oldDelay);
                const float r = (float) fadeRemaining / (float) fadeLength;
                // r falls from 1 to 1/fadeLength, so g rises from 0 (all old tap) to nearly 1.
                // With fadeLength 480, g is 0.5 at fadeRemaining 240.
                const float g = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::pi * (1.0f - r));
                y = o + g * (y - o);
            }
            output.setSample (c, s, y);
        }
        writeIndex = (writeIndex + 1) & mask;
        // When the fade ends with a delay queued, a new full-length fade starts from the delay
        // just reached.
        if (fadeRemaining > 0 && --fadeRemaining == 0 && pendingDelay >= 0)
        {
            oldDelay = delay;
            delay = pendingDelay;
            pendingDelay = -1;
            fadeRemaining = fadeLength;
        }
    }
}
} // namespace orvek
