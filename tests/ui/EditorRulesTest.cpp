/*
 * Checks the pure sizing and layout rules the editor shell relies on, each fed plain numbers
 * against an 820 by 620 design size: the stored-scale clamp, canvas rectangles per skin, the
 * scale-and-centre transform, the aspect correction made when a resize settles, when a host size
 * is answered, and the Match chip label.
 */
#include "framework/ui/EditorRules.h"

#include <gtest/gtest.h>

using namespace orvek;

TEST (EditorRules, EditorSizeForAStoredScaleKeepsWithinSixtyToThreeHundredPercent)
{
    struct Case { float scale; int width, height; };
    for (const auto& c : { Case { 0.5f, 492, 372 }, Case { 0.6f, 492, 372 }, Case { 1.0f, 820, 620 }, Case { 1.5f, 1230, 930 },
                           Case { 3.0f, 2460, 1860 }, Case { 4.0f, 2460, 1860 } })
    {
        const auto size = editorSizeForScale (820, 620, c.scale);
        EXPECT_EQ (size.getWidth(), c.width) << c.scale;
        EXPECT_EQ (size.getHeight(), c.height) << c.scale;
    }
}

TEST (EditorRules, CanvasLayoutPerSkin)
{
    const juce::Rectangle<int> canvas (0, 0, 820, 620);
    struct Case { Skin skin; juce::Rectangle<float> panel; juce::Rectangle<int> header, footer, product; };
    // Onyx and studio share one split: a 52-high header, a 32-high footer at 588, and 536 left
    // between. The instrument panel is 820 minus 24 wide and 620 minus 26 high, and its footer
    // ends 4 above the panel's bottom at 604, so it starts at 568.
    const Case cases[] = {
        { Skin::onyx, {}, { 0, 0, 820, 52 }, { 0, 588, 820, 32 }, { 0, 52, 820, 536 } },
        { Skin::studio, {}, { 0, 0, 820, 52 }, { 0, 588, 820, 32 }, { 0, 52, 820, 536 } },
        // The instrument panel: 12 / 10 in with 6 more off the bottom; inside it 14 / 4.
        { Skin::instrument, { 12, 10, 796, 594 }, { 26, 14, 768, 52 }, { 26, 568, 768, 32 }, { 26, 66, 768, 502 } },
    };
    for (const auto& c : cases)
    {
        const auto layout = layoutCanvas (c.skin, canvas);
        EXPECT_EQ (layout.panel, c.panel) << (int) c.skin;
        EXPECT_EQ (layout.header, c.header) << (int) c.skin;
        EXPECT_EQ (layout.footer, c.footer) << (int) c.skin;
        EXPECT_EQ (layout.product, c.product) << (int) c.skin;
    }
}

// Sizes stop at zero: 20 by 30 leaves a panel 0 wide and 30 minus 26, so 4, high, with a header of
// height 0; an onyx canvas 70 high still gives the header its 52, the footer the other 18 and the
// product nothing.
TEST (EditorRules, ATinyCanvasGivesTheHeaderFirstAndNothingBelowZero)
{
    const auto layout = layoutCanvas (Skin::instrument, { 0, 0, 20, 30 });
    EXPECT_EQ (layout.panel, juce::Rectangle<float> (12, 10, 0, 4));
    EXPECT_EQ (layout.header, juce::Rectangle<int> (26, 14, 0, 0));
    EXPECT_EQ (layout.product.getHeight(), 0);

    const auto onyx = layoutCanvas (Skin::onyx, { 0, 0, 820, 70 });
    EXPECT_EQ (onyx.header.getHeight(), 52);
    EXPECT_EQ (onyx.footer, juce::Rectangle<int> (0, 52, 820, 18));
    EXPECT_EQ (onyx.product.getHeight(), 0);
}

