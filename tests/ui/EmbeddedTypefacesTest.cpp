// The thirteen embedded faces: each loads from the compiled-in bytes with its
// family and style, once, and has the glyphs the editor draws.
#include "framework/ui/EmbeddedTypefaces.h"
#include "framework/ui/Fonts.h"

#include <gtest/gtest.h>

namespace
{
// One row per face: a getter returning the face, and the family and style names it must report.
struct Face
{
    // The captureless lambdas in the table convert to this plain function pointer.
    juce::Typeface::Ptr (*get)();
    const char* family;
    const char* style;
};

const Face faces[] = {
    { [] { return orvek::primaryTypeface (0); }, "Geist", "Regular" },
    { [] { return orvek::primaryTypeface (1); }, "Geist", "Medium" },
    { [] { return orvek::primaryTypeface (2); }, "Geist", "SemiBold" },
    { [] { return orvek::primaryTypeface (3); }, "Geist", "Bold" },
    { [] { return orvek::primaryTypeface (4); }, "Geist", "ExtraBold" },
    { [] { return orvek::condensedTypeface (0); }, "Roboto Condensed", "Medium" },
    { [] { return orvek::condensedTypeface (1); }, "Roboto Condensed", "Bold" },
    { [] { return orvek::standardTypeface (0); }, "Inter", "Regular" },
    { [] { return orvek::standardTypeface (1); }, "Inter", "Medium" },
    { [] { return orvek::standardTypeface (2); }, "Inter", "SemiBold" },
    { [] { return orvek::standardTypeface (3); }, "Inter", "Bold" },
    { [] { return orvek::brandTypeface (false); }, "Sedgwick Ave", "Regular" },
    { [] { return orvek::brandTypeface (true); }, "Sedgwick Ave Display", "Regular" },
};

// Maps one character to its glyphs; the outline is taken only when there is exactly one glyph,
// otherwise the path stays empty.
juce::Path outlineOf (const juce::Typeface::Ptr& typeface, juce::juce_wchar c)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
    juce::Path path;
    if (glyphs.size() == 1)
        typeface->getOutlineForGlyph (glyphs[0], path);
    return path;
}
} // namespace

// Each getter is called twice and must return the same pointer, so a face is parsed once and then
// kept.
TEST (EmbeddedTypefaces, AllThirteenLoadWithTheirNames)
{
    for (const auto& face : faces)
    {
        const auto typeface = face.get();
        ASSERT_NE (typeface, nullptr) << face.family << " " << face.style;
        EXPECT_EQ (typeface->getName(), face.family);
        EXPECT_EQ (typeface->getStyle(), face.style) << face.family;
        EXPECT_EQ (face.get().get(), typeface.get()) << "parsed once";
    }
}

// Out-of-range indices clamp to the ends: the primary getter takes 0 to 4, the condensed one 0 to
// 1 and the standard one 0 to 3.
TEST (EmbeddedTypefaces, IndicesAreClamped)
{
    EXPECT_EQ (orvek::primaryTypeface (-3), orvek::primaryTypeface (0));
    EXPECT_EQ (orvek::primaryTypeface (9), orvek::primaryTypeface (4));
    EXPECT_EQ (orvek::condensedTypeface (5), orvek::condensedTypeface (1));
    EXPECT_EQ (orvek::standardTypeface (4), orvek::standardTypeface (3));
}

// Bytes that are not a font and null data both give null and leave the slot empty, so a later call
// can load into it again.
TEST (EmbeddedTypefaces, AFailedFaceLeavesItsSlotEmptyAndIsRetried)
{
    juce::Typeface::Ptr slot;
    const char notAFont[] = "not a font file at all";
    EXPECT_EQ (orvek::loadTypefaceOnce (slot, notAFont, sizeof (notAFont)), nullptr);
    EXPECT_EQ (slot, nullptr);
    EXPECT_EQ (orvek::loadTypefaceOnce (slot, nullptr, 0), nullptr);
    // A font built without a typeface is JUCE's default at the height.
    const auto fallback = orvek::makeFont (nullptr, 17.0f, 0.02f);
    EXPECT_FLOAT_EQ (fallback.getHeight(), 17.0f);
    EXPECT_FLOAT_EQ (fallback.getExtraKerningFactor(), 0.02f);
}

