/*
 * Checks IconButton's behaviour as a small button. Its help text becomes its description, and the
 * text before the colon becomes its title. Clicks count on release inside the bounds with any
 * mouse button, and Return is always consumed but clicks only when the button is clickable and
 * enabled. Disabling clears hover and press, and a non-clickable button paints a faint icon with
 * no hover fill.
 */
#include "framework/ui/ApplySkin.h"
#include "framework/ui/HelpText.h"
#include "framework/ui/IconButton.h"
#include "framework/ui/Theme.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

using orvek::IconButton;
using orvek::test::clickAt;
using orvek::test::mouseEventAt;

namespace
{
// Fixture: a 28 px square button with an empty path that counts its onClick calls.
class IconButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        button.setBounds (0, 0, 28, 28);
        button.onClick = [this] { ++clicks; };
    }

    IconButton button { juce::Path(), "Save: store the current settings as a preset" };
    int clicks = 0;
};
} // namespace

TEST_F (IconButtonTest, CarriesItsHelpAndTakesItsTitleFromIt)
{
    EXPECT_EQ (orvek::findHelp (&button), "Save: store the current settings as a preset");
    EXPECT_EQ (button.getDescription(), "Save: store the current settings as a preset");
    EXPECT_EQ (button.getTitle(), "Save");
    // Text without a colon becomes the title whole.
    EXPECT_EQ (IconButton::titleFromHelp ("No colon here"), "No colon here");
    EXPECT_TRUE (button.getWantsKeyboardFocus());
    // The button takes focus from the keyboard, but a mouse click does not grab it.
    EXPECT_FALSE (button.getMouseClickGrabsKeyboardFocus());
}

TEST_F (IconButtonTest, ClicksInsideWithAnyButtonAndNotOnAReleaseOutside)
{
    clickAt (button, { 10, 10 });
    // A right-button click counts as a click too.
    clickAt (button, { 10, 10 }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (clicks, 2);

    button.mouseDown (mouseEventAt (button, { 10, 10 }));
    EXPECT_TRUE (button.pressed);
    // Releasing at x 40, outside the 28 px width, clears the press without a click.
    button.mouseUp (mouseEventAt (button, { 40, 10 }));
    EXPECT_FALSE (button.pressed);
    EXPECT_EQ (clicks, 2);
}

TEST_F (IconButtonTest, ReturnIsAlwaysConsumedButActsOnlyWhenClickable)
{
    // Space is not handled and returns false, while Return clicks.
    EXPECT_FALSE (button.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (clicks, 1);

    button.clickable = false;
    // Return is still consumed on a non-clickable button, but no click follows, and a mouse click
    // does nothing either.
    EXPECT_TRUE (button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    clickAt (button, { 10, 10 });
    EXPECT_EQ (clicks, 1);

    button.clickable = true;
    button.setEnabled (false);
    EXPECT_TRUE (button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    clickAt (button, { 10, 10 });
    EXPECT_EQ (clicks, 1);
    // A press on a disabled button never sets pressed.
    EXPECT_FALSE (button.pressed);
}

TEST_F (IconButtonTest, DisablingClearsHoverAndPress)
{
    button.mouseEnter (mouseEventAt (button, { 5, 5 }));
    button.mouseDown (mouseEventAt (button, { 5, 5 }));
    EXPECT_TRUE (button.hovered && button.pressed);
    button.setEnabled (false);
    EXPECT_FALSE (button.hovered || button.pressed);
    // While the button is disabled, entering it does not set hovered.
    button.mouseEnter (mouseEventAt (button, { 5, 5 }));
    EXPECT_FALSE (button.hovered);
}

TEST_F (IconButtonTest, AccessibilityPressActsWhenClickable)
{
    auto handler = button.createAccessibilityHandler();
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::button);
    // The accessibility press clicks once. After clickable is cleared it does nothing, leaving the
    // count at one.
    handler->getActions().invoke (juce::AccessibilityActionType::press);
    button.clickable = false;
    handler->getActions().invoke (juce::AccessibilityActionType::press);
    EXPECT_EQ (clicks, 1);
}

TEST (IconButtonPainting, ANotClickableButtonDrawsItsIconFaintAndNoHoverFill)
{
    orvek::Accent accent;
    orvek::applySkin ((int) orvek::Skin::onyx, accent);
    juce::Path line;
    line.startNewSubPath (2, 12);
    line.lineTo (22, 12);
    IconButton button (line, "Undo: undo the last change");
    button.setBounds (0, 0, 28, 28);
    button.clickable = false;
    auto render = [&] {
        juce::Image image (juce::Image::ARGB, 28, 28, true);
        juce::Graphics g (image);
        button.paint (g);
        return image;
    };
    const auto idle = render();
    button.mouseEnter (mouseEventAt (button, { 5, 5 }));
    const auto hovered = render();
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x)
            ASSERT_EQ (idle.getPixelAt (x, y), hovered.getPixelAt (x, y)) << x << "," << y;
    // A corner pixel stays transparent, so no fill is drawn even while hovered.
    EXPECT_EQ (idle.getPixelAt (3, 3).getAlpha(), 0) << "no fill";
    // The stroke at the centre is nearly opaque and matches theme colour 14 to within 2 in each
    // channel.
    const auto ink = idle.getPixelAt (14, 14), faint = orvek::Theme::current().colour (14);
    EXPECT_GT (ink.getAlpha(), 200);
    EXPECT_NEAR (ink.getRed(), faint.getRed(), 2);
    EXPECT_NEAR (ink.getGreen(), faint.getGreen(), 2);
    EXPECT_NEAR (ink.getBlue(), faint.getBlue(), 2);
}
