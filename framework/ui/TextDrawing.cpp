/*
 * Lays text out as glyph arrangements, fits one line into a width, and moves each glyph's origin
 * onto the device pixel grid before drawing. The draw routines share one path: they build glyphs
 * from the context's current font, then snapGlyphsToPixels reads the context's physical pixel
 * scale, snaps the glyphs and draws them. The fitting and snapping rules are separate functions so
 * they can run without a context.
 */
#include "TextDrawing.h"

#include <cmath>

namespace orvek
{
juce::Font fitFontToWidth (juce::Font font, const juce::String& text, float width)
{
    // Rounding up means a string that fits only by a fraction of a pixel is still treated as too
    // wide.
    auto measured = std::ceil (font.getStringWidthFloat (text));
    if (width >= measured)
        return font;
    // Only positive extra kerning is dropped; zero or negative kerning is left as it is.
    if (font.getExtraKerningFactor() > 0.0f)
    {
        font = font.withExtraKerningFactor (0.0f);
        measured = std::ceil (font.getStringWidthFloat (text));
        if (width >= measured)
            return font;
    }
    // Squeezes by width/measured but never below 0.8 of the current scale; e.g. width 90 against
    // 100 gives 0.9, and width 50 gives 0.8, leaving the layout to cut the line.
    return font.withHorizontalScale (font.getHorizontalScale() * std::max (width / measured, 0.8f));
}

void snapGlyphPositions (juce::GlyphArrangement& glyphs, float physicalScale)
{
    // The 0.25 floor keeps a zero or negative scale out of the division below.
    const auto s = std::max (physicalScale, 0.25f);
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        auto& glyph = glyphs.getGlyph (i);
        const auto x = glyph.getLeft();
        const auto y = glyph.getBaselineY();
        // Moves by the left edge and baseline offsets, so only the origin lands on the grid; e.g.
        // x 3.3 at scale 2 gives round(6.6) = 7, so 3.5.
        glyph.moveBy (std::round (x * s) / s - x, std::round (y * s) / s - y);
    }
}

void snapGlyphsToPixels (juce::Graphics& g, juce::GlyphArrangement& glyphs)
{
    snapGlyphPositions (glyphs, g.getInternalContext().getPhysicalPixelScaleFactor());
    glyphs.draw (g);
}

juce::GlyphArrangement snappedLineLayout (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                                          juce::Justification justification, bool useEllipsis)
{
    juce::GlyphArrangement glyphs;
    // Laid out at 0,0 with the fitted font and cut to the width, then justified into the area.
    glyphs.addCurtailedLineOfText (fitFontToWidth (font, text, area.getWidth()), text, 0.0f, 0.0f, area.getWidth(), useEllipsis);
    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification);
    return glyphs;
}

void drawTextSnapped (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      juce::Justification justification, bool useEllipsis)
{
    // Empty text, a zero-sized area, or an area outside the clip draws nothing and skips the
    // layout work.
    if (text.isEmpty() || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f
        || ! g.clipRegionIntersects (area.getSmallestIntegerContainer()))
        return;
    auto glyphs = snappedLineLayout (g.getCurrentFont(), text, area, justification, useEllipsis);
    snapGlyphsToPixels (g, glyphs);
}

void drawFittedTextSnapped (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                            juce::Justification justification, int maximumLines, float minimumHorizontalScale)
{
    if (text.isEmpty() || area.isEmpty() || ! g.clipRegionIntersects (area))
        return;
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (g.getCurrentFont(), text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                          (float) area.getHeight(), justification, maximumLines, minimumHorizontalScale);
    snapGlyphsToPixels (g, glyphs);
}

void drawTextAt (juce::Graphics& g, const juce::String& text, int x, int baselineY, juce::Justification justification)
{
    if (text.isEmpty())
        return;
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (g.getCurrentFont(), text, (float) x, (float) baselineY);
    // The bounding box of all glyphs, whitespace included, gives the shift for right or centred
    // alignment; other flags leave the line starting at x.
    const auto width = glyphs.getBoundingBox (0, -1, true).getWidth();
    if (justification.testFlags (juce::Justification::right))
        glyphs.moveRangeOfGlyphs (0, -1, -width, 0.0f);
    else if (justification.testFlags (juce::Justification::horizontallyCentred))
        glyphs.moveRangeOfGlyphs (0, -1, -width / 2.0f, 0.0f);
    snapGlyphsToPixels (g, glyphs);
}
} // namespace orvek
