/*
 * Draws a knob whose centre and radius are first snapped to physical pixels. Layers go in order:
 * optional scale dots, then the body (soft shadow, dark rings, cylinder wall and lit top face),
 * then a groove across the top that turns with the value. The groove's chord edges, a rim ring
 * that darkens with hover, and a dark pointer with a thin highlight finish it. The value maps onto
 * a 270° sweep from −135° to +135° measured clockwise from straight up.
 */
#include "OnyxKnob.h"

#include "ShadowCache.h"

#include <cmath>

namespace orvek::onyx
{
namespace
{
// Multiplier from degrees to radians (π/180).
constexpr float degrees = 0.017453292f;

juce::Colour rgba (juce::uint32 argb, float alpha) { return juce::Colour (argb).withAlpha (alpha); }

void fillCircle (juce::Graphics& g, float x, float y, float d) { g.fillEllipse (x, y, std::max (d, 0.0f), std::max (d, 0.0f)); }

// The eleven scale dots, brighter at the ends and the middle.
void drawTicks (juce::Graphics& g, juce::Point<float> centre, float radius, float drop)
{
    // The dots circle a centre shifted down by half the drop, the middle of the top face and its
    // wall taken together.
    const juce::Point<float> origin { centre.x, centre.y + drop / 2.0f };
    for (int i = 0; i <= 10; ++i)
    {
        const bool major = i % 5 == 0;
        const float d = major ? 3.6f : 2.2f;
        // i from 0 to 10 spans −135° to +135° in 27° steps, matching the value sweep; i 0, 5 and
        // 10 are major dots at the two ends and straight up.
        const float angle = (27.0f * (float) i - 135.0f) * degrees;
        // The dots sit at 1.37 times the radius, outside the body.
        const auto p = origin.getPointOnCircumference (1.37f * radius, angle);
        g.setColour (rgba (0xffeeeef2, major ? 0.85f : 0.38f));
        g.fillEllipse (p.x - d / 2.0f, p.y - d / 2.0f, d, d);
    }
}

void drawBody (juce::Graphics& g, float cx, float cy, float R, float drop)
{
    const float D = 2.0f * R, L = cx - R, T = cy - R;

    juce::Path shadow;
    // The shadow ellipse is a little wider than tall and pushed right and down, under the wall.
    shadow.addEllipse (juce::Rectangle<float> (2.1f * R, 1.9f * R).withCentre ({ cx + 0.22f * R, cy + 0.42f * R + drop }));
    // The blur grows with size at 0.4 R and is at least 2: R 20 gives 8.
    ShadowCache::get (g, shadow, juce::Colours::black.withAlpha (0.7f), std::max (2, (int) std::round (0.4f * R)), {}, "knob");

    g.setColour (juce::Colours::black.withAlpha (0.22f));
    // Three black circles, from widest and faintest to tightest and darkest, build a contact
    // shadow at the knob's foot.
    fillCircle (g, L - 1.4f, T - 0.6f + drop, D + 3.6f);
    g.setColour (juce::Colours::black.withAlpha (0.32f));
    fillCircle (g, L - 0.6f, T - 0.1f + drop, D + 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    fillCircle (g, L, T + 0.3f + drop, D + 0.6f);

    // The cylinder wall below the top face.
    juce::ColourGradient side (juce::Colour (0xffd8d8dc), cx - R, 0.0f, juce::Colour (0xff3e3e44), cx + R, 0.0f, false);
    side.addColour (0.3, juce::Colour (0xffa4a4aa));
    side.addColour (0.75, juce::Colour (0xff5e5e64));
    g.setGradientFill (side);
    g.fillEllipse (L, T + drop, D, D);
    // The circle moved down by drop, together with the rectangle joining the two circles'
    // horizontal diameters, forms the cylinder side; the horizontal gradient lights its left.
    g.fillRect (cx - R, cy, D, drop);

    // Darkens the wall from the face's centre line downward.
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, 0.0f, cy, rgba (0xff0a0a0e, 0.45f), 0.0f,
                                             cy + drop + R, false));
    g.fillEllipse (L, T + drop, D, D);

