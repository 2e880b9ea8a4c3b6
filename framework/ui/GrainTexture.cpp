/*
 * Replaces the image with a transparent size-square of white pixels whose alphas come from a fixed
 * seed.
 */
#include "GrainTexture.h"

namespace orvek
{
void makeGrainTexture (juce::Image& image, int size)
{
    image = juce::Image (juce::Image::ARGB, size, size, true);
    juce::Random random (0x5eed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixelAt (x, y, juce::Colours::white.withAlpha ((juce::uint8) random.nextInt (7)));
}
} // namespace orvek
