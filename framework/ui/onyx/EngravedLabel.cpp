/*
 * Lays out and draws an upper-case bold caption. layoutEngravedLabel picks the font by skin and
 * fits the caption to the width. drawEngravedLabel centres that layout and paints it twice: a dark
 * copy 0.8 px lower, then the light text on top.
 */
#include "EngravedLabel.h"

#include "framework/ui/Fonts.h"
#include "framework/ui/TextDrawing.h"
#include "framework/ui/Theme.h"

#include <cmath>

namespace orvek::onyx
{
namespace
{
constexpr float tracking = 0.08f, tightTracking = 0.03f, smallestScale = 0.8f;
const juce::Colour engravedColour { 0xfff2f2f5 };

float widthOf (const juce::Font& font, const juce::String& text)
{
    // The measured width includes the tracking after the last letter; removing the kerning factor
    // × height drops it, for example 0.08 × 10 = 0.8 px.
    return font.getStringWidthFloat (text) - font.getExtraKerningFactor() * font.getHeight();
}
} // namespace

EngravedLabelLayout layoutEngravedLabel (const juce::String& text, float height, float maxWidth)
{
    EngravedLabelLayout layout;
    layout.text = text.toUpperCase();
    const auto font = Theme::current().skin == Skin::onyx ? condensedFont (height, weight::bold)
                                                          : primaryFont (height * 1.12f, weight::bold);
    layout.font = font.withExtraKerningFactor (tracking);
    layout.width = widthOf (layout.font, layout.text);
    // Only a positive maxWidth limits the width.
    if (maxWidth > 0.0f && layout.width > maxWidth)
    {
        layout.font = layout.font.withExtraKerningFactor (tightTracking);
        layout.width = widthOf (layout.font, layout.text);
        if (layout.width > maxWidth)
        {
            // Scales the height by maxWidth / width, but never below 0.8. For example, 120 px into
            // 90 px would be 0.75, which is clamped to 0.8, so the caption can still end up wider
            // than maxWidth.
            layout.font = layout.font.withHeight (layout.font.getHeight() * juce::jmax (maxWidth / layout.width, smallestScale));
            layout.width = widthOf (layout.font, layout.text);
        }
    }
    return layout;
}

void drawEngravedLabel (juce::Graphics& g, const juce::String& text, float centreX, float baselineY, float height,
                        float alpha, float maxWidth)
{
    const auto layout = layoutEngravedLabel (text, height, maxWidth);
    // Snaps the left edge to a whole pixel.
    const int x = static_cast<int> (std::round (centreX - layout.width / 2.0f));
    g.setFont (layout.font);
    g.setColour (juce::Colours::black.withAlpha (0.35f * alpha));
    drawTextAt (g, layout.text, x, static_cast<int> (std::round (baselineY + 0.8f)), juce::Justification::left);
    g.setColour (engravedColour.withAlpha (alpha));
    drawTextAt (g, layout.text, x, static_cast<int> (std::round (baselineY)), juce::Justification::left);
}
} // namespace orvek::onyx
