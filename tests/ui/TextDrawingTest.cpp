// Pixel-snapped text: the fitting rule, the snap rounding, and what the
// routines draw at an overflow.
#include "framework/ui/Fonts.h"
#include "framework/ui/TextDrawing.h"

#include <gtest/gtest.h>

namespace
{
// Every test builds its fonts here: the standard font at 14, with no extra tracking unless a
// kerning factor is given.
juce::Font testFont (float kerning = 0.0f) { return orvek::standardFont (14).withExtraKerningFactor (kerning); }

// Rounds up to whole pixels, so areas derived from it are a fixed fraction of an integer width.
// For example, 101.3 becomes 102.
float widthOf (const juce::Font& font, const juce::String& text) { return std::ceil (font.getStringWidthFloat (text)); }

// Rebuilds the laid-out characters so tests can see dropped characters or an added ellipsis.
// getGlyph is reached through a cast so the helper can take a const arrangement.
juce::String textOf (const juce::GlyphArrangement& glyphs)
{
    juce::String s;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        s += const_cast<juce::GlyphArrangement&> (glyphs).getGlyph (i).getCharacter();
    return s;
}

// Columns of the image that have any ink.
juce::Range<int> inkColumns (const juce::Image& image)
{
    // -1 means no ink has been seen yet.
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                if (first < 0)
                    first = x;
                last = x;
                // One inked pixel is enough to mark a column, so the scan moves on to the next x.
                break;
            }
    // Half-open: ink in columns 20 to 57 gives Range (20, 58). With no ink at all it gives an
    // empty range.
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}
} // namespace

TEST (TextDrawing, FitsByDroppingTrackingThenSqueezingToAtMost80Percent)
{
    const juce::String text = "Feedback 42 %";
    const auto plain = widthOf (testFont(), text);
    struct Case
    {
        float kerning, widthFactor, scale, kerningAfter;
    } cases[] = {
        { 0.0f, 1.0f, 1.0f, 0.0f },    // fits
        { 0.0f, 0.9f, 0.9f, 0.0f },    // 10 % too wide: squeezed to 90 %
        { 0.0f, 0.7f, 0.8f, 0.0f },    // 30 % too wide: never below 80 %
        { -0.02f, 0.5f, 0.8f, -0.02f }, // negative tracking stays
    };
    for (const auto& c : cases)
    {
        const auto font = testFont (c.kerning);
        // The width comes from the font with its own kerning, so factor 0.5 on the -0.02 case is
        // half of the tracked width. The expected scale is the factor, but never below 0.8.
        const auto width = std::ceil (font.getStringWidthFloat (text)) * c.widthFactor;
        const auto fitted = orvek::fitFontToWidth (font, text, width);
        EXPECT_NEAR (fitted.getHorizontalScale(), c.scale, 0.01f) << c.widthFactor;
        EXPECT_FLOAT_EQ (fitted.getExtraKerningFactor(), c.kerningAfter);
    }
    // Positive tracking goes first; when that is enough, nothing is squeezed.
    const auto tracked = testFont (0.1f);
    // The target is the untracked width, so dropping the 0.1 tracking to zero is enough by itself
    // and the scale stays 1.
    const auto fitted = orvek::fitFontToWidth (tracked, text, plain);
    EXPECT_FLOAT_EQ (fitted.getExtraKerningFactor(), 0.0f);
    EXPECT_FLOAT_EQ (fitted.getHorizontalScale(), 1.0f);
}

TEST (TextDrawing, OverflowEllipsisOnlyPastTheSqueeze)
{
    const juce::String text = "Feedback 42 %";
    const auto font = testFont();
    const auto full = widthOf (font, text);
    // 10 % too wide: drawn squeezed, whole, without an ellipsis.
    const auto ten = orvek::snappedLineLayout (font, text, { 0, 0, full / 1.1f, 20 }, juce::Justification::centredLeft, true);
    EXPECT_EQ (textOf (ten), text);
    // 30 % too wide: 80 % is not enough, so the line is cut and ends in an ellipsis.
    const auto thirty = orvek::snappedLineLayout (font, text, { 0, 0, full / 1.3f, 20 }, juce::Justification::centredLeft, true);
    EXPECT_TRUE (textOf (thirty).endsWith ("...")) << textOf (thirty);
    // The right edge may pass the area by at most half a pixel, which leaves room for snap
    // rounding.
    EXPECT_LE (thirty.getBoundingBox (0, -1, true).getRight(), full / 1.3f + 0.5f);
    // With the last flag false, the overflowing line is cut with no ellipsis, but it still loses
    // characters.
    const auto cut = orvek::snappedLineLayout (font, text, { 0, 0, full / 1.3f, 20 }, juce::Justification::centredLeft, false);
    EXPECT_FALSE (textOf (cut).contains ("..."));
    EXPECT_LT (textOf (cut).length(), text.length());
}

