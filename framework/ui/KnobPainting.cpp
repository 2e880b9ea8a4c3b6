/*
 * Paints the knob's face and texts. The instrument and studio faces are drawn here, and any other
 * skin uses the onyx painters. Every face turns by an angle taken from the animated display value,
 * so the pointer eases toward the parameter's value. The hover and drag animations shape the
 * highlights, shadows and glow. It reads faceArea, labelArea and valueArea as laid out in resized.
 */
#include "DisplayCase.h"
#include "Fonts.h"
#include "Icons.h"
#include "Knob.h"
#include "KnobRules.h"
#include "TextDrawing.h"
#include "onyx/EngravedLabel.h"
#include "onyx/GlassPanel.h"
#include "onyx/GlassText.h"
#include "onyx/OnyxColours.h"
#include "onyx/OnyxKnob.h"

namespace orvek
{
namespace
{
// Values map linearly onto the angle: 0 gives -3π/4, 0.5 gives 0 (straight up in JUCE's angles)
// and 1 gives 3π/4, a 3π/2 sweep.
constexpr float sweep = 4.712389f, startAngle = -2.3561945f;

juce::Point<float> along (juce::Point<float> centre, float distance, float angle)
{
    return centre.getPointOnCircumference (distance, angle);
}

void circleOutline (juce::Graphics& g, float x, float y, float d, float thickness)
{
    g.drawEllipse (x, y, std::max (d, 0.0f), std::max (d, 0.0f), thickness);
}

const juce::PathStrokeType roundStroke (float width)
{
    // Round caps give the pointer and the arcs rounded ends.
    return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
} // namespace

void Knob::paint (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    const bool enabled = isEnabled();
    // The angle comes from the animated display value, not from value, so the face eases toward a
    // new value.
    const float angle = displayValue.current * sweep + startAngle;
    // Only the knob's own focus counts, not that of its entry.
    const bool focused = hasKeyboardFocus (false);

    // Face and focus mark dim as one; the texts dim themselves.
    if (! enabled)
        g.beginTransparencyLayer (0.4f);

    if (theme.skin == Skin::instrument)
        paintInstrumentFace (g, angle);
    else if (theme.skin == Skin::studio)
        paintStudioFace (g, angle);
    else if (valueOnly)
    {
        if (focused)
        {
            g.setColour (onyx::chalk.withAlpha (0.7f));
            g.drawRoundedRectangle (0.5f, 0.5f, std::max ((float) getWidth() - 1.0f, 0.0f),
                                    std::max ((float) getHeight() - 1.0f, 0.0f), 3.5f, 1.2f);
        }
    }
    else
    {
        // The radius handed to drawKnob is half the face width divided by 1.45; a 64 px face gives
        // about 22.1, and a focus ring of 2r + 7, about 51 px.
        const float r = faceArea.getWidth() * 0.5f / 1.45f;
        const juce::Point<float> centre { faceArea.getCentreX(), faceArea.getCentreY() - 1.0f };
        onyx::drawKnob (g, centre, r, displayValue.current, true, hover.current);
        if (focused)
        {
            g.setColour (onyx::chalk.withAlpha (0.7f));
            const float d = 2.0f * r + 7.0f;
            circleOutline (g, centre.x - d / 2.0f, centre.y - d / 2.0f, d, 1.2f);
        }
    }

    if (! enabled)
        g.endTransparencyLayer();

    if (theme.skin == Skin::onyx)
    {
        if (! valueOnly)
            onyx::drawEngravedLabel (g, label, (float) (labelArea.getX() + labelArea.getWidth() / 2),
                                     (float) (labelArea.getBottom() - 4), 11.5f, enabled ? 0.92f : 0.5f, (float) getWidth() - 10.0f);
        if (showValue)
        {
            onyx::drawGlassPanel (g, valueArea.toFloat(), onyx::Finish::black);
            // The glass panel is still drawn while the entry is open, but its text is left to the
            // editor.
            if (textEntry == nullptr)
            {
                // splitValueText separates the number from its unit, and the glass text draws each
                // part.
                const auto parts = knob::splitValueText (getValueText());
                onyx::drawGlassText (g, valueArea.toFloat(), parts.number, 13.0f, parts.unit, enabled ? 1.0f : 0.5f, false,
                                     onyx::pearl);
            }
        }
    }
    else if (theme.skin == Skin::studio)
        paintLabelAndValue (g, 12.0f, 13.0f);
    else if (sizeVariant == 0)
        paintLabelAndValue (g, 14.0f, 15.0f);
    else if (sizeVariant == 1)
        paintLabelAndValue (g, 12.5f, 13.5f);
    else if (sizeVariant == 2)
        paintLabelAndValue (g, 12.0f, 12.5f);
}

void Knob::paintLabelAndValue (juce::Graphics& g, float labelHeight, float valueHeight)
{
    const auto& theme = Theme::current();
    const bool enabled = isEnabled();

    g.setFont (primaryFont (labelHeight * 1.12f, weight::medium, false));
    // While enabled, the caption moves halfway toward theme colour 11 at most, driven by the
    // larger of hover and drag.
    g.setColour (enabled ? theme.colour (12).interpolatedWith (theme.colour (11), std::max (hover.current, drag.current) * 0.5f)
                         : theme.colour (13));
    drawFittedTextSnapped (g, toDisplayCase (label), labelArea, juce::Justification::centred, 1, 0.75f);

    if (showValue && textEntry == nullptr)
    {
        g.setFont (valueFont (valueHeight, weight::semiBold));
        g.setColour (theme.colour (enabled ? 11 : 13));
        drawFittedTextSnapped (g, getValueText(), valueArea, juce::Justification::centred, 1, 0.8f);
    }
}

void Knob::paintInstrumentFace (juce::Graphics& g, float a)
{
    const auto& theme = Theme::current();
    const float R = faceArea.getWidth() / 2.0f;
    const auto c = faceArea.getCentre();
    const float cx = c.x, cy = c.y;
    const float h = hover.current, d = drag.current;
    const int V = sizeVariant;
    // A fromCentre knob measures its span from 0.5, so the lit span lies between 0.5 and the value
    // on either side.
    const float o = style == Style::fromCentre ? 0.5f : 0.0f;
    const float lo = std::min (displayValue.current, o), hi = std::max (displayValue.current, o);

    juce::Colour K = theme.activeColour();
    // The accent's third colour is used when it is not fully transparent; otherwise a muted form
    // of the first is derived.
    if (accent.has_value())
        K = (*accent)[2].getAlpha() != 0 ? (*accent)[2]
                                          : (*accent)[0].withMultipliedSaturation (0.85f).withMultipliedBrightness (0.82f);
    const auto litColour = V == 0 ? K.darker (0.2f) : theme.colour (11);
    const auto unlitColour = theme.colour (14).interpolatedWith (theme.colour (12), 0.18f + 0.22f * std::max (h, d));

    // The scale: dots lit along the value span, fading out over 0.05 beyond it.
    for (int i = 0; i <= 10; ++i)
    {
        const float p = 0.1f * (float) i;
        // Dots inside the span are fully lit; outside it, light fades to nothing over 0.05. With a
        // span of 0..0.37, the dot at 0.4 is 0.03 away and gets 0.4, and the dot at 0.5 gets 0.
        const float distance = p < lo ? lo - p : p > hi ? p - hi : 0.0f;
        const float lit = juce::jlimit (0.0f, 1.0f, 1.0f - distance / 0.05f);
        // Dots at 0, 0.5 and 1 are larger; both sizes have pixel minimums for small faces.
        const float dia = i % 5 == 0 ? std::max (0.068f * R, 3.4f) : std::max (0.05f * R, 2.6f);
        // Each dot is inset so its outer edge sits half a pixel inside the face radius.
        const auto dot = along (c, R - dia / 2.0f - 0.5f, p * sweep + startAngle);
        g.setColour (unlitColour.interpolatedWith (litColour, lit));
        g.fillEllipse (dot.x - dia / 2.0f, dot.y - dia / 2.0f, dia, dia);
    }

    const float Rb = V == 2 ? 0.7f * R : 0.75f * R;
    const float D = 2.0f * Rb;
    const juce::Rectangle<float> B { cx - Rb, cy - Rb, D, D };
    const juce::Colour C = V == 0   ? K.interpolatedWith (juce::Colours::white, 0.08f * h)
                           : V == 2 ? theme.colour (4).interpolatedWith (juce::Colours::white, 0.08f * h)
                                    : theme.colour (11).brighter (0.03f).interpolatedWith (theme.colour (12), 0.08f * h);
    // The shadow offset grows with hover and shrinks while dragging. For R 35, Rb is 26.25 and the
    // base offset max(1.575, 1.5) = 1.575; full hover makes it about 2.05.
    const float u = (1.0f + 0.3f * h - 0.45f * d) * std::max (0.06f * Rb, 1.5f);

    g.setColour (juce::Colours::black.withAlpha (0.07f));
    // A wide soft shadow is followed by a tighter, darker one offset by u.
    g.fillEllipse (B.getX() - 1.5f, B.getY() - 1.5f + 1.8f * u, std::max (D + 3.0f, 0.0f), std::max (D + 3.0f, 0.0f));
    g.setColour (juce::Colours::black.withAlpha (V == 2 ? 0.24f : 0.17f));
    g.fillEllipse (B.translated (0.0f, u));

    const float lift = V == 2 ? 0.35f : V == 0 ? 0.12f : 0.07f;
    // The body is filled top-lit: lighter at its top, darker at its bottom.
    g.setGradientFill (juce::ColourGradient (C.interpolatedWith (juce::Colours::white, lift), cx, B.getY(),
                                             C.darker (V == 2 ? 0.05f : 0.08f), cx, B.getBottom(), false));
    g.fillEllipse (B);

    const float rimLight = V == 2 ? 0.9f : V == 0 ? 0.35f : 0.16f;
    // The top rim gets a highlight that fades out by the centre.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (rimLight), cx, B.getY(),
                                             juce::Colours::white.withAlpha (0.0f), cx, cy, false));
    circleOutline (g, B.getX() + 0.75f, B.getY() + 0.75f, D - 1.5f, 1.0f);

