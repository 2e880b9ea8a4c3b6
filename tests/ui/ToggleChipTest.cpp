/*
 * Tests how ToggleChip toggles from the mouse, the keyboard and accessibility, how it binds to a
 * parameter, how it eases its animation, how wide it asks to be under each skin and how it paints.
 * The fixture applies the onyx skin, gives the chip 96 by 22 pixels and appends each state
 * onToggle reports to toggles, so tests compare the exact sequence of reported states. The
 * parameter tests bind chips to a 0..1 "level" parameter or to a processor's bypass parameter, and
 * count the host gestures a click produces. The painting tests render chips into cleared images
 * and compare pixels. The skin set by useSkin stays applied after the call, so tests that change
 * it switch back to onyx.
 */
#include "framework/ui/ApplySkin.h"
#include "framework/ui/DisplayCase.h"
#include "framework/ui/Fonts.h"
#include "framework/ui/Skin.h"
#include "framework/ui/Theme.h"
#include "framework/ui/ToggleChip.h"
#include "support/GestureCounter.h"
#include "support/MouseEvents.h"
#include "support/TestProcessors.h"

#include <gtest/gtest.h>

using orvek::ToggleChip;
using orvek::test::clickAt;
using orvek::test::mouseEventAt;

namespace
{
// One float parameter named "level" on 0..1 with default 0, so a chip bound to it starts unlit.
juce::AudioProcessorValueTreeState::ParameterLayout levelLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "level", 1 }, "Level",
                                                             juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));
    return layout;
}

// The Accent is a fresh local that is passed to applySkin and then dropped. The skin itself stays
// applied after this returns.
void useSkin (orvek::Skin skin)
{
    orvek::Accent accent;
    orvek::applySkin ((int) skin, accent);
}

class ToggleChipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useSkin (orvek::Skin::onyx);
        chip.setBounds (0, 0, 96, 22);
        // Each toggle pushes its new state, so a click on and a click off leave { true, false }.
        chip.onToggle = [this] (bool on) { toggles.push_back (on); };
    }

    // No parameter and no undo manager, so a toggle changes only the chip's own lit state and
    // calls onToggle.
    ToggleChip chip { "Delta", nullptr, nullptr };
    std::vector<bool> toggles;
};
} // namespace

TEST_F (ToggleChipTest, AClickTogglesAndReportsTheNewState)
{
    // clickAt presses and releases at the same point, well inside the 96 by 22 bounds.
    clickAt (chip, { 10, 10 });
    EXPECT_TRUE (chip.lit);
    // Only the glow's target jumps at once. Its current value moves later, in advanceFrame.
    EXPECT_EQ (chip.glow.target, 1.0f);
    clickAt (chip, { 10, 10 });
    EXPECT_FALSE (chip.lit);
    EXPECT_EQ (toggles, (std::vector<bool> { true, false }));
}

TEST_F (ToggleChipTest, AReleaseOutsideDoesNothing)
{
    // The press is inside, but the releases land right of the 96 pixel width (x 120) and above the
    // top (y -1). Neither counts as a click.
    chip.mouseDown (mouseEventAt (chip, { 10, 10 }));
    chip.mouseUp (mouseEventAt (chip, { 120, 10 }));
    chip.mouseUp (mouseEventAt (chip, { 10, -1 }));
    EXPECT_FALSE (chip.lit);
    EXPECT_TRUE (toggles.empty());
}