    juce::ColourGradient top (juce::Colour (0xfffbfbfc), cx - 0.35f * R, cy - 0.4f * R, juce::Colour (0xffc2c2c8), cx + 0.7f * R,
                              cy + 0.7f * R, true);
    top.addColour (0.6, juce::Colour (0xffe4e4e8));
    g.setGradientFill (top);
    // The top face is drawn last at the undropped position and covers the upper part of the wall;
    // its radial gradient puts the highlight up and to the left.
    g.fillEllipse (L, T, D, D);
}

void drawGroove (juce::Graphics& g, float cx, float cy, float R, juce::Point<float> across, juce::Point<float> along)
{
    const float D = 2.0f * R, L = cx - R, T = cy - R;
    const juce::Point<float> c { cx, cy };
    const juce::Rectangle<float> square { L, T, D, D };

    juce::Path band;
    // The band is 0.72 R wide and runs ±D along the pointer axis, so it crosses the whole face and
    // is cut off by the clip.
    const float half = 0.36f * R;
    band.startNewSubPath (c + across * half + along * D);
    band.lineTo (c - across * half + along * D);
    band.lineTo (c - across * half - along * D);
    band.lineTo (c + across * half - along * D);
    band.closeSubPath();

    juce::Graphics::ScopedSaveState state (g);
    juce::Path face;
    face.addEllipse (square);
    g.reduceClipRegion (face);

    // On each side a gradient darkens from the groove edge out to 0.5 R, a shallow bevel leading
    // into the groove.
    for (const float s : { 1.0f, -1.0f })
    {
        const auto edge = c + across * (half * s);
        const auto outside = c + across * (0.5f * R * s);
        g.setGradientFill (juce::ColourGradient (rgba (0xff363640, 0.28f), edge, rgba (0xff2c2c36, 0.0f), outside, false));
        g.fillRect (square);
    }

    g.setColour (rgba (0xff24242c, 0.45f));
    // The band's shadow, offset right and down and drawn before the floor is clipped to the band,
    // shows as a dark lip along one side of the groove.
    g.fillPath (band, juce::AffineTransform::translation (1.2f, 2.0f));

    // From here on, drawing is limited to the groove inside the face; the saved state restores the
    // clip when the function returns.
    g.reduceClipRegion (band);
    juce::ColourGradient floor (juce::Colours::white, cx - 0.4f * R, cy - 0.45f * R, juce::Colour (0xffc6c6cc), cx + 0.8f * R,
                                cy + 0.8f * R, true);
    floor.addColour (0.45, juce::Colour (0xfff1f1f4));
    g.setGradientFill (floor);
    g.fillRect (square);

    // Transparent at both ends with two faint bands between them, this gives a brushed look along
    // the diagonal.
    juce::ColourGradient brushed (juce::Colours::transparentWhite, cx - R, cy - R, juce::Colours::transparentWhite, cx + R, cy + R, false);
    brushed.addColour (0.35, rgba (0xffd9d9df, 0.3f));
    brushed.addColour (0.55, juce::Colours::transparentWhite);
    brushed.addColour (0.8, rgba (0xffd2d4da, 0.26f));
    g.setGradientFill (brushed);
    g.fillRect (square);

    // A radial white highlight near the upper left of the groove floor.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.95f), cx - 0.3f * R, cy - 0.4f * R,
                                             juce::Colours::transparentWhite, cx + 0.25f * R, cy - 0.4f * R, true));
    g.fillRect (square);
}
} // namespace

KnobGeometry snapKnobGeometry (juce::Point<float> centre, float radius, float physicalScale)
{
    // The scale is floored at 0.5 so tiny or zero factors do not distort the division. Example:
    // scale 2, centre x 10.3 and radius 7.3 give x 20.6 → 21 → 10.5, and radius 14.6 → 15 → 7.5;
    // the radius is at least one physical pixel.
    const float s = std::max (physicalScale, 0.5f);
    return { { std::round (centre.x * s) / s, std::round (centre.y * s) / s }, std::max (std::round (radius * s), 1.0f) / s };
}

void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float value, bool showTicks, float hover)
{
    const auto snapped = snapKnobGeometry (centre, radius, g.getInternalContext().getPhysicalPixelScaleFactor());
    const float cx = snapped.centre.x, cy = snapped.centre.y, R = snapped.radius;
    // The value is clamped to 0 to 1; 0.5 gives an angle of 0, so the pointer points straight up.
    const float v = juce::jlimit (0.0f, 1.0f, value);
    const float a = (270.0f * v - 135.0f) * degrees;
    // The wall height is 16% of the radius and never under 3: R 10 gives 3, R 30 gives 4.8.
    const float drop = std::max (0.16f * R, 3.0f);
    const float D = 2.0f * R, L = cx - R, T = cy - R;
    const juce::Point<float> c { cx, cy };
    // across is the groove's width direction; along points from the centre toward the pointer tip.
    const juce::Point<float> across { std::cos (a), std::sin (a) };
    const juce::Point<float> along { std::sin (a), -std::cos (a) };

    if (showTicks)
        drawTicks (g, c, R, drop);
    drawBody (g, cx, cy, R, drop);
    drawGroove (g, cx, cy, R, across, along);

    // The groove's edges: chords of the top face.
    const float chord = std::sqrt (std::max (R * R - (0.36f * R) * (0.36f * R), 0.0f));
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    for (const float s : { 1.0f, -1.0f })
    {
        const auto p = c + across * (0.36f * R * s);
        g.drawLine ({ p - along * chord, p + along * chord }, 1.0f);
    }

    // The rim's alpha rises from 0.45 to 0.60 as hover goes from 0 to 1.
    g.setColour (rgba (0xff282830, 0.45f + 0.15f * hover));
    // Inset half a pixel so the 1-pixel ring lies inside the face.
    g.drawEllipse (L + 0.5f, T + 0.5f, std::max (D - 1.0f, 0.0f), std::max (D - 1.0f, 0.0f), 1.0f);

    // The pointer is 11% of R wide and at least 2.4; a wider, faint stroke under the dark one
    // softens its edge.
    const float w = std::max (0.11f * R, 2.4f);
    juce::Path pointer;
    // The pointer runs from 0.14 R out to 2.6 units short of the rim.
    pointer.startNewSubPath (c + along * (0.14f * R));
    pointer.lineTo (c + along * (R - 2.6f));
    g.setColour (rgba (0xff14141a, 0.25f));
    g.strokePath (pointer, juce::PathStrokeType (w + 1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (0xff0c0c0e));
    g.strokePath (pointer, juce::PathStrokeType (w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The highlight lies just beside the pointer on its counter-clockwise side and is slightly
    // shorter at both ends.
    const auto shift = across * -(w / 2.0f + 0.9f);
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.drawLine ({ c + shift + along * (0.16f * R), c + shift + along * (R - 3.6f) }, 0.7f);
}
} // namespace orvek::onyx
