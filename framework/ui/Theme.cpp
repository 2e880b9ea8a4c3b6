/*
 * Builds the process-wide look record and the colours painters ask of it. The constructor fills
 * every colour from the studio palette column and then replaces the two text greys, and
 * onyxPalette starts from those defaults and lays the onyx column over all of them. activeColour
 * and highlightFill give the instrument skin its own treatment. accentGradient runs from the first
 * accent to the second.
 */
#include "Theme.h"

#include "SkinPalettes.h"

namespace orvek
{
Theme::Theme()
    : accent (juce::Colour (0xffff9a3c), juce::Colour (0xffff3d6e), juce::Colour (0xffffbf1a), juce::Colour (0xffe4b09a))
{
    const auto& studio = paletteColumn (Skin::studio);
    // The column is read at every index of colours, so it must hold at least numColours entries.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = juce::Colour (studio[i]);
    // The record's own defaults for the two text greys; applySkin sets the studio ones.
    colours[12] = juce::Colour (0xff8e98a8);
    colours[13] = juce::Colour (0xff566070);
}

Theme& Theme::current()
{
    // Built on the first call and shared afterwards, so a change made through current() is seen by
    // every later reader.
    static Theme theme;
    return theme;
}

Theme Theme::onyxPalette()
{
    Theme theme;
    const auto& onyx = paletteColumn (Skin::onyx);
    for (size_t i = 0; i < theme.colours.size(); ++i)
        theme.colours[i] = juce::Colour (onyx[i]);
    theme.dark = true;
    return theme;
}

juce::Colour Theme::activeColour() const
{
    if (skin != Skin::instrument)
        return accent[0];
    // A third accent with any opacity wins; a fully transparent one falls back to the first accent
    // at 85% saturation and 82% brightness.
    if (accent[2].getAlpha() != 0)
        return accent[2];
    return accent[0].withMultipliedSaturation (0.85f).withMultipliedBrightness (0.82f);
}

juce::Colour Theme::highlightFill() const
{
    if (skin != Skin::instrument)
        return accent[0].withAlpha (0.16f);
    // A 20% wash of the active colour with a faint 4% tint of colour 11 laid over it.
    return activeColour().withAlpha (0.2f).overlaidWith (colour (11).withAlpha (0.04f));
}

juce::ColourGradient Theme::accentGradient (juce::Point<float> p1, juce::Point<float> p2, float alpha) const
{
    // withMultipliedAlpha caps the product at 255.
    return juce::ColourGradient (accent[0].withMultipliedAlpha (alpha), p1, accent[1].withMultipliedAlpha (alpha), p2, false);
}
} // namespace orvek
