/*
 * Draws the onyx screen visuals in the ink and chalk colours: a background of ink with faint
 * tilted streak ellipses and a vignette, dashed and dotted chalk lines, handle markers and text.
 * handleMarkerShape computes the three circles that drawHandleMarker fills, so the geometry can be
 * had without drawing. Text picks a condensed font on the onyx skin and the primary font, 12%
 * larger, otherwise.
 */
#include "ScreenDrawing.h"

#include "framework/ui/DerivedColours.h"
#include "framework/ui/Fonts.h"
#include "framework/ui/TextDrawing.h"
#include "framework/ui/Theme.h"
#include "framework/ui/onyx/OnyxColours.h"

namespace orvek::onyx
{
namespace
{
const juce::Colour streakColour { 0xffcdcdd4 };
constexpr float streakTilt = -0.12f;
constexpr float streakEndRadius = 2200.0f;
} // namespace

void drawScreenBackground (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (ink);
    g.fillRect (area);

    juce::Graphics::ScopedSaveState saved (g);
    // The clip keeps the large streak ellipses from spilling past the area.
    g.reduceClipRegion (area.getSmallestIntegerContainer());

    // The centre lies left of the area and 1.9 heights below its top, so only the upper arcs cross
    // it.
    const juce::Point<float> centre (area.getX() - 0.25f * area.getWidth(), area.getY() + 1.9f * area.getHeight());
    float r = 300.0f;
    // The radius starts at 300 and grows by 9 to 31 each pass until 2200: e = 0 adds 9, and e = 1
    // adds 37 mod 23 + 9 = 23.
    for (int e = 0; r < streakEndRadius; ++e)
    {
        // Alpha stays between 0.008 and 0.022.
        const float alpha = std::abs (std::sin (1.7f * (float) e)) * 0.014f + 0.008f;
        juce::Path ellipse;
        // Half-axes of 1.5r and r about the origin, then turned by the tilt and moved to the
        // centre.
        ellipse.addEllipse (-1.5f * r, -r, 3.0f * r, 2.0f * r);
        ellipse.applyTransform (juce::AffineTransform::rotation (streakTilt).translated (centre));
        g.setColour (streakColour.withAlpha (alpha));
        // Stroke widths run from 3 to 9: e = 0 gives 3, e = 1 gives 9 and e = 2 gives 8.
        g.strokePath (ellipse, juce::PathStrokeType ((float) ((13 * e) % 7) + 3.0f));
        r += (float) ((37 * e) % 23) + 9.0f;
    }

    // The vignette is clear at 50% across and 45% down and reaches 70% ink at the area's top-left
    // corner.
    juce::ColourGradient vignette (ink.withAlpha (0.0f), area.getX() + 0.5f * area.getWidth(), area.getY() + 0.45f * area.getHeight(),
                                   ink.withAlpha (0.7f), area.getX(), area.getY(), true);
    g.setGradientFill (vignette);
    g.fillRect (area);
}

void drawDashedLine (juce::Graphics& g, juce::Line<float> line, float alpha, float dash, float gap)
{
    const float pattern[] = { dash, gap };
    g.setColour (chalk.withAlpha (alpha));
    g.drawDashedLine (line, pattern, 2, 1.2f);
}

void drawDottedLine (juce::Graphics& g, juce::Line<float> line, float alpha)
{
    // Dots 1 unit long with 5-unit gaps.
    const float pattern[] = { 1.0f, 5.0f };
    g.setColour (chalk.withAlpha (alpha));
    g.drawDashedLine (line, pattern, 2, 1.0f);
}

HandleMarkerShape handleMarkerShape (juce::Point<float> centre, float size, bool highlighted)
{
    // A highlighted marker is 20% larger.
    const float r = highlighted ? size * 1.2f : size;
    const auto circle = [centre] (float diameter) {
        return juce::Rectangle<float> (diameter, diameter).withCentre (centre);
    };
    // The disc has radius r + 1, the ring radius r and the centre radius 0.58r; size 5 gives
    // diameters 12, 10 and 5.8.
    return { circle (2.0f * (r + 1.0f)), circle (2.0f * r), circle (1.16f * r) };
}

void drawHandleMarker (juce::Graphics& g, juce::Point<float> centre, float size, bool highlighted)
{
    const auto shape = handleMarkerShape (centre, size, highlighted);
    g.setColour (ink);
    g.fillEllipse (shape.disc);
    g.setColour (pearl);
    g.drawEllipse (shape.ring, 1.5f);
    g.setGradientFill (sheenGradient (shape.centre, 1.0f));
    g.fillEllipse (shape.centre);
}

void drawScreenText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float alpha,
                     float height, juce::Justification justification, int weightIndex)
{
    // Only the onyx skin uses the condensed font at the given height; other skins use the primary
    // font at 1.12 times it.
    g.setFont (Theme::current().skin == Skin::onyx ? condensedFont (height, weightIndex, false)
                                                   : primaryFont (1.12f * height, weightIndex, false));
    g.setColour (chalk.withAlpha (alpha));
    drawTextSnapped (g, text, area, justification, false);
}
} // namespace orvek::onyx
