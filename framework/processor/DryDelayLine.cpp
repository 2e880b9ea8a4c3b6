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
} // namespace orvek
