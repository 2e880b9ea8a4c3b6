// The three skins' colours, cell by cell, as applySkin leaves them in the theme.
#include "framework/ui/ApplySkin.h"
#include "framework/ui/Theme.h"
#include "framework/ui/onyx/OnyxColours.h"

#include <gtest/gtest.h>

namespace
{
// One palette index with its expected ARGB under skin 0, 1 and 2, in that column order.
struct Row
{
    int index;
    juce::uint32 instrument, studio, onyx;
};

// clang-format off
const Row rows[] = {
    { 0, 0xffc6c6bf, 0xff07090d, 0xff050506 },  { 1, 0xffd4d4ce, 0xff0d1117, 0xff0a0a0c },
    { 2, 0xffe2e2dc, 0xff131821, 0xff101013 },  { 3, 0xffdcdcd6, 0xff11161e, 0xff0d0d10 },
    { 4, 0xffecece7, 0xff1a212c, 0xff15151a },  { 5, 0xffecece7, 0xff222a36, 0xff17171c },
    { 6, 0xfff6f6f2, 0xff2b3442, 0xff222229 },  { 7, 0x26141514, 0x14ffffff, 0x18edeaf2 },
    { 8, 0x55141514, 0x26ffffff, 0x2cedeaf2 },  { 9, 0x14141514, 0x0dffffff, 0x10edeaf2 },
    { 10, 0x33141514, 0x1affffff, 0x22edeaf2 }, { 11, 0xff141514, 0xffe9edf3, 0xffedeaf2 },
    { 12, 0xff4a4c49, 0xff9aa4b3, 0xffaaa7b5 }, { 13, 0xff585a55, 0xff808a9a, 0xff8a8796 },
    { 14, 0xffa3a59f, 0xff3c4452, 0xff3a3942 }, { 15, 0xffd93b2b, 0xffff4d5e, 0xffff6b7a },
    { 16, 0xffe0a106, 0xffffb547, 0xffffc46b }, { 17, 0xff2f9e5b, 0xff3ddc97, 0xff8db8ff },
    { 18, 0xffbfc1bd, 0xff07090d, 0xff000000 }, { 19, 0xffdcdcd6, 0xffffffff, 0xfff2effa },
};
// clang-format on

const orvek::Accent productAccent { juce::Colour (0xff4dffb0), juce::Colour (0xff1fb8a6), juce::Colour (0xff19a974),
                                    juce::Colour (0xff85aeb1) };
// The accent applySkin writes into the caller's accent when skin 2 is chosen.
const orvek::Accent onyxSet { juce::Colour (0xffd8ccff), juce::Colour (0xff9ec0ff), juce::Colour (0xffd8ccff),
                              juce::Colour (0xff1b1834) };

// Compares colours as integers, so a failure prints both values.
juce::uint32 argb (juce::Colour c) { return c.getARGB(); }
} // namespace

TEST (SkinPalette, EveryCellOfTheThreeSkins)
{
    // One row per palette slot, so a colour added to Theme without a row here fails at once.
    ASSERT_EQ (std::size (rows), (size_t) orvek::Theme::numColours);
    for (int skin = 0; skin < 3; ++skin)
    {
        auto accent = productAccent;
        orvek::applySkin (skin, accent);
        const auto& theme = orvek::Theme::current();
        EXPECT_EQ ((int) theme.skin, skin);
        // Only skin 0 is light.
        EXPECT_EQ (theme.dark, skin != 0);
        for (const auto& row : rows)
        {
            const auto expected = skin == 0 ? row.instrument : skin == 1 ? row.studio : row.onyx;
            EXPECT_EQ (argb (theme.colour (row.index)), expected) << "skin " << skin << " colour " << row.index;
        }
    }
}

TEST (SkinPalette, AccentIsTheProductsExceptUnderOnyx)
{
    for (int skin = 0; skin < 3; ++skin)
    {
        auto copy = productAccent;
        orvek::applySkin (skin, copy);
        const auto& expected = skin == 2 ? onyxSet : productAccent;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (argb (orvek::Theme::current().accent[i]), argb (expected[i])) << "skin " << skin << " accent " << i;
        // Only the caller's copy is replaced, and only under onyx.
        EXPECT_TRUE (copy == expected);
    }
}

TEST (SkinPalette, DefaultsAndOnyxPalette)
{
    const orvek::Theme defaults;
    EXPECT_EQ (defaults.skin, orvek::Skin::studio);
    EXPECT_TRUE (defaults.dark);
    // These defaults differ from the studio values applySkin sets for colours 12 and 13, so a
    // default-built Theme is not the same as the studio skin.
    EXPECT_EQ (argb (defaults.colour (12)), 0xff8e98a8u);
    EXPECT_EQ (argb (defaults.colour (13)), 0xff566070u);
    EXPECT_EQ (argb (defaults.colour (0)), 0xff07090du);
    const juce::uint32 defaultAccent[] = { 0xffff9a3c, 0xffff3d6e, 0xffffbf1a, 0xffe4b09a };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (argb (defaults.accent[i]), defaultAccent[i]);

    const auto onyx = orvek::Theme::onyxPalette();
    for (const auto& row : rows)
        EXPECT_EQ (argb (onyx.colour (row.index)), row.onyx) << row.index;
    EXPECT_TRUE (onyx.dark);
    // onyxPalette supplies only the colours: its skin tag stays studio and its accent stays the
    // default. Both are set by applySkin.
    EXPECT_EQ (onyx.skin, orvek::Skin::studio);
    EXPECT_TRUE (onyx.accent == defaults.accent);
}

TEST (SkinPalette, StudioAfterInstrumentRestoresEverything)
{
    auto accent = productAccent;
    orvek::applySkin (0, accent);
    // Going back to studio after instrument must rewrite every cell and the dark flag, so no
    // instrument colour survives.
    orvek::applySkin (1, accent);
    const auto& theme = orvek::Theme::current();
    EXPECT_TRUE (theme.dark);
    for (const auto& row : rows)
        EXPECT_EQ (argb (theme.colour (row.index)), row.studio) << row.index;
}

TEST (SkinPalette, AnUnknownSkinNumberIsStudio)
{
    auto accent = productAccent;
    // Any skin number outside 0–2 falls back to studio and leaves the caller's accent alone.
    orvek::applySkin (7, accent);
    EXPECT_EQ (orvek::Theme::current().skin, orvek::Skin::studio);
    EXPECT_EQ (argb (orvek::Theme::current().colour (12)), 0xff9aa4b3u);
    EXPECT_TRUE (accent == productAccent);
}

TEST (SkinPalette, OnyxConstants)
{
    // The ink constant is the same value as row 0 of the onyx column.
    EXPECT_EQ (argb (orvek::onyx::ink), 0xff050506u);
    EXPECT_EQ (argb (orvek::onyx::chalk), 0xffeeeef1u);
    EXPECT_EQ (argb (orvek::onyx::pearl), 0xfff4f4f7u);
    EXPECT_EQ (argb (orvek::onyx::clipRed), 0xffff3b30u);
}