TEST_F (ToggleChipTest, NoMouseButtonIsFilteredOut)
{
    // A right-button click toggles too.
    clickAt (chip, { 10, 10 }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (chip.lit);
}

TEST_F (ToggleChipTest, ADisabledChipIgnoresClicksAndReturn)
{
    chip.setEnabled (false);
    clickAt (chip, { 10, 10 });
    // A disabled chip also returns false, so the Return key is left for others.
    EXPECT_FALSE (chip.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (chip.lit);
}

TEST_F (ToggleChipTest, OnlyReturnWorksFromTheKeyboard)
{
    // Space and letters are not consumed. Return is the one key that toggles.
    EXPECT_FALSE (chip.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (chip.keyPressed (juce::KeyPress ('a')));
    EXPECT_FALSE (chip.lit);
    EXPECT_TRUE (chip.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (chip.lit);
}

TEST_F (ToggleChipTest, TakesTheFocusByKeyboardOnlyNeverByAClick)
{
    EXPECT_TRUE (chip.getWantsKeyboardFocus());
    EXPECT_FALSE (chip.getMouseClickGrabsKeyboardFocus());
}

TEST_F (ToggleChipTest, SetLitFiresNoCallback)
{
    chip.setLit (true);
    EXPECT_TRUE (chip.lit);
    EXPECT_EQ (chip.glow.target, 1.0f);
    chip.setLit (false);
    EXPECT_TRUE (toggles.empty());
}

TEST_F (ToggleChipTest, AnOwnerThatRelightsFromOnToggleKeepsItLit)
{
    chip.setLit (true);
    // The callback gets the new state (false) and then relights the chip. The test proves the
    // click writes nothing after onToggle returns.
    chip.onToggle = [this] (bool on) {
        toggles.push_back (on);
        chip.setLit (true);
    };
    clickAt (chip, { 10, 10 });
    EXPECT_EQ (toggles, (std::vector<bool> { false }));
    EXPECT_TRUE (chip.lit);
}

TEST_F (ToggleChipTest, AltClickRunsOnAltClickInsteadOfTogglingWhenSet)
{
    const juce::ModifierKeys alt (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    clickAt (chip, { 10, 10 }, alt);
    EXPECT_TRUE (chip.lit) << "without onAltClick an Alt-click is a click";

    int altClicks = 0;
    // Once onAltClick is set, an Alt-click calls it instead of toggling. lit stays true and
    // toggles keeps the single entry from the first click.
    chip.onAltClick = [&] { ++altClicks; };
    clickAt (chip, { 10, 10 }, alt);
    EXPECT_EQ (altClicks, 1);
    EXPECT_TRUE (chip.lit);
    EXPECT_EQ (toggles.size(), 1u);
}

TEST_F (ToggleChipTest, GlowAndHoverEaseOncePerFrame)
{
    chip.setLit (true);
    // Starting from 0, one 0.07 s frame brings glow to 1 - e^-1, about 0.632, the step an
    // exponential approach with a 0.07 s time constant takes. advanceFrame returns true while
    // anything still moves.
    EXPECT_TRUE (chip.advanceFrame (0.07));
    EXPECT_NEAR (chip.glow.current, 1.0f - std::exp (-1.0f), 1.0e-5f);
    chip.mouseEnter (mouseEventAt (chip, { 5, 5 }));
    EXPECT_EQ (chip.hover.target, 1.0f);
    // At most 120 frames of 1/60 s, two seconds in all. The loop stops early once advanceFrame
    // reports nothing moving, so its body is empty on purpose.
    for (int i = 0; i < 120 && chip.advanceFrame (1.0 / 60.0); ++i)
    {
    }
    // Settled values land exactly on their targets, not just near them.
    EXPECT_EQ (chip.glow.current, 1.0f);
    EXPECT_EQ (chip.hover.current, 1.0f);
    EXPECT_FALSE (chip.advanceFrame (1.0 / 60.0));
    chip.mouseExit (mouseEventAt (chip, { 5, 5 }));
    EXPECT_EQ (chip.hover.target, 0.0f);
}

TEST_F (ToggleChipTest, AccessibilityPressTogglesAndTheStateIsCheckedWhileLit)
{
    // Without a window JUCE hands out no handler; the chip's own one is asked directly.
    auto handler = chip.createAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::toggleButton);
    EXPECT_TRUE (handler->getCurrentState().isCheckable());
    EXPECT_FALSE (handler->getCurrentState().isChecked());
    EXPECT_TRUE (handler->getActions().invoke (juce::AccessibilityActionType::press));
    EXPECT_TRUE (chip.lit);
    EXPECT_TRUE (handler->getCurrentState().isChecked());
}

TEST (ToggleChipParameter, IsLitFromHalfUpAndNotBelow)
{
    testing_support::PassThroughProcessor processor ({ true, true }, levelLayout());
    auto& level = *processor.apvts.getParameter ("level");
    ToggleChip chip ("Ext SC", &level, nullptr);
    struct Case { float value; bool lit; };
    // The threshold includes 0.5: 0.49 is unlit and 0.5 is lit.
    for (const auto& c : { Case { 0.5f, true }, Case { 0.49f, false }, Case { 1.0f, true }, Case { 0.0f, false }, Case { 0.75f, true } })
    {
        // lit and glow.target are checked on the very next line, so the chip follows the parameter
        // without waiting for a message loop.
        level.setValueNotifyingHost (c.value);
        EXPECT_EQ (chip.lit, c.lit) << c.value;
        EXPECT_EQ (chip.glow.target, c.lit ? 1.0f : 0.0f);
    }
}

TEST (ToggleChipParameter, AChipThatStartsLitDoesNotFadeIn)
{
    testing_support::PassThroughProcessor processor ({ true, true }, levelLayout());
    auto& level = *processor.apvts.getParameter ("level");
    level.setValueNotifyingHost (1.0f);
    ToggleChip chip ("Ext SC", &level, nullptr);
    EXPECT_TRUE (chip.lit);
    // glow.current is already 1 at construction, so the chip shows no fade-in.
    EXPECT_EQ (chip.glow.current, 1.0f);
}

TEST (ToggleChipParameter, AToggleWritesTheParameterAsOneCompleteGesture)
{
    testing_support::PassThroughProcessor processor;
    auto* bypass = dynamic_cast<juce::RangedAudioParameter*> (processor.getBypassParameter());
    ASSERT_NE (bypass, nullptr);
    orvek::test::GestureCounter gestures;
    bypass->addListener (&gestures);
    std::vector<bool> toggles;
    {
        ToggleChip chip ("Bypass", bypass, &processor.undoManager);
        chip.setBounds (0, 0, 96, 22);
        chip.onToggle = [&] (bool on) { toggles.push_back (on); };
        clickAt (chip, { 40, 10 });
        EXPECT_TRUE (chip.lit);
        EXPECT_GE (bypass->getValue(), 0.5f);
        // setLit changes only what the chip shows, so the bypass value stays at or above 0.5.
        chip.setLit (false);
        EXPECT_GE (bypass->getValue(), 0.5f) << "setLit leaves the parameter alone";
    }
    bypass->removeListener (&gestures);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_EQ (toggles, (std::vector<bool> { true }));
}

TEST (ToggleChipWidth, IdealWidthIsTheLitCaptionPlusTheSkinsMargin)
{
    // Margins per skin: onyx and studio add 26, or 40 with an icon, and instrument adds 40, or 52
    // with an icon. An empty caption yields the margin alone.
    struct Case { orvek::Skin skin; bool icon; int margin; };
    for (const auto& c : { Case { orvek::Skin::onyx, false, 26 }, Case { orvek::Skin::onyx, true, 40 }, Case { orvek::Skin::studio, false, 26 },
                           Case { orvek::Skin::studio, true, 40 }, Case { orvek::Skin::instrument, false, 40 }, Case { orvek::Skin::instrument, true, 52 } })
    {
        useSkin (c.skin);
        ToggleChip empty ("", nullptr, nullptr);
        empty.hasIcon = c.icon;
        EXPECT_EQ (empty.getIdealWidth(), c.margin) << (int) c.skin << " " << c.icon;

        ToggleChip tap ("Tap", nullptr, nullptr);
        tap.hasIcon = c.icon;
        // The caption font follows the skin: onyx uses the standard font at 12, and the others use
        // the primary font at 13.44 (studio) or 14.56, all semibold. The width is the display-case
        // caption rounded up.
        const auto font = c.skin == orvek::Skin::onyx ? orvek::standardFont (12.0f, orvek::weight::semiBold)
                                                      : orvek::primaryFont (c.skin == orvek::Skin::studio ? 13.44f : 14.56f, orvek::weight::semiBold);
        EXPECT_EQ (tap.getIdealWidth(), (int) std::ceil (font.getStringWidthFloat (orvek::toDisplayCase ("Tap"))) + c.margin);
        EXPECT_GT (tap.getIdealWidth(), c.margin);
    }
    // Restores the fixture's skin, since the last case left instrument applied.
    useSkin (orvek::Skin::onyx);
}

namespace
{
// Paints straight into a cleared image of the chip's size, so no window is needed.
juce::Image renderChip (ToggleChip& chip)
{
    juce::Image image (juce::Image::ARGB, chip.getWidth(), chip.getHeight(), true);
    juce::Graphics g (image);
    chip.paint (g);
    return image;
}

// The loops run over a's size, so b must be at least as large. The first pixel that differs ends
// the comparison.
bool sameImages (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (ToggleChipPainting, AWarningChipGlowsInTheWarningColourOnlyWhenLit)
{
    useSkin (orvek::Skin::onyx);
    ToggleChip plain ("", nullptr, nullptr), warning ("", nullptr, nullptr);
    warning.warning = true;
    for (auto* chip : { &plain, &warning })
        chip->setBounds (0, 0, 96, 22);
    EXPECT_TRUE (sameImages (renderChip (plain), renderChip (warning))) << "unlit, a warning chip looks like any other";

    for (auto* chip : { &plain, &warning })
    {
        chip->setLit (true);
        // glow.current is set to 1 so the paint shows the full glow without running any frames.
        chip->glow.current = 1.0f;
    }
    // (48, 11) is the centre of the 96 by 22 chip.
    const auto litPlain = renderChip (plain).getPixelAt (48, 11);
    const auto litWarning = renderChip (warning).getPixelAt (48, 11);
    // Theme colour 15 (0xffff6b7a) against the onyx accent (0xffd8ccff), each at 16 % over the base.
    EXPECT_GT (litWarning.getRed(), litWarning.getBlue());
    EXPECT_GT (litPlain.getBlue(), litPlain.getRed());
}

TEST (ToggleChipPainting, ADisabledChipIsDrawnFaint)
{
    useSkin (orvek::Skin::onyx);
    ToggleChip chip ("Ext SC", nullptr, nullptr);
    chip.setBounds (0, 0, 96, 22);
    const auto enabled = renderChip (chip);
    chip.setEnabled (false);
    const auto disabled = renderChip (chip);
    // At the top-edge pixel (48, 1), a disabled chip keeps 40 % of the enabled alpha, give or take
    // 2 levels.
    EXPECT_NEAR (disabled.getPixelAt (48, 1).getAlpha(), 0.4f * enabled.getPixelAt (48, 1).getAlpha(), 2.0f);
}
