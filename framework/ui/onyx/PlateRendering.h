#pragma once

#include "FinishPalette.h"

namespace orvek::onyx
{
// One plate picture: size in base pixels, with a 32-px transparent margin on
// every side for the shadows, at `scale` pixels per base pixel. The light is
// the centre of the face's light spot in base pixels.
juce::Image renderPlate (juce::Point<int> size, float scale, Finish finish, int seed, juce::Point<float> light,
                         float cornerSize);

// One hex-socket screw centred on a point (plate units); the index turns the socket.
void drawPlateDetail (juce::Graphics& g, juce::Point<float> centre, int index, const FinishPalette& p);
} // namespace orvek::onyx
