/*
 * Paints the strip in two layers. paintMeter draws the static body (plate, caption, glass panels,
 * unlit lamps, scale and empty bar tracks), and paintLive draws over it what advanceMeters changes
 * (readout, clip lamps, bars and hold marks). An opaque strip takes the body from the
 * StaticBodyImage, keyed by finish and render scale; otherwise paintMeter runs with every paint.
 * Bar bottoms are snapped to device pixels the same way in both layers, so the live bars sit
 * exactly on their tracks.
 */
#include "OutputStrip.h"

#include "EngravedLabel.h"
#include "GlassPanel.h"
#include "GlassText.h"
#include "OnyxColours.h"
#include "framework/ui/Fonts.h"
#include "framework/ui/RenderScale.h"
#include "framework/ui/TextDrawing.h"
#include "framework/ui/Theme.h"

#include <cmath>

namespace orvek::onyx
{
namespace
{
// The same seed goes to paintMeter's plate and to plateToRender, so a plate rendered ahead is the
// one the body draws.
constexpr int plateSeed = 37;
const juce::Colour scaleInk { 0xfff2f2f5 };
const juce::Colour glassTint { (juce::uint8) 16, (juce::uint8) 14, (juce::uint8) 24 };

// Rounds to the device pixel grid; 10.3 at a scale of 2 becomes 10.5.
float snap (float v, float s) { return std::round (v * s) / s; }

// Takes a diameter, not a radius.
void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}
} // namespace

juce::ColourGradient OutputStrip::meterGradient (juce::Rectangle<float> meter, float opacity)
{
    const float x = meter.getCentreX();
    // The gradient runs up the centre line from the -60 dB line to the 0 dB line, so a bar's
    // colour at a given height does not depend on its level.
    const float y60 = levelToY (-60.0f, meter), y0 = levelToY (0.0f, meter);
    auto fade = [opacity] (juce::uint32 argb) { return juce::Colour (argb).withMultipliedAlpha (opacity); };
    juce::ColourGradient gradient (fade (0xff6e6a80), x, y60, fade (0xfff6f4fa), x, y0, false);
    const float span = y60 - y0;
    // Stops are proportions of the span measured from the bottom; on an inner height of 100, -24
    // dB lands at 0.38 and -9 dB at 0.7675. A span of one pixel or less skips them, which keeps
    // the divisor away from zero.
    if (span > 1.0f)
    {
        gradient.addColour ((y60 - levelToY (-24.0f, meter)) / span, fade (0xffa6a2b6));
        gradient.addColour ((y60 - levelToY (-9.0f, meter)) / span, fade (0xffd6d3e0));
    }
    return gradient;
}

juce::ColourGradient OutputStrip::meterGlassGradient (float x, float width)
{
    // Runs horizontally across one bar: tinted edges, a white highlight a third of the way in, and
    // clear glass at 58%.
    juce::ColourGradient gradient (glassTint.withAlpha (0.34f), x, 0.0f, glassTint.withAlpha (0.42f), x + width, 0.0f, false);
    gradient.addColour (0.16, glassTint.withAlpha (0.08f));
    gradient.addColour (0.36, juce::Colours::white.withAlpha (0.16f));
    gradient.addColour (0.58, glassTint.withAlpha (0.0f));
    gradient.addColour (0.84, glassTint.withAlpha (0.18f));
    return gradient;
}

void OutputStrip::drawLamp (juce::Graphics& g, juce::Point<float> c, bool lit, float k)
{
    // Layers go in order: a shadow 1 px below, the rim, a lit lamp's glow, then the lens, whose
    // radial gradient is offset up and left.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    fillCircle (g, c.translated (0.0f, 1.0f), 2.8f * k);
    g.setColour (juce::Colour (0xffb9b9be));
    fillCircle (g, c, 2.6f * k);

    if (lit)
    {
        // The glow's diameter of 7 x size makes it the largest layer; changedArea sizes its lamp
        // rectangle from it.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.45f), c, juce::Colours::transparentWhite,
                                                 c.translated (3.5f * k, 0.0f), true));
        fillCircle (g, c, 7.0f * k);
    }

    juce::ColourGradient lens (juce::Colour (lit ? 0xffffffff : 0xff58585e), c.x - 1.0f, c.y - 1.0f,
                               juce::Colour (lit ? 0xff9a9aa2 : 0xff141416), c.x + k, c.y + k, true);
    lens.addColour (0.4, juce::Colour (lit ? 0xffe8e8ec : 0xff2c2c30));
    g.setGradientFill (lens);
    fillCircle (g, c, 2.0f * k);
}

