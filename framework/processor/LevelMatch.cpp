#include "LevelMatch.h"

namespace orvek
{
void LevelMatch::prepare (double sampleRate)
{
    blockLength = juce::jmax (1, (int) std::round (sampleRate * 0.1));
    reset();
    gainDb.store (0.0f);
}

void LevelMatch::reset() {}

float LevelMatch::process (const juce::AudioBuffer<float>&, juce::AudioBuffer<float>&, int, int, bool)
{
    return gainDb.load();
}
} // namespace orvek