TEST (TextDrawing, SnapRoundsHalvesAwayFromZero)
{
    struct Case
    {
        float scale, x, expected;
    } cases[] = {
        { 1.5f, 10.2f, 10.0f },  // round (15.3) / 1.5
        { 1.0f, 2.5f, 3.0f },    // a half goes up, not to even
        { 1.0f, 3.5f, 4.0f },
        { 2.0f, 1.25f, 1.5f },   // round (2.5) / 2
        { 0.1f, 10.0f, 12.0f },  // the scale is at least 0.25: round (2.5) / 0.25
        { 1.0f, -2.5f, -3.0f },
    };
    for (const auto& c : cases)
    {
        juce::GlyphArrangement glyphs;
        // x and baseline both get c.x, so both coordinates are checked against the same snapping
        // rule.
        glyphs.addLineOfText (testFont(), "A", c.x, c.x);
        // For scale 1.5 and 10.2: 10.2 * 1.5 = 15.3, which rounds to 15, and 15 / 1.5 = 10.0.
        orvek::snapGlyphPositions (glyphs, c.scale);
        EXPECT_FLOAT_EQ (glyphs.getGlyph (0).getLeft(), c.expected) << c.scale << " " << c.x;
        EXPECT_FLOAT_EQ (glyphs.getGlyph (0).getBaselineY(), c.expected) << c.scale << " " << c.x;
    }
}

TEST (TextDrawing, DrawsIntoTheAreaAndNothingForEmptyCases)
{
    // The image starts fully transparent, so any alpha is ink from the calls below.
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    {
        // The Graphics lives in an inner scope, so it is gone before the image is inspected.
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (testFont());
        orvek::drawTextSnapped (g, "", { 0, 0, 200, 40 }, juce::Justification::centred, true);
        orvek::drawTextSnapped (g, "Text", { 0, 0, 0, 40 }, juce::Justification::centred, true);
        // The area starts at x 300, past the 200 pixel wide image, so nothing can land in it.
        orvek::drawTextSnapped (g, "Text", { 300, 0, 50, 40 }, juce::Justification::centred, true);
        orvek::drawFittedTextSnapped (g, "Text", { 0, 0, 0, 0 }, juce::Justification::centred, 1);
        orvek::drawTextAt (g, "", 10, 20, juce::Justification::left);
    }
    EXPECT_TRUE (inkColumns (image).isEmpty());

    const juce::String text = "A long label that overflows";
    const auto full = widthOf (testFont(), text);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (testFont());
        // The area starts at 20 and is 1.3 times too narrow, so the label is cut and must keep
        // inside it.
        orvek::drawTextSnapped (g, text, { 20, 0, full / 1.3f, 40 }, juce::Justification::centredLeft, true);
    }
    const auto ink = inkColumns (image);
    EXPECT_GE (ink.getStart(), 20);
    // The end may pass the area's rounded-up width by one column of antialiasing.
    EXPECT_LE (ink.getEnd(), 20 + (int) std::ceil (full / 1.3f) + 1);
}

TEST (TextDrawing, FittedTextAtAnOverflowStaysInItsArea)
{
    juce::Image image (juce::Image::ARGB, 200, 60, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (testFont());
        orvek::drawFittedTextSnapped (g, "A help text far longer than the area it is given", { 10, 10, 120, 40 },
                                      juce::Justification::centredLeft, 2);
    }
    const auto ink = inkColumns (image);
    EXPECT_GE (ink.getStart(), 10);
    // 131 is the exclusive end: the area ends at 10 + 120 = 130, plus one column of antialiasing.
    EXPECT_LE (ink.getEnd(), 131);
}

TEST (TextDrawing, TextAtABaselineAlignsByWidth)
{
    const juce::String text = "1/8D";
    const auto font = testFont();
    juce::GlyphArrangement line;
    line.addLineOfText (font, text, 0, 0);
    // The width includes whitespace, so right and centred shifts move by the full advance of the
    // line.
    const auto width = line.getBoundingBox (0, -1, true).getWidth();
    struct Case
    {
        juce::Justification justification;
        float shift;
    } cases[] = { { juce::Justification::left, 0.0f }, { juce::Justification::right, -width },
                  { juce::Justification::horizontallyCentred, -width / 2 } };
    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 200, 40, true);
        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.setFont (font);
            orvek::drawTextAt (g, text, 100, 30, c.justification);
        }
        const auto ink = inkColumns (image);
        // Expected start: the anchor at 100, plus the shift, plus the ink's left offset in the
        // line laid out at 0. The 2 pixel slack allows for snapping and antialiasing.
        EXPECT_NEAR (ink.getStart(), 100 + c.shift + line.getBoundingBox (0, -1, false).getX(), 2.0) << c.shift;
    }
}
