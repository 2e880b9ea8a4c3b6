/*
 * Tests the Onyx glass value text and the engraved label layouts. The glass main and suffix fonts
 * derive from the condensed font. Both layout functions fit a string into a width by first
 * removing or reducing letter spacing, and only then shrinking the height, down to a fixed
 * fraction of its natural size. The fixture applies skin 2 before each test, because the fonts
 * depend on the current skin.
 */
#include "framework/ui/ApplySkin.h"
#include "framework/ui/Fonts.h"
#include "framework/ui/onyx/EngravedLabel.h"
#include "framework/ui/onyx/GlassText.h"

#include <gtest/gtest.h>

using namespace orvek::onyx;

namespace
{
// Applies skin 2 before each test. The two aliases below give the tests their suite names.
struct OnyxSkin : ::testing::Test
{
    void SetUp() override
    {
        orvek::Accent accent;
        orvek::applySkin (2, accent);
    }
};
} // namespace

using GlassText = OnyxSkin;
using EngravedLabel = OnyxSkin;

TEST_F (GlassText, FontsAreTheValueFontAndTheSmallerSuffixFont)
{
    // The main font is the condensed weight-3 font at the same height, but no smaller than 11, so
    // 10 gives the height of 11. The suffix font is weight 2 at 0.72 of the height: 14 × 0.72 =
    // 10.08.
    EXPECT_FLOAT_EQ (glassMainFont (14.0f).getHeight(), orvek::condensedFont (14.0f, 3, true).getHeight());
    EXPECT_FLOAT_EQ (glassMainFont (10.0f).getHeight(), orvek::condensedFont (11.0f, 3, true).getHeight());
    EXPECT_FLOAT_EQ (glassSuffixFont (14.0f).getHeight(), orvek::condensedFont (10.08f, 2).getHeight());
}

TEST_F (GlassText, FitsByKerningFirstThenShrinksNeverBelowItsFloor)
{
    const float height = 14.0f;
    // With 1000 px of room nothing is squeezed. Widths are rounded up with ceil, and the suffix
    // gets 3 px extra. No suffix means no allowance.
    const auto natural = layoutGlassText (1000.0f, "12.5", height, "ms");
    EXPECT_FLOAT_EQ (natural.mainFont.getHeight(), glassMainFont (height).getHeight());
    EXPECT_FLOAT_EQ (natural.mainFont.getExtraKerningFactor(), glassMainFont (height).getExtraKerningFactor());
    EXPECT_FLOAT_EQ (natural.mainWidth, std::ceil (glassMainFont (height).getStringWidthFloat ("12.5")));
    EXPECT_FLOAT_EQ (natural.suffixAllowance, std::ceil (glassSuffixFont (height).getStringWidthFloat ("ms")) + 3.0f);
    EXPECT_FLOAT_EQ (layoutGlassText (1000.0f, "12.5", height, {}).suffixAllowance, 0.0f);

    // Just too wide: the kerning goes, the height stays.
    const auto tight = layoutGlassText (natural.totalWidth() - 0.5f, "12.5", height, "ms");
    EXPECT_FLOAT_EQ (tight.mainFont.getExtraKerningFactor(), 0.0f);
    EXPECT_FLOAT_EQ (tight.suffixFont.getExtraKerningFactor(), 0.0f);

    // At any width, even 0, both heights stay between 78% of natural and natural. At width 0 the
    // main font sits exactly on that floor.
    for (float width : { 40.0f, 20.0f, 5.0f, 0.0f })
    {
        SCOPED_TRACE (width);
        const auto fitted = layoutGlassText (width, "1234.5678", height, "Hz");
        EXPECT_GE (fitted.mainFont.getHeight(), 0.78f * glassMainFont (height).getHeight() - 1e-4f);
        EXPECT_GE (fitted.suffixFont.getHeight(), 0.78f * glassSuffixFont (height).getHeight() - 1e-4f);
        EXPECT_LE (fitted.mainFont.getHeight(), glassMainFont (height).getHeight());
    }
    EXPECT_NEAR (layoutGlassText (0.0f, "1234.5678", height, "Hz").mainFont.getHeight(),
                 0.78f * glassMainFont (height).getHeight(), 1e-4f);
}

TEST_F (GlassText, DrawsInsideItsSlot)
{
    juce::Image image (juce::Image::ARGB, 120, 40, true);
    {
        juce::Graphics g (image);
        // Drawn into a slot offset to (10, 8), every lit pixel must fall inside it.
        drawGlassText (g, { 10.0f, 8.0f, 100.0f, 24.0f }, "12.5", 14.0f, "ms", 1.0f, false, juce::Colours::white);
    }
    int lit = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                (juce::Rectangle<int> (10, 8, 100, 24).contains (x, y) ? lit : outside)++;
    EXPECT_GT (lit, 30);
    EXPECT_EQ (outside, 0);
}

TEST_F (EngravedLabel, IsUpperCaseAndTrackedWithoutTheLastStep)
{
    // A limit of 0 acts as no limit here, unlike 1, which forces the floor. The width leaves out
    // the tracking after the last letter: string width minus 0.08 × height.
    const auto layout = layoutEngravedLabel ("Feedback", 11.5f, 0.0f);
    EXPECT_EQ (layout.text, "FEEDBACK");
    EXPECT_FLOAT_EQ (layout.font.getExtraKerningFactor(), 0.08f);
    EXPECT_NEAR (layout.width, layout.font.getStringWidthFloat ("FEEDBACK") - 0.08f * layout.font.getHeight(), 1e-4f);
}

TEST_F (EngravedLabel, TightensThenShrinksNeverBelowItsFloor)
{
    // A limit one pixel above natural keeps 0.08 tracking. Half a pixel under steps the tracking
    // down to 0.03 at the same height. Tighter limits shrink the font, but never below 80% of
    // natural.
    const auto natural = layoutEngravedLabel ("FEEDBACK", 11.5f, 0.0f);
    const auto limited = layoutEngravedLabel ("FEEDBACK", 11.5f, natural.width + 1.0f);
    EXPECT_FLOAT_EQ (limited.font.getExtraKerningFactor(), 0.08f);

    const auto tighter = layoutEngravedLabel ("FEEDBACK", 11.5f, natural.width - 0.5f);
    EXPECT_FLOAT_EQ (tighter.font.getExtraKerningFactor(), 0.03f);
    EXPECT_FLOAT_EQ (tighter.font.getHeight(), natural.font.getHeight());

    for (float width : { 30.0f, 10.0f, 1.0f })
    {
        SCOPED_TRACE (width);
        const auto fitted = layoutEngravedLabel ("FEEDBACK", 11.5f, width);
        EXPECT_GE (fitted.font.getHeight(), 0.8f * natural.font.getHeight() - 1e-4f);
    }
    EXPECT_NEAR (layoutEngravedLabel ("FEEDBACK", 11.5f, 1.0f).font.getHeight(), 0.8f * natural.font.getHeight(), 1e-4f);
}