    // The lower rim darkens from the centre to the bottom edge.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.0f), cx, cy,
                                             juce::Colours::black.withAlpha (V == 2 ? 0.28f : 0.22f), cx, B.getBottom(), false));
    circleOutline (g, B.getX() + 0.5f, B.getY() + 0.5f, D - 1.0f, 1.0f);

    g.setColour ((V == 2 ? juce::Colours::black : juce::Colours::white).withAlpha (V == 0 ? 0.16f : 0.08f));
    // A faint inner ring sits 0.15 x Rb inside the body's edge.
    const float ring = std::max (D - 0.3f * Rb, 0.0f);
    circleOutline (g, cx - ring / 2.0f, cy - ring / 2.0f, ring, 1.0f);

    const float w = std::max (0.095f * Rb, 2.5f);
    juce::Path pointer;
    pointer.startNewSubPath (along (c, 0.3f * Rb, a));
    // The pointer stops 0.85 x its width short of the rim, so its rounded cap stays on the body.
    pointer.lineTo (along (c, Rb - 0.85f * w, a));
    g.setColour (theme.colour (V == 0 || V == 2 ? 11 : 4));
    g.strokePath (pointer, roundStroke (w));

    if (hasKeyboardFocus (false))
    {
        g.setColour (theme.colour (11));
        // The focus ring sits 4.5 px outside the body.
        circleOutline (g, B.getX() - 4.5f, B.getY() - 4.5f, D + 9.0f, 2.0f);
    }
}

