/*
 * Paints the instrument skin's raised key and the keyboard focus ring for controls. keyCapGeometry
 * splits the key into a cap, which sinks with the press amount, and a skirt, which shows below the
 * cap as the key's depth; drawKeyCap fills both. drawFocusRing picks its colour from the current
 * Theme.
 */
#include "KeyCap.h"

#include "Theme.h"

namespace orvek
{
KeyCapGeometry keyCapGeometry (juce::Rectangle<float> r, float press)
{
    // The cap keeps its height and only moves down, by up to 3 px at press 1.
    const auto top = r.getY() + 3.0f * press;
    // The skirt runs from the cap's top down to 3 px below r. For r.y 0, height 20: at press 0 the
    // cap is 0..20 and the skirt 0..23, so a 3 px band shows; at press 1 both are 3..23 and the
    // skirt hides behind the cap.
    const auto skirtBottom = r.getBottom() + 3.0f;
    return { { r.getX(), top, r.getWidth(), r.getHeight() },
             { r.getX(), std::min (skirtBottom, top), r.getWidth(), std::max (0.0f, skirtBottom - top) } };
}

void drawKeyCap (juce::Graphics& g, juce::Rectangle<float> r, float c, juce::Colour colour, float press)
{
    const auto [cap, skirt] = keyCapGeometry (r, press);
    g.setColour (juce::Colours::black.withAlpha (0.1f));
    // A faint shadow one pixel under the skirt is filled first, so the skirt and cap cover all but
    // its lower edge.
    g.fillRoundedRectangle (skirt.translated (0.0f, 1.0f), c);
    g.setColour (colour.darker (0.32f));
    g.fillRoundedRectangle (skirt, c);
    g.setColour (colour);
    // The cap is filled after the skirt, so only the band of skirt below the cap stays visible.
    g.fillRoundedRectangle (cap, c);
    // Bright colours get a stronger top highlight than dark ones, split at perceived brightness
    // 0.6.
    g.setColour (juce::Colours::white.withAlpha (colour.getPerceivedBrightness() > 0.6f ? 0.55f : 0.22f));
    // A 1 px highlight just under the cap's top edge, inset by the corner radius at both ends so
    // it stays off the rounded corners.
    g.fillRect (juce::Rectangle<float> (r.getX() + c, cap.getY() + 1.0f, std::max (0.0f, r.getWidth() - 2.0f * c), 1.0f));
    g.setColour (juce::Colours::black.withAlpha (0.13f));
    // The outline is inset half a pixel so its 1 px stroke lies inside the cap.
    g.drawRoundedRectangle (cap.getX() + 0.5f, cap.getY() + 0.5f, std::max (0.0f, cap.getWidth() - 1.0f),
                            std::max (0.0f, cap.getHeight() - 1.0f), c, 1.0f);
}

void drawFocusRing (juce::Graphics& g, juce::Rectangle<float> r, float c)
{
    const auto& theme = Theme::current();
    // The instrument skin uses a theme colour for the ring; other skins use the first accent.
    g.setColour (theme.skin == Skin::instrument ? theme.colour (11) : theme.accent[0]);
    // Each side grows by 3 px and the corner radius by 3, so the ring's corners stay concentric
    // with r's.
    g.drawRoundedRectangle (r.getX() - 3.0f, r.getY() - 3.0f, std::max (0.0f, r.getWidth() + 6.0f),
                            std::max (0.0f, r.getHeight() + 6.0f), c + 3.0f, 2.0f);
}
} // namespace orvek
