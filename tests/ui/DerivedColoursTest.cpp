// The colours derived from the theme: active colour, highlight fill, accent
// gradient, LED colour and the silver sheen.
#include "framework/ui/ApplySkin.h"
#include "framework/ui/DerivedColours.h"
#include "framework/ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
// Four accent colours. The tests show index 0 as skin 1's active colour and first gradient stop,
// index 1 as the second stop, and index 2 as skin 0's active colour.
const orvek::Accent productAccent { juce::Colour (0xff4dffb0), juce::Colour (0xff1fb8a6), juce::Colour (0xff19a974),
                                    juce::Colour (0xff85aeb1) };

// applySkin changes the shared Theme::current(), so each test sets the skin it needs before
// reading colours.
void useSkin (int skin, orvek::Accent accent = productAccent) { orvek::applySkin (skin, accent); }
} // namespace

TEST (DerivedColours, ActiveColourPerSkin)
{
    // Skin 0 takes accent[2], skin 1 takes accent[0], and skin 2 uses a fixed colour that does not
    // come from the accent.
    useSkin (0);
    EXPECT_EQ (orvek::Theme::current().activeColour(), juce::Colour (0xff19a974));
    useSkin (1);
    EXPECT_EQ (orvek::Theme::current().activeColour(), juce::Colour (0xff4dffb0));
    useSkin (2);
    EXPECT_EQ (orvek::Theme::current().activeColour(), juce::Colour (0xffd8ccff));
}

TEST (DerivedColours, TransparentInstrumentAccentFallsBackToDarkenedPrimary)
{
    auto accent = productAccent;
    // With accent[2] transparent, skin 0 falls back to the primary colour with saturation scaled
    // by 0.85 and brightness by 0.82.
    accent[2] = juce::Colours::transparentBlack;
    useSkin (0, accent);
    const auto expected = juce::Colour (0xff4dffb0).withMultipliedSaturation (0.85f).withMultipliedBrightness (0.82f);
    const auto active = orvek::Theme::current().activeColour();
    EXPECT_EQ (active, expected);
    // The HSB checks with a 0.01 tolerance confirm the same scaling directly in saturation and
    // brightness.
    EXPECT_NEAR (active.getSaturation(), juce::Colour (0xff4dffb0).getSaturation() * 0.85f, 0.01f);
    EXPECT_NEAR (active.getBrightness(), juce::Colour (0xff4dffb0).getBrightness() * 0.82f, 0.01f);
}

TEST (DerivedColours, HighlightFill)
{
    useSkin (1);
    // Skins 1 and 2 use the active colour at alpha 0.16. Skin 0 layers the active colour at 0.2
    // with a dark tint at 0.04.
    EXPECT_EQ (orvek::Theme::current().highlightFill(), juce::Colour (0xff4dffb0).withAlpha (0.16f));
    useSkin (2);
    EXPECT_EQ (orvek::Theme::current().highlightFill(), juce::Colour (0xffd8ccff).withAlpha (0.16f));
    useSkin (0);
    const auto expected = juce::Colour (0xff19a974).withAlpha (0.2f).overlaidWith (juce::Colour (0xff141514).withAlpha (0.04f));
    EXPECT_EQ (orvek::Theme::current().highlightFill(), expected);
}

TEST (DerivedColours, AccentGradientMultipliesAlphaCappedAt255)
{
    useSkin (1);
    const auto& theme = orvek::Theme::current();
    // A factor of 0.5 halves the alpha of both stops and keeps the given end points in a linear
    // gradient.
    const auto half = theme.accentGradient ({ 1, 2 }, { 30, 40 }, 0.5f);
    ASSERT_EQ (half.getNumColours(), 2);
    EXPECT_EQ (half.getColour (0), juce::Colour (0xff4dffb0).withMultipliedAlpha (0.5f));
    EXPECT_EQ (half.getColour (1), juce::Colour (0xff1fb8a6).withMultipliedAlpha (0.5f));
    EXPECT_EQ (half.point1, juce::Point<float> (1, 2));
    EXPECT_EQ (half.point2, juce::Point<float> (30, 40));
    EXPECT_FALSE (half.isRadial);
    // A factor of 3 on a full alpha of 255 would give 765, so the result is capped at 255.
    const auto over = theme.accentGradient ({}, { 1, 1 }, 3.0f);
    EXPECT_EQ (over.getColour (0).getAlpha(), 255);
    EXPECT_EQ (over.getColour (1).getAlpha(), 255);
}

TEST (DerivedColours, LedColourByBrightnessOfTheBase)
{
    useSkin (2);
    const struct
    {
        juce::uint32 base;
        juce::uint32 expected;
    } cases[] = {
        { 0xffffffff, 0xffd8ccff }, // brightness 1: the active colour
        { 0xff000000, 0xfffff8e6 }, // black: warm white
        { 0xff808080, 0xfffff8e6 }, // mid grey, about 0.5: warm white
    };
    // White, brightness 1, gets the active colour, while black and mid grey, about 0.5, both get
    // the warm white.
    for (const auto& c : cases)
        EXPECT_EQ (orvek::ledColour (juce::Colour (c.base)).getARGB(), c.expected) << std::hex << c.base;
}

TEST (DerivedColours, SheenGradientStops)
{
    // The sheen runs diagonally from the top-left to the bottom-right corner, with seven stops
    // whose first and last colours match. The second argument multiplies every stop's alpha.
    const juce::Rectangle<float> area (10, 20, 100, 50);
    const auto g = orvek::sheenGradient (area, 0.5f);
    EXPECT_EQ (g.point1, area.getTopLeft());
    EXPECT_EQ (g.point2, area.getBottomRight());
    const std::pair<double, juce::uint32> stops[] = { { 0.0, 0xfff7f7f9 }, { 0.2, 0xffdcdde2 }, { 0.38, 0xfff4f4f6 },
                                                      { 0.56, 0xffd4d5da }, { 0.74, 0xfff5f5f7 }, { 0.9, 0xffdedfe4 },
                                                      { 1.0, 0xfff7f7f9 } };
    ASSERT_EQ (g.getNumColours(), (int) std::size (stops));
    for (int i = 0; i < g.getNumColours(); ++i)
    {
        EXPECT_NEAR (g.getColourPosition (i), stops[i].first, 1e-9);
        EXPECT_EQ (g.getColour (i), juce::Colour (stops[i].second).withMultipliedAlpha (0.5f)) << i;
    }
}
