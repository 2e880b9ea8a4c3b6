/*
 * Tests the footer bar that shows hover help. Its static helpers place chips from the right edge
 * and size the text area beside them. The fixture builds a small component tree and sends mouse
 * events to check that help is looked up on the hovered component or its parents. Render
 * comparisons check that painting falls back to a hint, or to no text at all when the bar is too
 * narrow.
 */
#include "framework/ui/ApplySkin.h"
#include "framework/ui/FooterBar.h"
#include "framework/ui/HelpText.h"
#include "framework/ui/Theme.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

using orvek::FooterBar;
using orvek::test::mouseEventAt;

namespace
{
// Builds an Onyx-skinned 820 by 620 canvas with the footer along its bottom 32 px and a knob
// carrying help. The knob's child has no help of its own, so a lookup from the child must climb to
// the knob.
class FooterBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orvek::Accent accent;
        orvek::applySkin ((int) orvek::Skin::onyx, accent);
        canvas.setBounds (0, 0, 820, 620);
        canvas.addAndMakeVisible (footer);
        canvas.addAndMakeVisible (knob);
        knob.addAndMakeVisible (valueText);
        knob.setBounds (100, 100, 80, 80);
        valueText.setBounds (10, 60, 60, 16);
        orvek::setHelp (knob, "Time: the delay time");
        footer.setBounds (0, 588, 820, 32);
    }

    // Resizes the footer and paints only it into a transparent image of that width, so two renders
    // can be compared pixel by pixel.
    juce::Image render (int width)
    {
        footer.setSize (width, 32);
        juce::Image image (juce::Image::ARGB, width, 32, true);
        juce::Graphics g (image);
        footer.paint (g);
        return image;
    }

    juce::Component canvas, knob, valueText, plain;
    // Declared after canvas, so the canvas is built before the footer that takes it.
    FooterBar footer { canvas };
};

// Assumes both images have the same size and counts the pixels that differ.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST (FooterLayout, ChipsArePlacedFromTheRightInTheOrderAdded)
{
    // Worked placement: the first chip ends 8 px from the right edge, at 812, so it starts at 716.
    // Each next chip sits an 8 px gap further left: 716 − 8 − 84 = 624, then 512, 444 and 366.
    // Every chip is 22 px tall at y 6.
    const auto places = FooterBar::chipBounds ({ 0, 0, 820, 32 }, { 96, 84, 104, 60, 70 });
    const std::vector<juce::Rectangle<int>> expected { { 716, 6, 96, 22 }, { 624, 6, 84, 22 }, { 512, 6, 104, 22 },
                                                       { 444, 6, 60, 22 }, { 366, 6, 70, 22 } };
    EXPECT_EQ (places, expected);
}

TEST (FooterLayout, AChipWiderThanTheRoomLeftGetsWhatIsLeft)
{
    const auto places = FooterBar::chipBounds ({ 0, 0, 200, 32 }, { 96, 84, 104 });
    // 184 px of room: 96, then an 8 px gap, then the 80 px left, then nothing.
    EXPECT_EQ (places[0], juce::Rectangle<int> (96, 6, 96, 22));
    EXPECT_EQ (places[1], juce::Rectangle<int> (8, 6, 80, 22));
    EXPECT_EQ (places[2].getWidth(), 0);
}

TEST (FooterLayout, TheTextAreaEndsTwelvePixelsLeftOfTheLeftmostChip)
{
    const juce::Rectangle<int> bar (0, 0, 820, 32);
    const auto places = FooterBar::chipBounds (bar, { 96, 84, 104, 60, 70 });
    // The text area starts 14 px in and stops 12 px short of the leftmost chip: 366 − 12 − 14 =
    // 340 wide, from y 2 to the bottom. Without chips it stops 14 px from the right edge, giving
    // 820 − 28 = 792. A 20 px bar gives zero width rather than a negative one.
    EXPECT_EQ (FooterBar::textArea (bar, places.back()), juce::Rectangle<int> (14, 2, 366 - 12 - 14, 30));
    EXPECT_EQ (FooterBar::textArea (bar, std::nullopt), juce::Rectangle<int> (14, 2, 792, 30));
    EXPECT_EQ (FooterBar::textArea ({ 0, 0, 20, 32 }, std::nullopt).getWidth(), 0);
}

TEST_F (FooterBarTest, ShowsTheHelpOfTheComponentOrOfItsNearestParent)
{
    // The value text has no help, so the footer shows its parent knob's. Moving over the canvas,
    // which has none, clears the text, and so does leaving.
    footer.mouseEnter (mouseEventAt (valueText, { 5, 5 }));
    EXPECT_EQ (footer.helpText, "Time: the delay time");
    footer.mouseMove (mouseEventAt (canvas, { 5, 5 }));
    EXPECT_TRUE (footer.helpText.isEmpty());
    footer.mouseMove (mouseEventAt (knob, { 5, 5 }));
    EXPECT_EQ (footer.helpText, "Time: the delay time");
    footer.mouseExit (mouseEventAt (knob, { 5, 5 }));
    EXPECT_TRUE (footer.helpText.isEmpty());
}

TEST_F (FooterBarTest, ShowsTheHintWhenNothingHasHelpAndNoTextWhenTooNarrow)
{
    // With no help text the footer paints a hint, and a help text must change more than 50 pixels
    // of the render.
    const auto hint = render (820);
    footer.helpText = "Time: the delay time";
    const auto help = render (820);
    EXPECT_GT (differingPixels (hint, help), 50) << "the hint and a help text look different";

    // 89 px of text area: no text at all, only the bar.
    footer.helpText.clear();
    const auto narrow = render (117);
    // The expected bare bar is a translucent background with a one-pixel top line. A footer too
    // narrow for text must match it exactly.
    juce::Image bare (juce::Image::ARGB, 117, 32, true);
    {
        juce::Graphics g (bare);
        g.setColour (orvek::Theme::current().colour (0).withAlpha (0.7f));
        g.fillRect (0, 0, 117, 32);
        g.setColour (orvek::Theme::current().colour (7));
        g.fillRect (0, 0, 117, 1);
    }
    // 117 − 14 − 14 = 89, one pixel below the width at which any text is drawn.
    EXPECT_EQ (footer.currentTextArea().getWidth(), 89);
    EXPECT_EQ (differingPixels (narrow, bare), 0);
    // 90 px: the short hint, fitted over at most two lines.
    const auto ninety = render (118);
    // One pixel wider gives 90 px, and text now appears.
    EXPECT_EQ (footer.currentTextArea().getWidth(), 90);
    EXPECT_GT (differingPixels (ninety, bare), 20);
}
