/*
 * Traces streamlines of a drift-plus-vortex field for the plate texture. plateVortices places four
 * vortices relative to the face size, and flowDirection adds their swirl to a steady rightward
 * drift. stepAlongFlow turns that direction into a fixed 3-unit step, and flowLinePath chains
 * steps from just left of the face into a path.
 */
#include "FlowLines.h"

#include <cmath>

namespace orvek::onyx
{
std::array<Vortex, 4> plateVortices (float width, float height)
{
    return { { { 0.24f * width, 0.5f * height, 1.0f },
               { 0.62f * width, 0.35f * height, -1.0f },
               { 0.88f * width, 0.75f * height, 1.0f },
               { 0.45f * width, 0.95f * height, -1.0f } } };
}

juce::Point<float> flowDirection (juce::Point<float> at, const std::array<Vortex, 4>& vortices)
{
    float dx = 1.0f, dy = 0.15f;
    for (const auto& v : vortices)
    {
        const float ex = at.x - v.x, ey = at.y - v.y;
        // Each vortex's pull falls off with squared distance, and the 900 keeps it finite at the
        // centre: q is about 2.9 there and about 1.4 at 30 units.
        const float q = 2600.0f / (ex * ex + ey * ey + 900.0f);
        // (-ey, ex) is the offset turned a quarter turn, so each vortex adds circular motion whose
        // sense follows its spin sign.
        dx -= q * ey * v.spin / 30.0f;
        dy += q * ex * v.spin / 30.0f;
    }
    return { dx, dy };
}

std::optional<juce::Point<float>> stepAlongFlow (juce::Point<float> at, juce::Point<float> direction)
{
    const float length = std::sqrt (direction.x * direction.x + direction.y * direction.y);
    if (! (length > 0.0f) || ! std::isfinite (length))
        return std::nullopt;
    return juce::Point<float> (at.x + 3.0f * direction.x / length, at.y + 3.0f * direction.y / length);
}

juce::Path flowLinePath (int index, float width, float height, const std::array<Vortex, 4>& vortices)
{
    // Start rows spread from -0.15 to 1.15 of the height over index 0 to 170, so lines also enter
    // above and below the face; at height 100, index 85 starts at y 50.
    juce::Point<float> at (-20.0f, static_cast<float> (index) / 170.0f * 1.3f * height - 0.15f * height);
    juce::Path line;
    line.startNewSubPath (at);
    // Stops after 260 steps (780 units) or once the line is 20 units past the right edge,
    // whichever comes first.
    for (int step = 0; step < 260 && at.x < width + 20.0f; ++step)
    {
        const auto next = stepAlongFlow (at, flowDirection (at, vortices));
        if (! next)
            break;
        at = *next;
        line.lineTo (at);
    }
    return line;
}
} // namespace orvek::onyx
