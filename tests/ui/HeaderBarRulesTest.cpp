// The header's layout, the preset field's shortening of long names and the
// interface sizes of the settings menu.
#include "framework/ui/HeaderBarRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Every character 10 px wide, so the widths are easy to follow.
float tenPerCharacter (const juce::String& s)
{
    return 10.0f * static_cast<float> (s.length());
}
} // namespace

TEST (HeaderBarRules, LayoutAt820By52)
{
    // With skin 2 on a full 820 x 52 bar, the right-hand controls stack leftwards from a 12 px
    // margin, so settings ends at 808. The preset group (previous, field, next, save) is 330 px
    // wide and centred: (820 - 330) / 2 = 245, and it ends at 575, the right edge of save.
    const auto l = orvek::headerBarLayout ({ 0, 0, 820, 52 }, 2);
    using R = juce::Rectangle<int>;
    EXPECT_EQ (l.brandArea, R (12, 8, 300, 34));
    EXPECT_EQ (l.settings, R (778, 8, 30, 34));
    EXPECT_EQ (l.copy, R (738, 8, 28, 34));
    EXPECT_EQ (l.chipB, R (704, 11, 30, 28));
    EXPECT_EQ (l.chipA, R (670, 11, 30, 28));
    EXPECT_EQ (l.redo, R (626, 8, 28, 34));
    EXPECT_EQ (l.undo, R (596, 8, 28, 34));
    EXPECT_EQ (l.previous, R (245, 8, 28, 34));
    EXPECT_EQ (l.presetField, R (277, 8, 238, 34));
    EXPECT_EQ (l.next, R (519, 8, 28, 34));
    EXPECT_EQ (l.save, R (547, 8, 28, 34));
    EXPECT_EQ (l.groupUnion(), R (245, 8, 330, 34));
}

TEST (HeaderBarRules, SkinsChangeTheBrandAndChipWidths)
{
    struct Case
    {
        int skin, brandWidth, chipWidth;
    };
    // Only the brand and chip widths vary by skin. The right edge of chipB stays at 734 in every
    // skin, so wider chips grow leftwards.
    for (const auto& c : { Case { 0, 330, 40 }, Case { 1, 200, 30 }, Case { 2, 300, 30 } })
    {
        const auto l = orvek::headerBarLayout ({ 0, 0, 820, 52 }, c.skin);
        EXPECT_EQ (l.brandArea.getWidth(), c.brandWidth) << c.skin;
        EXPECT_EQ (l.chipA.getWidth(), c.chipWidth) << c.skin;
        EXPECT_EQ (l.chipB.getWidth(), c.chipWidth) << c.skin;
        EXPECT_EQ (l.chipB.getRight(), 734) << c.skin;
    }
}

TEST (HeaderBarRules, NarrowBarGivesZeroWidthsNeverNegative)
{
    // At 200 x 20 the brand area keeps its 12 px side margins and 8 px top: 200 - 24 = 176 wide,
    // and only 2 px high.
    const auto l = orvek::headerBarLayout ({ 0, 0, 200, 20 }, 2);
    EXPECT_EQ (l.brandArea, juce::Rectangle<int> (12, 8, 176, 2));
    for (const auto& r : { l.settings, l.copy, l.chipB, l.chipA, l.redo, l.undo })
    {
        EXPECT_EQ (r.getWidth(), 0);
        EXPECT_GE (r.getHeight(), 0);
    }
    // The preset group stays centred on the whole bar.
    EXPECT_EQ (l.previous.getX(), (200 - 330) / 2);
}

TEST (HeaderBarRules, ShorteningTable)
{
    struct Case
    {
        const char* name;
        float room;
        const char* expected;
    };
    // Here every width is 10 x length, so the dots cost 30 px and a room of 110 holds exactly 11
    // characters. For "Tape echo long" at 80, 50 px keeps 5 characters, "Tape ", and dropping the
    // trailing blank gives "Tape...".
    const Case cases[] = {
        { "Short", 100.0f, "Short" },
        { "Exactly ten", 110.0f, "Exactly ten" },
        // Whole characters go until the dots fit: 8 characters + "..." = 110.
        { "A rather long name", 110.0f, "A rather..." },
        // The blank left at the end goes before the dots.
        { "Tape echo long", 80.0f, "Tape..." },
        { "Abc def ghi", 70.0f, "Abc..." },
        // Stops at one character, which gets the dots even when they overflow.
        { "Overflowing", 20.0f, "O..." },
        { "Wide", 0.0f, "W..." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (orvek::shortenPresetName (c.name, tenPerCharacter, c.room), juce::String (c.expected)) << c.name;
}

TEST (HeaderBarRules, ShorteningMeasuresARealFont)
{
    // A real font tests true glyph widths. The kept text must be a prefix of the name followed by
    // the dots, and its width, rounded up, must stay within the 120 px room.
    const juce::Font font (15.0f);
    auto width = [&] (const juce::String& s) { return font.getStringWidthFloat (s); };
    const juce::String name ("Long Dark Hallway With Many Repeats And Shimmer");
    const auto shown = orvek::shortenPresetName (name, width, 120.0f);
    EXPECT_TRUE (shown.endsWith ("..."));
    EXPECT_TRUE (name.startsWith (shown.dropLastCharacters (3)));
    EXPECT_LE (std::ceil (width (shown)), 120.0f);
}

TEST (HeaderBarRules, NameRoomKeepsTheStarOnBothSides)
{
    // With these arguments a 238 px field leaves 202 px for the name. An edited preset loses 11 px
    // on each side for the star, 22 in all, and a 20 px field clamps to zero rather than going
    // negative.
    EXPECT_FLOAT_EQ (orvek::presetNameRoom (238, 7.2f, false), 202.0f);
    EXPECT_FLOAT_EQ (orvek::presetNameRoom (238, 7.2f, true), 202.0f - 2.0f * 11.0f);
    EXPECT_FLOAT_EQ (orvek::presetNameRoom (20, 7.2f, false), 0.0f);
}

TEST (HeaderBarRules, InterfaceSizeItems)
{
    const char* labels[] = { "75%", "100%", "125%", "150%", "175%", "200%" };
    // The labels follow the order of interfaceScales, from 75% to 200%.
    for (size_t i = 0; i < orvek::interfaceScales.size(); ++i)
        EXPECT_EQ (orvek::interfaceScaleLabel (orvek::interfaceScales[i]), juce::String (labels[i]));

    struct Case
    {
        float stored, scale;
        bool ticked;
    };
    // A stored scale ticks a size only within a small tolerance. 1.019 and 0.74 tick 100% and 75%,
    // while 1.1 ticks neither neighbour and 2.03 misses 200%, so the tolerance lies between 0.019
    // and 0.03.
    for (const auto& c : { Case { 1.0f, 1.0f, true }, Case { 1.019f, 1.0f, true }, Case { 1.1f, 1.0f, false },
                           Case { 1.1f, 1.25f, false }, Case { 0.74f, 0.75f, true }, Case { 2.03f, 2.0f, false } })
        EXPECT_EQ (orvek::isInterfaceScaleTicked (c.stored, c.scale), c.ticked) << c.stored << " " << c.scale;
}
