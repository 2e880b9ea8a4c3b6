/*
 * Builds three open strokes, each 14 units long through (12, 12) at 90, 150 and 210 degrees; their
 * six ends form the star.
 */
#include "FreezeIcon.h"

#include <cmath>

namespace vesk
{
juce::Path freezeIcon()
{
    constexpr float centre = 12.0f, radius = 7.0f;
    juce::Path path;
    for (const float degrees : { 90.0f, 150.0f, 210.0f })
    {
        const float a = juce::degreesToRadians (degrees);
        const float dx = radius * std::cos (a), dy = radius * std::sin (a);
        path.startNewSubPath (centre - dx, centre - dy);
        path.lineTo (centre + dx, centre + dy);
    }
    return path;
}
} // namespace vesk
