/*
 * Adds each block's per-channel peak and sum of squares to the shared atomics of the meter feed.
 * Only the first two channels are measured, and a block of zero samples leaves every accumulator
 * untouched.
 */
#include "LevelMeterSource.h"

namespace orvek
{
void LevelMeterSource::push (const juce::AudioBuffer<float>& buffer)
{
    const int n = buffer.getNumSamples();
    if (n == 0)
        return;

    const int k = juce::jmin (buffer.getNumChannels(), 2);
    for (int c = 0; c < k; ++c)
    {
        const float* data = buffer.getReadPointer (c);
        float largest = 0.0f, squares = 0.0f;
        for (int i = 0; i < n; ++i)
        {
            largest = juce::jmax (largest, std::abs (data[i]));
            squares += data[i] * data[i];
        }

        float stored = peak[c].load();
        // Raises the stored peak only when this block's is larger; a failed exchange reloads
        // stored, so the loop also ends once a higher value is already there.
        while (stored < largest && ! peak[c].compare_exchange_weak (stored, largest))
        {
        }

        float sum = sumSquares[c].load();
        while (! sumSquares[c].compare_exchange_weak (sum, sum + squares))
        {
        }

        numSamples[c].fetch_add (n);
    }
    numChannels.store (k);
}
} // namespace orvek
