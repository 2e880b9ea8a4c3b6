// The font getters: face, height and tracking by use and by skin.
#include "framework/ui/ApplySkin.h"
#include "framework/ui/Fonts.h"

#include <gtest/gtest.h>

namespace
{
// Applies the skin that the font getters read when called. The Accent is a throwaway, so only the
// skin number matters here.
void useSkin (int skin)
{
    orvek::Accent accent;
    orvek::applySkin (skin, accent);
}

// One expectation: a label for failure messages, the skin to apply, a deferred getter, and the
// expected family, style, height and extra kerning.
struct Case
{
    const char* what;
    int skin;
    // Deferred so that the font is made only after useSkin has applied this case's skin.
    std::function<juce::Font()> get;
    const char* family;
    const char* style;
    float height;
    float kerning;
};

juce::String describe (const Case& c) { return juce::String (c.what) + " in skin " + juce::String (c.skin); }
} // namespace

TEST (FontGetters, FacesHeightsAndTracking)
{
    // Worked expectations. Condensed fonts scale height by 1.355 (10 gives 13.55) with 0.02
    // tracking. uiFont scales by 1.12 in skins 0 and 1, and moves to -0.025 tracking from 700. In
    // skin 2, uiFont switches to the condensed face. Out-of-range weight indices clamp to the top
    // style: primaryFont with 7 gives ExtraBold, standardFont with 4 gives Bold. captionFont 9.5
    // in skin 1 comes out as 11 × 1.12 = 12.32, and standardFont raises 11 to 12.5 but keeps 13
    // and 14.
    const Case cases[] = {
        { "primaryFont 14 SemiBold", 1, [] { return orvek::primaryFont (14, 2); }, "Geist", "SemiBold", 14, 0 },
        { "primaryFont clamps", 2, [] { return orvek::primaryFont (10, 7); }, "Geist", "ExtraBold", 10, 0 },
        { "condensedFont 10", 2, [] { return orvek::condensedFont (10, 3); }, "Roboto Condensed", "Medium", 13.55f, 0.02f },
        { "condensedFont bold", 0, [] { return orvek::condensedFont (10, 4); }, "Roboto Condensed", "Bold", 13.55f, 0.02f },
        { "standardFont 11", 2, [] { return orvek::standardFont (11, 0); }, "Inter", "Regular", 12.5f, 0 },
        { "standardFont 14", 2, [] { return orvek::standardFont (14, 1); }, "Inter", "Medium", 14, 0 },
        { "standardFont clamps", 2, [] { return orvek::standardFont (13, 4); }, "Inter", "Bold", 13, 0 },
        { "brandFont", 2, [] { return orvek::brandFont (20, false); }, "Sedgwick Ave", "Regular", 20, 0 },
        { "brandFont display", 2, [] { return orvek::brandFont (20, true); }, "Sedgwick Ave Display", "Regular", 20, 0 },
        { "uiFont 500", 0, [] { return orvek::uiFont (10, 500); }, "Geist", "Medium", 11.2f, -0.005f },
        { "uiFont 500", 1, [] { return orvek::uiFont (10, 500); }, "Geist", "Medium", 11.2f, -0.005f },
        { "uiFont 400", 1, [] { return orvek::uiFont (10, 400); }, "Geist", "Regular", 11.2f, -0.005f },
        { "uiFont 600", 1, [] { return orvek::uiFont (10, 600); }, "Geist", "SemiBold", 11.2f, -0.005f },
        { "uiFont 700", 1, [] { return orvek::uiFont (10, 700); }, "Geist", "Bold", 11.2f, -0.025f },
        { "uiFont 800", 0, [] { return orvek::uiFont (10, 800); }, "Geist", "ExtraBold", 11.2f, -0.025f },
        { "uiFont 500", 2, [] { return orvek::uiFont (10, 500); }, "Roboto Condensed", "Medium", 13.55f, 0.02f },
        { "uiFont 800", 2, [] { return orvek::uiFont (10, 800); }, "Roboto Condensed", "Bold", 13.55f, 0.02f },
        { "captionFont 9.5", 1, [] { return orvek::captionFont (9.5f); }, "Geist", "Medium", 12.32f, 0.01f },
        { "captionFont 12", 0, [] { return orvek::captionFont (12); }, "Geist", "Medium", 13 * 1.12f, 0.01f },
        { "captionFont 13", 1, [] { return orvek::captionFont (13); }, "Geist", "Medium", 13 * 1.12f, 0.01f },
        { "captionFont 9.5", 2, [] { return orvek::captionFont (9.5f); }, "Roboto Condensed", "Medium", 11 * 1.355f, 0.02f },
        { "captionFont 14", 2, [] { return orvek::captionFont (14); }, "Roboto Condensed", "Medium", 14 * 1.355f, 0.02f },
        { "valueFont 9", 1, [] { return orvek::valueFont (9, 1); }, "Geist", "Medium", 11 * 1.08f, 0 },
        { "valueFont 12", 0, [] { return orvek::valueFont (12, 0); }, "Geist", "Regular", 13 * 1.08f, 0 },
        { "valueFont 12", 2, [] { return orvek::valueFont (12, 0); }, "Roboto Condensed", "Medium", 13 * 1.355f, 0.02f },
        { "valueFont 16 bold", 2, [] { return orvek::valueFont (16, 4); }, "Roboto Condensed", "Bold", 16 * 1.355f, 0.02f },
    };
    // The cases mix skins, so each one applies its own before building the font.
    for (const auto& c : cases)
    {
        useSkin (c.skin);
        const auto font = c.get();
        EXPECT_EQ (font.getTypefaceName(), c.family) << describe (c);
        EXPECT_EQ (font.getTypefaceStyle(), c.style) << describe (c);
        // The heights are float products such as 14 × 1.355, so they are compared within a
        // tolerance.
        EXPECT_NEAR (font.getHeight(), c.height, 1e-4) << describe (c);
        EXPECT_NEAR (font.getExtraKerningFactor(), c.kerning, 1e-6) << describe (c);
        // The font keeps the embedded face rather than looking one up by name.
        ASSERT_NE (font.getTypefacePtr(), nullptr);
        // The typeface object's own name and style must match too, which shows that each style
        // index picked a distinct face.
        EXPECT_EQ (font.getTypefacePtr()->getName(), c.family) << describe (c);
        EXPECT_EQ (font.getTypefacePtr()->getStyle(), c.style) << describe (c);
    }
}