void Knob::paintStudioFace (juce::Graphics& g, float a)
{
    const auto& theme = Theme::current();
    const float R = faceArea.getWidth() / 2.0f;
    const auto c = faceArea.getCentre();
    const float cx = c.x, cy = c.y;
    const float h = hover.current, d = drag.current;
    const auto& accents = accent.has_value() ? *accent : theme.accent;
    const float Rt = 0.86f * R;
    const float t = std::max (0.095f * R, 2.5f);
    const float Rc = 0.64f * R;
    // A fromCentre arc starts straight up, at angle 0; otherwise it starts at the sweep's start.
    const float a0 = style == Style::fromCentre ? 0.0f : startAngle;

    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.55f), cx, cy + 0.12f * R,
                                             juce::Colours::transparentBlack, cx, cy + 1.05f * R, true));
    g.fillEllipse (juce::Rectangle<float> (2.2f * R, 2.2f * R).withCentre ({ cx, cy + 0.1f * R }));

    g.setColour (juce::Colours::white.withAlpha (0.06f + 0.03f * h));
    // The unlit track spans the full sweep, from startAngle to its mirror.
    g.strokePath (makeArcPath (c, Rt, startAngle, -startAngle), roundStroke (t));

    // A span under 0.001 rad is not drawn at all.
    if (std::abs (a - a0) > 0.001f)
    {
        const auto arc = makeArcPath (c, Rt, std::min (a, a0), std::max (a, a0));
        g.setGradientFill (juce::ColourGradient (accents[1], cx - R, cy + R, accents[0], cx + R, cy - R, false));
        const float glow = 0.1f + 0.1f * h + 0.15f * d;
        // Three wider, fainter strokes make the glow; the widest, at n 3, is 3.7 x t wide at a
        // third of the glow's opacity.
        for (int n = 3; n >= 1; --n)
        {
            g.setOpacity (glow / (float) n);
            g.strokePath (arc, roundStroke ((0.9f * (float) n + 1.0f) * t));
        }
        g.setOpacity (1.0f);
        g.strokePath (arc, roundStroke (t));
    }

    // The cap disc is drawn over the inner part of the arcs, with 0.64 of the face radius.
    const float D = 2.0f * Rc;
    g.setGradientFill (juce::ColourGradient (theme.colour (6).brighter (0.05f + 0.1f * h), cx, cy - Rc, theme.colour (1), cx,
                                             cy + Rc, false));
    g.fillEllipse (cx - Rc, cy - Rc, D, D);

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.16f), cx, cy - Rc,
                                             juce::Colours::white.withAlpha (0.0f), cx, cy, false));
    circleOutline (g, cx - Rc + 0.5f, cy - Rc + 0.5f, D - 1.0f, 1.0f);

    g.setColour (theme.colour (11).withAlpha (0.92f));
    g.drawLine ({ along (c, 0.38f * Rc, a), along (c, 0.82f * Rc, a) }, std::max (0.07f * R, 2.0f));

    // The value dot sits on the track at the value's angle, with a translucent accent halo under a
    // white core.
    const auto dot = along (c, Rt, a);
    g.setColour (accents[0].withAlpha (0.25f + 0.25f * d));
    g.fillEllipse (juce::Rectangle<float> (2.48f * t, 2.48f * t).withCentre (dot));
    g.setColour (juce::Colours::white.withAlpha (0.95f));
    g.fillEllipse (juce::Rectangle<float> (1.24f * t, 1.24f * t).withCentre (dot));

    if (hasKeyboardFocus (false))
    {
        g.setColour (accents[0].withAlpha (0.8f));
        // The focus ring is drawn 4 px outside the cap.
        circleOutline (g, cx - (D + 8.0f) / 2.0f, cy - (D + 8.0f) / 2.0f, D + 8.0f, 1.5f);
    }
}
} // namespace orvek
