/*
 * Derives two painting colours: an LED colour that depends on the base's brightness and the
 * current theme, and a silver sheen gradient faded by an alpha factor.
 */
#include "DerivedColours.h"

#include "Theme.h"

namespace orvek
{
juce::Colour ledColour (juce::Colour base)
{
    // Bases whose perceived brightness is under 0.75 get the fixed warm white, and brighter ones
    // get the theme's active colour.
    if (base.getPerceivedBrightness() < 0.75f)
        return juce::Colour (0xfffff8e6);
    return Theme::current().activeColour();
}

juce::ColourGradient sheenGradient (juce::Rectangle<float> area, float alpha)
{
    const auto ends = juce::Colour (0xfff7f7f9).withMultipliedAlpha (alpha);
    juce::ColourGradient gradient (ends, area.getTopLeft(), ends, area.getBottomRight(), false);
    // Five stops lie between the two equal ends, and each stop's alpha is multiplied by the same
    // factor as the ends.
    const std::pair<double, juce::uint32> stops[] = {
        { 0.2, 0xffdcdde2 }, { 0.38, 0xfff4f4f6 }, { 0.56, 0xffd4d5da }, { 0.74, 0xfff5f5f7 }, { 0.9, 0xffdedfe4 },
    };
    for (const auto& [position, argb] : stops)
        gradient.addColour (position, juce::Colour (argb).withMultipliedAlpha (alpha));
    return gradient;
}
} // namespace orvek