// Scale is the smaller of width over 820 and height over 620, and the spare room is split evenly
// on whole pixels: 1000 wide leaves 180, so 90 each side, and 1001 still gives 90.
TEST (EditorRules, CanvasTransformScalesUniformlyAndCentresOnWholePixels)
{
    struct Case { int width, height; float scale, dx, dy; };
    for (const auto& c : { Case { 820, 620, 1.0f, 0, 0 }, Case { 1000, 620, 1.0f, 90, 0 }, Case { 1001, 620, 1.0f, 90, 0 },
                           Case { 820, 700, 1.0f, 0, 40 }, Case { 1230, 930, 1.5f, 0, 0 }, Case { 1000, 756, 756.0f / 620.0f, 0, 0 } })
    {
        const auto t = canvasTransform (c.width, c.height, 820, 620);
        ASSERT_TRUE (t.has_value());
        EXPECT_FLOAT_EQ (t->mat00, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ (t->mat11, c.scale);
        EXPECT_EQ (t->mat01, 0.0f);
        EXPECT_EQ (t->mat10, 0.0f);
        EXPECT_FLOAT_EQ (t->mat02, c.dx) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ (t->mat12, c.dy) << c.width << "x" << c.height;
    }
}

TEST (EditorRules, AnEditorWithoutWidthOrHeightHasNoCanvasTransform)
{
    EXPECT_FALSE (canvasTransform (0, 620, 820, 620).has_value());
    EXPECT_FALSE (canvasTransform (820, 0, 820, 620).has_value());
    EXPECT_FALSE (canvasTransform (0, 0, 820, 620).has_value());
}

// The dimension that changed by the larger fraction of the settled size is kept and the other
// follows the 820 to 620 aspect: 1000 wide gives 1000 times 620 over 820, which is 756.1 and
// rounds to 756; 820 by 1000 gives 1322.6, so 1323; results stay within 60 to 300 percent.
TEST (EditorRules, SettleCorrectsTheAspectByTheDimensionThatMovedMore)
{
    const juce::Rectangle<int> settled (820, 620);
    struct Case { int width, height; juce::Rectangle<int> settledSize; std::optional<juce::Rectangle<int>> expected; };
    const Case cases[] = {
        { 1000, 620, settled, juce::Rectangle<int> (1000, 756) }, // the width moved
        { 820, 1000, settled, juce::Rectangle<int> (1323, 1000) }, // the height moved
        { 1500, 500, { 1000, 1000 }, juce::Rectangle<int> (1500, 1134) }, // both by half: ties to the width
        { 821, 620, settled, std::nullopt },                      // 0.12 % off: within the tolerance
        { 1230, 930, settled, std::nullopt },
        { 4000, 620, settled, juce::Rectangle<int> (2460, 1860) }, // kept within 300 %
        { 300, 620, settled, juce::Rectangle<int> (492, 372) },
        { 1000, 620, {}, juce::Rectangle<int> (1000, 756) },      // nothing settled yet: the width
        { 1000, 0, settled, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (settleCorrection ({ c.width, c.height }, 820, 620, c.settledSize, {}), c.expected) << c.width << "x" << c.height;
}

// The size the last correction produced is not corrected again, while one pixel of difference is
// enough to correct.
TEST (EditorRules, SettleLeavesTheSizeItCorrectedLastAlone)
{
    EXPECT_FALSE (settleCorrection ({ 1000, 620 }, 820, 620, { 820, 620 }, { 1000, 620 }).has_value());
    EXPECT_TRUE (settleCorrection ({ 1000, 621 }, 820, 620, { 820, 620 }, { 1000, 620 }).has_value());
}

// A host size is answered only when it is more than 2 pixels off the editor in width or height and
// differs from the last one answered: 822 by 618 is 2 off and ignored.
TEST (EditorRules, AHostSizeIsAnsweredOnlyWhenMoreThanTwoPixelsOffAndOncePerSize)
{
    const juce::Rectangle<int> editor (820, 620);
    struct Case { juce::Rectangle<int> parent, lastParent; bool announce; };
    const Case cases[] = {
        { { 820, 620 }, {}, false },
        { { 822, 618 }, {}, false },
        { { 823, 620 }, {}, true },
        { { 820, 617 }, {}, true },
        { { 823, 620 }, { 823, 620 }, false },
        { { 824, 620 }, { 823, 620 }, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (hostSizeNeedsAnnounce (c.parent, editor, c.lastParent), c.announce) << c.parent.toString() << " / " << c.lastParent.toString();
}

TEST (EditorRules, MatchChipTextInHalfDecibelStepsRoundingHalvesAwayFromZero)
{
    struct Case { bool on; float gainDb; const char* text; };
    for (const auto& c : { Case { false, 3.0f, "Match" }, Case { true, 0.0f, "Match 0.0" }, Case { true, -0.24f, "Match 0.0" },
                           Case { true, -0.25f, "Match -0.5" }, Case { true, 0.25f, "Match +0.5" }, Case { true, 0.24f, "Match 0.0" },
                           Case { true, 1.5f, "Match +1.5" }, Case { true, -3.0f, "Match -3.0" }, Case { true, 0.75f, "Match +1.0" },
                           Case { true, -12.26f, "Match -12.5" }, Case { true, 5.74f, "Match +5.5" } })
        EXPECT_EQ (matchChipText (c.on, c.gainDb), juce::String (c.text)) << c.gainDb;
}