// Five indices split at 450, 550, 650 and 750. Each boundary is checked on both sides, and 100 and
// 900 show that the ends clamp to 0 and 4.
TEST (FontGetters, CssWeightToIndex)
{
    const std::pair<int, int> cases[] = { { 100, 0 }, { 449, 0 }, { 450, 1 }, { 549, 1 }, { 550, 2 }, { 649, 2 },
                                          { 650, 3 }, { 749, 3 }, { 750, 4 }, { 900, 4 } };
    for (auto [cssWeight, index] : cases)
        EXPECT_EQ (orvek::weightIndexFor (cssWeight), index) << cssWeight;
}

// The face is fixed when the font is made. Switching skin afterwards changes only fonts made
// later, not existing ones.
TEST (FontGetters, AFontKeepsTheFaceOfTheSkinItWasMadeIn)
{
    useSkin (2);
    const auto onyx = orvek::uiFont (12, 500);
    useSkin (1);
    EXPECT_EQ (onyx.getTypefacePtr()->getName(), "Roboto Condensed");
    EXPECT_EQ (orvek::uiFont (12, 500).getTypefacePtr()->getName(), "Geist");
}

TEST (FontGetters, DerivedFontsKeepTheEmbeddedFace)
{
    // Scaling, re-sizing and kerning keep the typeface JUCE was given; only
    // setBold / setTypefaceName would drop it, and nothing calls those.
    const auto base = orvek::condensedFont (10, 0);
    for (const auto& font : { base.withHeight (30), base.withHorizontalScale (0.8f), base.withExtraKerningFactor (0) })
        EXPECT_EQ (font.getTypefacePtr(), base.getTypefacePtr());
}