void OutputStrip::drawClipLamp (juce::Graphics& g, juce::Point<float> c, float k)
{
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    fillCircle (g, c.translated (0.0f, 1.0f), 2.8f * k);
    g.setColour (juce::Colour (0xffb9b9be));
    fillCircle (g, c, 2.6f * k);

    // The clip lamp is always lit, so its red glow is always drawn.
    g.setGradientFill (juce::ColourGradient (clipRed.withAlpha (0.5f), c, clipRed.withAlpha (0.0f), c.translated (3.5f * k, 0.0f), true));
    fillCircle (g, c, 7.0f * k);

    // The lens goes from a brightened red at its upper-left spot to a darkened red at its edge.
    juce::ColourGradient lens (clipRed.brighter (0.6f), c.x - 1.0f, c.y - 1.0f, clipRed.darker (0.4f), c.x + k, c.y + k, true);
    lens.addColour (0.4, clipRed);
    g.setGradientFill (lens);
    fillCircle (g, c, 2.0f * k);
}

void OutputStrip::paintMeter (juce::Graphics& g, Finish finish)
{
    const float cx = (float) getWidth() / 2.0f;
    plate.drawKept (g, *this, getLocalBounds(), finish, plateSeed, keptPlate (plateSeed));

    // A darkening band behind the caption fades radially from its centre, 32 wide to each side.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), cx, 24.0f, juce::Colours::transparentBlack,
                                             cx + 32.0f, 24.0f, true));
    g.fillRect (cx - 32.0f, 14.4f, 64.0f, 17.6f);
    drawEngravedLabel (g, label, cx, 27.2f, 11.5f, 0.92f, 65.6f);

    drawGlassPanel (g, readoutArea, finish);
    // Both lamps are drawn unlit here; paintLive draws a lit clip lamp over them.
    drawLamp (g, { leftLampX, lampY }, false, lampSize);
    drawLamp (g, { rightLampX, lampY }, false, lampSize);
    drawGlassPanel (g, meterArea, finish);

    // The font follows the skin, which is why lookAndFeelChanged invalidates the cached body.
    g.setFont (Theme::current().skin == Skin::onyx ? condensedFont (11.0f, weight::bold, true) : primaryFont (11.88f, weight::bold, true));
    // Numbers are right-aligned in the space left of the meter, ending 5 px short of it.
    const float numbersWidth = meterArea.getX() - 5.0f;
    for (const int v : tickValues (meterArea.getHeight()))
    {
        // Ticks are listed as positive dB and placed at their negatives.
        const float y = levelToY ((float) -v, meterArea);
        const juce::String text (v);
        // A dark copy 0.6 px lower gives each number a shadow; the 0 dB label is inked brighter
        // than the rest.
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        drawTextSnapped (g, text, { 0.0f, y - 5.4f, numbersWidth, 11.0f }, juce::Justification::centredRight, false);
        g.setColour (scaleInk.withAlpha (v == 0 ? 0.9f : 0.6f));
        drawTextSnapped (g, text, { 0.0f, y - 6.0f, numbersWidth, 11.0f }, juce::Justification::centredRight, false);
        g.setColour (scaleInk.withAlpha (0.35f));
        g.fillRect (meterArea.getX() - 3.5f, y - 0.4f, 2.5f, 0.8f);
    }

    // The physical scale is floored at 0.5, so snap never works on a grid coarser than 2 base
    // pixels. paintLive computes the bottom the same way.
    const float s = std::max (g.getInternalContext().getPhysicalPixelScaleFactor(), 0.5f);
    const float top = snap (meterArea.getY() + meterInset, s);
    const float bottom = snap (meterArea.getY() + meterInset + meterArea.getHeight() - 2.0f * meterInset, s);
    for (const float x : { leftBarX, rightBarX })
    {
        // The empty track is the bar's gradient at 7% opacity under the glass at half opacity.
        g.setGradientFill (meterGradient (meterArea, 0.07f));
        g.fillRect (x, top, barWidth, bottom - top);
        g.setGradientFill (meterGlassGradient (x, barWidth));
        g.setOpacity (0.5f);
        g.fillRect (x, top, barWidth, bottom - top);
        g.setOpacity (1.0f);
    }

    // L and R sit under the meter at the lamps' x positions.
    const float letters = meterArea.getBottom() + 14.4f;
    drawEngravedLabel (g, "L", leftLampX, letters, 9.0f, 0.7f, 0.0f);
    drawEngravedLabel (g, "R", rightLampX, letters, 9.0f, 0.7f, 0.0f);
}

