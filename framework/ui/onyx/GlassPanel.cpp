/*
 * Draws a glass slot in layers: a dark halo one unit larger than the slot and a vertical gradient
 * body from palette entries 12 and 13. An inner shadow and a top-left sheen follow, both clipped
 * to the body, and a faint tinted line sits just below the bottom edge.
 */
#include "GlassPanel.h"

#include "FinishPalette.h"
#include "ShadowCache.h"

namespace orvek::onyx
{
void drawGlassPanel (juce::Graphics& g, juce::Rectangle<float> r, Finish finish)
{
    const auto& p = finishPalette (finish);
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (r.expanded (1.0f), 3.5f);

    juce::Path body;
    body.addRoundedRectangle (r, 2.5f);
    g.setGradientFill (juce::ColourGradient (p[12], x, y, p[13], x, y + h, false));
    g.fillPath (body);

    {
        const juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (body);

        // An inner shadow: the shadow of a frame around the slot falls inward.
        juce::Path frame;
        frame.addRectangle (r.expanded (8.0f));
        frame.addRoundedRectangle (r.expanded (1.0f), 3.0f);
        // With even-odd winding the frame becomes a ring between the outer rectangle and the
        // rounded slot outline, so only the ring casts a shadow; the clip keeps the part that
        // falls inside the slot.
        frame.setUsingNonZeroWinding (false);
        ShadowCache::get (g, frame, juce::Colours::black.withAlpha (0.9f), 6, { 0, 2 }, "glass");

        // The sheen fades from the top-left corner to transparent 40% of the way across and down.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.07f), x, y, juce::Colours::transparentWhite,
                                                 x + 0.4f * w, y + 0.4f * h, false));
        g.fillRect (r);
    }

    g.setColour (p[3].withAlpha (0.22f));
    // The light line is inset 3 units at each end and drawn 1.2 units below the slot.
    g.drawLine (x + 3.0f, y + h + 1.2f, x + w - 3.0f, y + h + 1.2f, 0.8f);
}
} // namespace orvek::onyx
