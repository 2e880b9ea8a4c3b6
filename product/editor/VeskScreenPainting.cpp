#include "VeskScreen.h"

#include "RepeatTexts.h"
#include "framework/ui/RenderScale.h"
#include "framework/ui/onyx/OnyxColours.h"
#include "framework/ui/onyx/ScreenDrawing.h"

#include <cmath>

namespace vesk
{
namespace
{
const juce::Colour zeroLineColour { 0xffededf1 };
const juce::Colour glowColour { 0xfff0f0f4 };
const juce::Colour inputBarColour { 0xfffafafc };
const juce::Colour tailColour { 0xffe8e8ee };
const juce::Colour barColour { 0xffececf2 };

constexpr float minScale = 2.0f, maxScale = 4.0f;
constexpr float barWidth = 5.0f;
constexpr float tailBaseLength = 70.0f;
constexpr int tailedRepeats = 5;
constexpr float handleSize = 6.0f;
constexpr float captionWidth = 150.0f, captionGap = 12.0f;
constexpr float readoutWidth = 180.0f, readoutHeight = 18.0f;
// Closer grid lines would only grey the screen, and an absurd tempo would
// make thousands of them.
constexpr float minGridSpacing = 2.0f;

// The glow around a bar, blurred on device pixels through a context without
// a transform: JUCE's shadow drawn through a scaled context masks the whole
// picture once per shadow, which made a frame cost tens of milliseconds.
void drawGlow (juce::Graphics& devicePixels, juce::Rectangle<float> area, int radius, float scale)
{
    juce::Path outline;
    outline.addRectangle (area * scale);
    juce::DropShadow (glowColour.withAlpha (0.3f), (int) std::round ((float) radius * scale), {})
        .drawForPath (devicePixels, outline);
}

int pixelsFor (int units, float scale)
{
    return std::max (1, (int) std::round ((float) units * scale));
}
} // namespace

void VeskScreen::paint (juce::Graphics& g)
{
    const float scale = orvek::renderScaleFor (g, *this, minScale, maxScale);

    const auto key = juce::String (getWidth()) + "x" + juce::String (getHeight()) + "@" + juce::String (scale, 2);
    if (backgroundKey != key)
    {
        // Halves to even, as JUCE sizes its own scaled images.
        background = juce::Image (juce::Image::RGB, std::max (1, juce::roundToInt ((float) getWidth() * scale)),
                                  std::max (1, juce::roundToInt ((float) getHeight() * scale)), false);
        juce::Graphics bg (background);
        bg.addTransform (juce::AffineTransform::scale (scale));
        orvek::onyx::drawScreenBackground (bg, getLocalBounds().toFloat());
        backgroundKey = key;
        contentKey.clear(); // the content starts as a copy of the background
    }
    orvek::pixelSnapTransform (g, *this, background, {}, scale);

    if (screenArea.getWidth() <= 0 || screenArea.getHeight() <= 0)
        return;

    const auto newContentKey = contentKeyFor (scale);
    if (contentKey != newContentKey)
    {
        renderContent (scale);
        contentKey = newContentKey;
    }
    orvek::pixelSnapTransform (g, *this, content, screenArea.getPosition().toFloat(), scale);
    paintReadout (g);
}

juce::String VeskScreen::contentKeyFor (float scale) const
{
    const auto& s = snapshot;
    const auto hit = currentHit();
    juce::String key;
    key << getWidth() << "x" << getHeight() << "@" << juce::String (scale, 2) << " " << screenArea.toString() << " "
        << s.timeLMs << "/" << s.timeRMs << " " << s.feedback << " " << s.diffusion << " " << s.mode << " " << s.noteL
        << "/" << s.noteR << " " << (s.sync ? "S" : "") << (s.link ? "L" : "") << (s.freeze ? "F" : "") << " "
        << s.hostBpm << " " << spanMs << " " << hit.number << ":" << hit.side;
    return key;
}

void VeskScreen::renderContent (float scale)
{
    const auto& s = snapshot;
    const auto geo = geometry();
    const float h = geo.height, cy = geo.centreY(), right = geo.right();
    const auto hit = currentHit();

    // Cleared, although the background copy covers it: uncleared, valgrind
    // finds shown pixels that depend on bytes of it nothing wrote.
    content = juce::Image (juce::Image::RGB, pixelsFor (screenArea.getWidth(), scale),
                           pixelsFor (screenArea.getHeight(), scale), true);
    juce::Graphics g (content), devicePixels (content);
    g.drawImageAt (background, -(int) std::round ((float) screenArea.getX() * scale),
                   -(int) std::round ((float) screenArea.getY() * scale));
    g.addTransform (juce::AffineTransform::scale (scale));

    // Grid: half beats with Sync, else half the label step.
    const double step = s.sync ? 30000.0 / std::max (s.hostBpm, 20.0) : labelStep (spanMs) / 2.0;
    if (step * geo.axisWidth() / spanMs >= minGridSpacing)
        for (int m = 1; m * step < spanMs; ++m)
        {
            const float x = std::round (geo.xAt ((float) (m * step))) + 0.5f;
            if (x < right)
                orvek::onyx::drawDottedLine (g, { x, 8.0f, x, h - 24.0f }, m % 2 == 1 ? 0.06f : 0.13f);
        }

    g.setColour (orvek::onyx::chalk.withAlpha (0.25f));
    g.fillRect (juce::Rectangle<float> (RepeatGeometry::axisLeft, cy - 0.5f, right - RepeatGeometry::axisLeft, 1.0f));
    g.setColour (zeroLineColour.withAlpha (0.06f));
    g.fillRect (juce::Rectangle<float> (RepeatGeometry::axisLeft - 1.0f, 0.0f, 1.0f, h - 20.0f));

    using Just = juce::Justification;
    orvek::onyx::drawScreenText (g, "L", { 14.0f, 12.0f, 20.0f, 18.0f }, 0.6f, 13.0f, Just::centredLeft, 3);
    orvek::onyx::drawScreenText (g, "R", { 14.0f, h - 48.0f, 20.0f, 18.0f }, 0.6f, 13.0f, Just::centredLeft, 3);

    const float labelEvery = labelStep (spanMs);
    for (int k = 0; (float) k * labelEvery < spanMs - 0.4f * labelEvery; ++k)
    {
        const float t = (float) k * labelEvery;
        orvek::onyx::drawScreenText (g, k == 0 ? juce::String ("0") : msText (t),
                    { std::max (50.0f, geo.xAt (t)) - 40.0f, h - 19.0f, 80.0f, 18.0f }, 0.5f, 13.0f,
                    juce::Justification::centred, 2);
    }

    // The dry signal at time zero.
    const juce::Rectangle<float> inputBar (41.0f, 24.0f, 6.0f, 2.0f * geo.laneHeight());
    drawGlow (devicePixels, inputBar, 3, scale);
    g.setColour (inputBarColour.withAlpha (0.95f));
    g.fillRect (inputBar);

    const auto list = buildRepeats();
    const float tailLength = tailBaseLength * (1.0f + 1.5f * s.diffusion / 100.0f);
    for (const auto& r : list)
    {
        const float b = std::pow (10.0f, r.levelDb / 40.0f);
        const float ext = geo.extent (r.levelDb);
        const float top = r.above ? cy - ext : cy;
        const bool highlighted = r.number == hit.number && r.side == hit.side;

        if (r.number <= tailedRepeats)
        {
            const float x0 = r.x + barWidth / 2.0f;
            g.setGradientFill (juce::ColourGradient (tailColour.withAlpha (0.1f * b), x0, 0.0f,
                                                     tailColour.withAlpha (0.0f), x0 + tailLength, 0.0f, false));
            g.fillRect (juce::Rectangle<float> (x0, r.above ? cy - 0.6f * ext : cy, tailLength, 0.6f * ext));
        }

        const juce::Rectangle<float> bar (r.x - barWidth / 2.0f, top, barWidth, ext);
        drawGlow (devicePixels, bar, r.number <= 2 ? 3 : 2, scale);
        g.setColour (barColour.withAlpha (std::min (1.0f, 0.6f * b + 0.35f + (highlighted ? 0.3f : 0.0f))));
        g.fillRect (bar);
    }

    // The decay of the upper left repeats.
    const Repeat* previous = nullptr;
    for (const auto& r : list)
    {
        if (! r.above || r.side != 0)
            continue;
        if (previous != nullptr)
            orvek::onyx::drawDashedLine (g, { previous->x, previous->y, r.x, r.y }, 0.35f, 4.0f, 4.0f);
        previous = &r;
    }

    orvek::onyx::drawScreenText (g, feedbackCaption (s), { right - 204.0f, 13.0f, 200.0f, 18.0f }, 0.6f, 12.0f,
                juce::Justification::centredRight, 3);

    const int handles = showsBothHandles (s) ? 2 : 1;
    for (int side = 0; side < handles; ++side)
    {
        const auto p = handlePosition (side);
        if (p.x > right + 4.0f)
            continue;
        const bool highlighted = hit.number == 1 && hit.side == side;
        orvek::onyx::drawHandleMarker (g, p, handleSize, highlighted);

        // Near the right end the caption goes to the left of the handle.
        const bool flipped = p.x + captionGap + captionWidth > right;
        const juce::Rectangle<float> box (flipped ? p.x - captionGap - captionWidth : p.x + captionGap, p.y - 9.0f,
                                          captionWidth, 18.0f);
        orvek::onyx::drawScreenText (g, handleCaption (s, side), box, highlighted ? 0.95f : 0.85f, 13.0f,
                    flipped ? juce::Justification::centredRight : juce::Justification::centredLeft, 3);
    }
}

void VeskScreen::paintReadout (juce::Graphics& g)
{
    const auto hit = currentHit();
    if (hit.number <= 0 || ! (mouseOver || dragging))
        return;

    const auto area = screenArea.toFloat();
    const float mx = lastMousePos.x, my = lastMousePos.y;
    const bool leftOfMouse = mx + 14.0f + readoutWidth > area.getRight();
    juce::Rectangle<float> box (leftOfMouse ? mx - 14.0f - readoutWidth : mx + 14.0f,
                                my - 26.0f < area.getY() ? my + 14.0f : my - 26.0f, readoutWidth, readoutHeight);

    // Only the screen area is repainted as the mouse moves, so a readout
    // reaching beyond it would leave fragments behind.
    box = box.constrainedWithin (area);
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (screenArea);
    orvek::onyx::drawScreenText (g, readoutText (snapshot, hit.number, hit.side), box, 0.9f, 12.0f,
                leftOfMouse ? juce::Justification::centredRight : juce::Justification::centredLeft, 2);
}
} // namespace vesk