PlateToRender OutputStrip::plateToRender() const
{
    // The component's size, as its bottom-right corner, and the plate seed identify the picture a
    // first paint will need.
    return { getLocalBounds().getBottomRight(), plateSeed };
}

void OutputStrip::paint (juce::Graphics& g)
{
    // Without a getFinish callback, the purple finish is used.
    const auto finish = getFinish ? getFinish() : Finish::purple;
    if (isOpaque())
    {
        // The plate's picture keeps its scale while a resize is dragged and
        // follows once it settles: the body depends on it as on the finish.
        const auto variant = juce::String (static_cast<int> (finish)) + " " + juce::String (renderScaleFor (g, *this, 2.0f, 4.0f));
        // The callback hands paintMeter the body's own Graphics and the finish chosen for this
        // paint.
        body.draw (g, *this, variant, [this, finish] (juce::Graphics& bodyGraphics) { paintMeter (bodyGraphics, finish); });
    }
    else
        paintMeter (g, finish);
    paintLive (g);
}

void OutputStrip::paintLive (juce::Graphics& g)
{
    // Frames repaint only what changed: what lies outside them costs nothing.
    if (g.clipRegionIntersects ({ 0, 0, getWidth(), juce::roundToInt (readoutArea.getBottom()) + 8 }))
        drawGlassText (g, readoutArea, readoutText(), 13.5f, {}, 1.0f, false, readoutMax >= clipDb ? clipRed : pearl);

    // These are drawn over the unlit lamps of the body.
    if (channels[0].clip)
        drawClipLamp (g, { leftLampX, lampY }, lampSize);
    if (channels[1].clip)
        drawClipLamp (g, { rightLampX, lampY }, lampSize);

    const float s = std::max (g.getInternalContext().getPhysicalPixelScaleFactor(), 0.5f);
    const float bottom = snap (meterArea.getY() + meterInset + meterArea.getHeight() - 2.0f * meterInset, s);
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto& c = channels[ch];
        const float x = ch == 0 ? leftBarX : rightBarX;
        if (c.bar > visibleDb)
        {
            // Only the bar's top is snapped here; its bottom is the track's snapped bottom.
            const float top = snap (levelToY (c.bar, meterArea), s);
            const juce::Rectangle<float> bar (x, top, barWidth, bottom - top);
            // This is skipped when the frame's repaint area misses the bar.
            if (g.clipRegionIntersects (bar.getSmallestIntegerContainer()))
            {
                g.setGradientFill (meterGradient (meterArea, 1.0f));
                g.fillRect (bar);
                g.setGradientFill (meterGlassGradient (x, barWidth));
                g.fillRect (bar);
                g.setColour (juce::Colours::white.withAlpha (0.55f));
                // A highlight line one device pixel thick runs along the bar's top.
                g.fillRect (x, top, barWidth, 1.0f / s);
            }
        }
        if (c.hold > visibleDb)
        {
            const float y = snap (levelToY (c.hold, meterArea), s);
            // A hold at clip level shows red; the 1.5 px mark matches the span changedArea
            // repaints.
            g.setColour (c.hold >= clipDb ? clipRed : juce::Colours::white.withAlpha (0.95f));
            g.fillRect (x, y - 0.75f, barWidth, 1.5f);
        }
    }
}
} // namespace orvek::onyx
