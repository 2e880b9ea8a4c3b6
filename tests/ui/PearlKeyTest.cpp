/*
 * Checks the pearl key's keyboard, accessibility and drawing. Return with no modifiers fires
 * onClick. The accessibility role depends on whether isOn is set. drawPearlKey draws a lit key
 * lower than an unlit one.
 */
#include "framework/ui/Icons.h"
#include "framework/ui/onyx/PearlKey.h"

#include <gtest/gtest.h>

using orvek::onyx::PearlKey;

TEST (PearlKey, ReturnWithoutModifiersClicks)
{
    PearlKey key (orvek::powerIcon(), "Freeze");
    int clicks = 0;
    key.onClick = [&clicks] { ++clicks; };
    EXPECT_EQ (key.getTitle(), "Freeze");
    EXPECT_TRUE (key.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (clicks, 1);
    // Return with Shift, Ctrl or Alt is not handled and fires nothing, and neither is Space.
    for (auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
        EXPECT_FALSE (key.keyPressed (juce::KeyPress (juce::KeyPress::returnKey, mods, 0)));
    EXPECT_FALSE (key.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_EQ (clicks, 1);

    key.onClick = nullptr;
    // With no onClick set, Return is still reported as handled.
    EXPECT_TRUE (key.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
}

TEST (PearlKey, AccessibilityIsAToggleOnlyWithALitState)
{
    PearlKey key (orvek::powerIcon(), "Freeze");
    int clicks = 0;
    key.onClick = [&clicks] { ++clicks; };

    const auto plain = key.createAccessibilityHandler();
    EXPECT_EQ (plain->getRole(), juce::AccessibilityRole::button);
    EXPECT_FALSE (plain->getCurrentState().isCheckable());
    plain->getActions().invoke (juce::AccessibilityActionType::press);
    EXPECT_EQ (clicks, 1);

    bool lit = false;
    // Setting isOn turns the next handler into a toggle. Its checked state is read from isOn on
    // each query, so flipping lit changes it without a new handler.
    key.isOn = [&lit] { return lit; };
    const auto toggle = key.createAccessibilityHandler();
    EXPECT_EQ (toggle->getRole(), juce::AccessibilityRole::toggleButton);
    EXPECT_TRUE (toggle->getCurrentState().isCheckable());
    EXPECT_FALSE (toggle->getCurrentState().isChecked());
    lit = true;
    EXPECT_TRUE (toggle->getCurrentState().isChecked());
}

TEST (PearlKey, ALitKeySitsLowerThanAnUnlitOne)
{
    const auto render = [] (bool lit)
    {
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (image);
        orvek::onyx::drawPearlKey (g, { 8.0f, 8.0f, 24.0f, 24.0f }, juce::Path(), lit, 0.0f);
        return image;
    };
    const auto up = render (false), down = render (true);
    // The bright top bevel lies at y 8 unlit and 1.3 px lower lit.
    EXPECT_GT (up.getPixelAt (20, 8).getBrightness(), 0.9f);
    // The lit key is darker at that same pixel, because its bevel has moved down.
    EXPECT_LT (down.getPixelAt (20, 8).getBrightness(), up.getPixelAt (20, 8).getBrightness());
}
