#include "DryDelayLine.h"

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
    if (! buffer.hasBeenCleared())
        buffer.clear();
    writeIndex = 0;
    fadeRemaining = 0;
    fadeLength = 0;
    pendingDelay = -1;
}

void DryDelayLine::setDelay (int newDelay, int fade)
{
    newDelay = juce::jlimit (0, length - 1, newDelay);
    if (fadeRemaining > 0)
    {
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
    const int mask = length - 1;
    for (int s = 0; s < numSamples; ++s)
    {
        for (int c = 0; c < channels; ++c)
        {
            float* line = buffer.getWritePointer (c);
            line[writeIndex] = input.getSample (c, s);
            float y = line[(writeIndex - delay) & mask];
            if (fadeRemaining > 0)
            {
                const float o = line[(writeIndex - oldDelay) & mask];
                const float r = (float) fadeRemaining / (float) fadeLength;
                const float g = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::pi * (1.0f - r));
                y = o + g * (y - o);
            }
            output.setSample (c, s, y);
        }
        writeIndex = (writeIndex + 1) & mask;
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
