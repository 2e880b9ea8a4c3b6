#pragma once

#include "Finish.h"

#include <cstdint>

namespace orvek::onyx
{
// Fills an RGB image with a plate face's procedural texture. The image covers
// width x height plate units at unitScale pixels per unit; every random number
// comes from the caller's seed, in a fixed order.
void renderPlateTexture (juce::Image& image, float width, float height, float unitScale, Finish finish,
                         std::uint32_t& seed);
} // namespace orvek::onyx