// Readouts line their digits up; JUCE 7 cannot ask for the OpenType "tnum"
// feature, so the faces the onyx readouts use must have tabular digits.
TEST (EmbeddedTypefaces, OnyxReadoutFacesHaveTabularDigits)
{
    // For both index values, every digit must have the same advance as 0, and that advance must be
    // above zero.
    for (int index : { 0, 4 })
    {
        const auto font = orvek::condensedFont (20.0f, index, true);
        const auto zero = font.getStringWidthFloat ("0");
        EXPECT_GT (zero, 0.0f);
        for (char digit = '1'; digit <= '9'; ++digit)
            EXPECT_FLOAT_EQ (font.getStringWidthFloat (juce::String::charToString (digit)), zero)
                << font.getTypefaceStyle() << " digit " << digit;
    }
}

// A glyph a face lacks draws nothing (or its empty box) in JUCE 7.
TEST (EmbeddedTypefaces, FacesHaveTheGlyphsBeyondAsciiTheEditorDraws)
{
    // This code point is unassigned, so its outline is whatever the face draws for a missing
    // glyph; a needed glyph whose outline equals it is absent.
    const juce::juce_wchar unassigned = 0x0378;
    // Minus sign and infinity are the characters beyond ASCII that each face must have.
    const juce::juce_wchar needed[] = { 0x2212 /* minus */, 0x221e /* infinity */ };
    for (const auto& face : faces)
    {
        const auto typeface = face.get();
        if (juce::String (face.family).startsWith ("Sedgwick"))
            continue; // the brand text is letters only
        const auto missing = outlineOf (typeface, unassigned);
        for (auto c : needed)
        {
            const auto outline = outlineOf (typeface, c);
            // Both checks are needed: a missing glyph may draw nothing, which the empty test
            // catches, or a box, which the comparison with the unassigned outline catches.
            EXPECT_FALSE (outline.isEmpty()) << face.family << " " << face.style << " U+" << juce::String::toHexString ((int) c);
            EXPECT_NE (outline.toString(), missing.toString()) << face.family << " " << face.style << " U+"
                                                                << juce::String::toHexString ((int) c);
        }
    }
    // The minus is a horizontal bar.
    const auto minus = outlineOf (orvek::condensedTypeface (0), 0x2212).getBounds();
    // A minus more than three times as wide as it is tall rules out a box or a dot standing in for
    // it.
    EXPECT_GT (minus.getWidth(), 3.0f * minus.getHeight());
}

namespace OrvekFonts
{
// Looks up embedded data by resource name and writes its byte count into dataSizeInBytes.
const char* getNamedResource (const char* resourceNameUTF8, int& dataSizeInBytes);
// Gives the file name the resource was built from.
const char* getNamedResourceOriginalFilename (const char* resourceNameUTF8);
} // namespace OrvekFonts

TEST (EmbeddedTypefaces, ResourcesCarryTheirFileNames)
{
    const std::pair<const char*, const char*> resources[] = {
        { "GeistRegular_ttf", "Geist-Regular.ttf" },
        { "GeistMedium_ttf", "Geist-Medium.ttf" },
        { "GeistSemiBold_ttf", "Geist-SemiBold.ttf" },
        { "GeistBold_ttf", "Geist-Bold.ttf" },
        { "GeistExtraBold_ttf", "Geist-ExtraBold.ttf" },
        { "RobotoCondensedMedium_ttf", "RobotoCondensed-Medium.ttf" },
        { "RobotoCondensedBold_ttf", "RobotoCondensed-Bold.ttf" },
        { "InterRegular_ttf", "Inter-Regular.ttf" },
        { "InterMedium_ttf", "Inter-Medium.ttf" },
        { "InterSemiBold_ttf", "Inter-SemiBold.ttf" },
        { "InterBold_ttf", "Inter-Bold.ttf" },
        { "SedgwickAveRegular_ttf", "SedgwickAve-Regular.ttf" },
        { "SedgwickAveDisplayRegular_ttf", "SedgwickAveDisplay-Regular.ttf" },
    };
    // Each resource must exist, hold more than 50000 bytes, a floor that a truncated or empty
    // entry falls under, and carry its source file name.
    for (auto [name, file] : resources)
    {
        int size = 0;
        EXPECT_NE (OrvekFonts::getNamedResource (name, size), nullptr) << name;
        EXPECT_GT (size, 50000) << name;
        EXPECT_STREQ (OrvekFonts::getNamedResourceOriginalFilename (name), file);
    }
}
