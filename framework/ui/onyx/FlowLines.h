#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

namespace orvek::onyx
{
// The plate texture's flow field: lines drift right and bend around four vortices.
struct Vortex
{
    float x, y, spin;
};

std::array<Vortex, 4> plateVortices (float width, float height);

// The field's direction at a point (not normalised).
juce::Point<float> flowDirection (juce::Point<float> at, const std::array<Vortex, 4>& vortices);

// The point 3 units further along a direction; none when the direction has no
// length (or is not finite), which ends the line.
std::optional<juce::Point<float>> stepAlongFlow (juce::Point<float> at, juce::Point<float> direction);

// Flow line i of 170 across a face of the given size.
juce::Path flowLinePath (int index, float width, float height, const std::array<Vortex, 4>& vortices);
} // namespace orvek::onyx
