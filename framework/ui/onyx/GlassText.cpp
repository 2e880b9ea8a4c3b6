/*
 * Lays out and draws a glass value. layoutGlassText measures the main text and the optional
 * suffix; when they overflow, it first drops extra kerning and then scales both fonts by the same
 * factor. drawGlassText places the result left-aligned or centred and draws the suffix after the
 * main text with a fixed gap.
 */
#include "GlassText.h"

#include "framework/ui/Fonts.h"
#include "framework/ui/TextDrawing.h"
#include "framework/ui/Theme.h"

#include <cmath>

namespace orvek::onyx
{
namespace
{
constexpr float suffixGap = 3.0f;
constexpr float smallestScale = 0.78f;
const juce::Colour suffixColour { 0xffc4c4cc };

void measure (GlassTextLayout& layout, const juce::String& mainText, const juce::String& suffix)
{
    layout.mainWidth = std::ceil (layout.mainFont.getStringWidthFloat (mainText));
    // Widths are rounded up to whole pixels, so the fit test counts each text as at least its real
    // width.
    layout.suffixAllowance = suffix.isEmpty() ? 0.0f : std::ceil (layout.suffixFont.getStringWidthFloat (suffix)) + suffixGap;
}
} // namespace

juce::Font glassMainFont (float height)
{
    return valueFont (height, weight::bold);
}

juce::Font glassSuffixFont (float height)
{
    // The onyx skin uses a condensed face at 72% of the height; other skins use the primary face
    // at 0.72 × 1.12, about 81% of the height.
    return Theme::current().skin == Skin::onyx ? condensedFont (0.72f * height, weight::semiBold)
                                               : primaryFont (0.72f * height * 1.12f, weight::semiBold);
}

GlassTextLayout layoutGlassText (float availableWidth, const juce::String& mainText, float height, const juce::String& suffix)
{
    GlassTextLayout layout { glassMainFont (height), glassSuffixFont (height) };
    measure (layout, mainText, suffix);
    if (availableWidth < layout.totalWidth())
    {
        layout.mainFont = layout.mainFont.withExtraKerningFactor (0.0f);
        layout.suffixFont = layout.suffixFont.withExtraKerningFactor (0.0f);
        // Measured again because removing kerning changes the widths the next test uses.
        measure (layout, mainText, suffix);
        if (availableWidth < layout.totalWidth())
        {
            // Scales by the share of width that fits, floored at 0.78: 100 available for 110
            // needed gives about 0.91, while 50 for 110 stays at 0.78 and the text remains wider
            // than the slot.
            const float factor = juce::jmax (availableWidth / layout.totalWidth(), smallestScale);
            layout.mainFont = layout.mainFont.withHeight (layout.mainFont.getHeight() * factor);
            layout.suffixFont = layout.suffixFont.withHeight (layout.suffixFont.getHeight() * factor);
            measure (layout, mainText, suffix);
        }
    }
    return layout;
}

void drawGlassText (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& mainText, float height,
                    const juce::String& suffix, float alpha, bool leftAligned, juce::Colour colour)
{
    const auto layout = layoutGlassText (r.getWidth(), mainText, height, suffix);
    const float startX = leftAligned ? r.getX() : r.getCentreX() - layout.totalWidth() / 2.0f;
    // Adds half of ascent minus descent to the centre, which centres the glyphs vertically on the
    // rectangle.
    const float baseline = r.getCentreY() + (layout.mainFont.getAscent() - layout.mainFont.getDescent()) / 2.0f;
    // Integer positions put both texts on whole pixels.
    const int x = static_cast<int> (std::round (startX)), y = static_cast<int> (std::round (baseline));

    g.setColour (colour.withAlpha (alpha));
    g.setFont (layout.mainFont);
    drawTextAt (g, mainText, x, y, juce::Justification::left);

    if (suffix.isNotEmpty())
    {
        g.setColour (suffixColour.withAlpha (alpha));
        g.setFont (layout.suffixFont);
        // The suffix starts after the rounded main width plus the same 3-unit gap counted in
        // suffixAllowance.
        drawTextAt (g, suffix, x + static_cast<int> (layout.mainWidth + suffixGap), y, juce::Justification::left);
    }
}
} // namespace orvek::onyx
