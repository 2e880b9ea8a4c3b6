/*
 * Exercises the product editor built on the shell: its opening size from the stored scale, the
 * canvas layout per skin, the scaled and centred canvas on resize, the settle timer that corrects
 * the aspect and then fills a parent, host-size answers, the corner constrainer, the shared
 * look-and-feel, skin changes, the footer chips and the processor switches behind them, and
 * teardown. The fixture forces onyx and clears the mouse modifiers around every test, since both
 * are process-wide and would carry over between tests. Timer-driven behaviour is checked by
 * pumping the message loop until a condition holds.
 */
#include "framework/ui/ApplySkin.h"
#include "framework/ui/ForcedSkin.h"
#include "framework/ui/RenderScale.h"
#include "framework/ui/Theme.h"
#include "framework/ui/UiSettings.h"
#include "product/editor/VeskEditor.h"
#include "support/GestureCounter.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

using orvek::test::pumpUntil;

namespace
{
// Every test starts from the product's forced onyx skin and no mouse button down.
class EditorShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        before = orvek::forcedSkin();
        orvek::forcedSkin() = orvek::Skin::onyx;
        juce::ModifierKeys::currentModifiers = {};
    }
    void TearDown() override
    {
        orvek::forcedSkin() = before;
        juce::ModifierKeys::currentModifiers = {};
    }

    // Builds a fresh editor on the shared processor; several can be open at once.
    std::unique_ptr<vesk::VeskEditor> open() { return std::make_unique<vesk::VeskEditor> (processor); }

    vesk::VeskProcessor processor;
    // The forced skin seen at SetUp, empty when none was forced; TearDown writes it back because
    // the value is process-wide.
    std::optional<orvek::Skin> before;
};

// Counts only resizes, so moves of the editor inside its host do not add to the count.
struct BoundsCounter : juce::ComponentListener
{
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override { resizes += wasResized ? 1 : 0; }
    int resizes = 0;
};
} // namespace

// The outer size follows the clamped stored scale while the content canvas stays at the 820 by 620
// design size, so the scaling is done by the canvas transform; opening counts as settled, so
// settledWidth matches at once.
TEST_F (EditorShellTest, OpensAtTheStoredScaleWithinSixtyToThreeHundredPercent)
{
    struct Case { float stored; int width, height; };
    for (const auto& c : { Case { 0.5f, 492, 372 }, Case { 1.0f, 820, 620 }, Case { 4.0f, 2460, 1860 }, Case { 1.5f, 1230, 930 } })
    {
        processor.setUiScale (c.stored);
        auto editor = open();
        EXPECT_EQ (editor->getWidth(), c.width) << c.stored;
        EXPECT_EQ (editor->getHeight(), c.height) << c.stored;
        EXPECT_EQ (editor->settledWidth, c.width);
        EXPECT_EQ (editor->content.getBounds(), juce::Rectangle<int> (0, 0, 820, 620));
    }
}

// Onyx has no inset panel, so the header and footer span the full canvas width.
TEST_F (EditorShellTest, OnyxContentRectangles)
{
    auto editor = open();
    EXPECT_EQ (orvek::Theme::current().skin, orvek::Skin::onyx);
    EXPECT_EQ (editor->header.getBounds(), juce::Rectangle<int> (0, 0, 820, 52));
    EXPECT_EQ (editor->footer.getBounds(), juce::Rectangle<int> (0, 588, 820, 32));
    EXPECT_TRUE (editor->content.panel.isEmpty());
}

// With no forced skin, the skin comes from the stored UI setting read when the editor opens.
TEST_F (EditorShellTest, InstrumentContentRectanglesWithoutAForcedSkin)
{
    orvek::forcedSkin().reset();
    orvek::uiSettings().setValue (orvek::skinSettingKey, "instrument");
    auto editor = open();
    EXPECT_EQ (orvek::Theme::current().skin, orvek::Skin::instrument);
    EXPECT_EQ (editor->content.panel, juce::Rectangle<float> (12, 10, 796, 594));
    EXPECT_EQ (editor->header.getBounds(), juce::Rectangle<int> (26, 14, 768, 52));
    EXPECT_EQ (editor->footer.getBounds(), juce::Rectangle<int> (26, 568, 768, 32));
}

// The chips are right-aligned in the footer with 8-pixel gaps: bypass ends at 812, 8 short of 820,
// delta ends at 708 and match at 616; the help text is stored both as the orvekHelp property and
// as the component description.
TEST_F (EditorShellTest, TheChipsSitInTheFooterWithTheirHelpTexts)
{
    auto editor = open();
    struct Case { orvek::ToggleChip* chip; juce::Rectangle<int> bounds; const char* help; };
    const Case cases[] = {
        { &editor->bypassChip, { 716, 6, 96, 22 }, "Bypass: effect off, no clicks. Alt-click = A/B at equal loudness (Match)" },
        { &editor->deltaChip, { 624, 6, 84, 22 }, "Delta: listen to what the effect adds or removes (wet minus dry)" },
        { &editor->matchChip, { 512, 6, 104, 22 }, "Match: level the effect to the input's loudness for a fair bypass A/B" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.chip->getParentComponent(), &editor->footer);
        EXPECT_EQ (c.chip->getBounds(), c.bounds) << c.chip->text;
        EXPECT_EQ (c.chip->getProperties()["orvekHelp"].toString(), juce::String (c.help));
        EXPECT_EQ (c.chip->getDescription(), juce::String (c.help));
    }
    EXPECT_TRUE (editor->bypassChip.hasIcon);
    EXPECT_TRUE (editor->bypassChip.warning);
    // Only bypass is attached to a parameter; delta has no attachment.
    EXPECT_NE (editor->bypassChip.attachment, nullptr);
    EXPECT_EQ (editor->deltaChip.attachment, nullptr);
}

// At 1000 by 620 the height limits the scale to 1, and the 180 spare pixels centre the canvas at
// 90; a live resize stores no new scale and does not lay the canvas out again.
TEST_F (EditorShellTest, CanvasIsScaledAndCentredFor1000x620)
{
    auto editor = open();
    editor->setSize (1000, 620);
    const auto t = editor->content.getTransform();
    EXPECT_FLOAT_EQ (t.mat00, 1.0f);
    EXPECT_FLOAT_EQ (t.mat11, 1.0f);
    EXPECT_FLOAT_EQ (t.mat02, 90.0f);
    EXPECT_FLOAT_EQ (t.mat12, 0.0f);
    EXPECT_FLOAT_EQ (processor.getUiScale(), 1.0f);
    EXPECT_EQ (editor->header.getBounds(), juce::Rectangle<int> (0, 0, 820, 52)) << "a resize never lays out again";
}

// A zero width or height is ignored: the transform and the stored 1.5 scale survive.
TEST_F (EditorShellTest, AZeroSizeKeepsTheCanvasTransformAndTheStoredScale)
{
    processor.setUiScale (1.5f);
    auto editor = open();
    const auto before = editor->content.getTransform();
    editor->setSize (0, 930);
    editor->setSize (1230, 0);
    EXPECT_EQ (editor->content.getTransform(), before);
    EXPECT_FLOAT_EQ (processor.getUiScale(), 1.5f);
}

// The first resize starts the settle timer; the timer corrects the height to 756, which sets
// fitPending, then settles once more on that corrected size, ending the live resize and leaving
// savedRenderer at -1.
TEST_F (EditorShellTest, A1000x620ResizeSettlesTo1000x756ThroughTheTimer)
{
    auto editor = open();
    editor->renderScale = 2.0f; // as after the first cached picture
    editor->setSize (1000, 620);
    EXPECT_TRUE (editor->liveResizing);
    EXPECT_TRUE (editor->settleTimer.isTimerRunning());
    ASSERT_TRUE (pumpUntil ([&] { return editor->getHeight() == 756; }, 3000.0));
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_TRUE (editor->fitPending);
    // The correction's own resize settles once more and is accepted.
    ASSERT_TRUE (pumpUntil ([&] { return ! editor->liveResizing; }, 3000.0));
    EXPECT_EQ (editor->settledWidth, 1000);
    EXPECT_EQ (editor->settledHeight, 756);
    EXPECT_EQ (editor->savedRenderer, -1);
}

TEST_F (EditorShellTest, NothingSettlesWhileAMouseButtonIsDown)
{
    auto editor = open();
    editor->setSize (1000, 620);
    // While the left button is held, settling is postponed and the timer is rearmed at 180 ms, so
    // a drag in progress is not corrected under the mouse.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    editor->settleResize();
    EXPECT_EQ (editor->getBounds().getHeight(), 620);
    EXPECT_TRUE (editor->settleTimer.isTimerRunning());
    EXPECT_EQ (editor->settleTimer.getTimerInterval(), 180);
    juce::ModifierKeys::currentModifiers = {};
    editor->settleResize();
    EXPECT_EQ (editor->getHeight(), 756);
}

// After a correction leaves fitPending set, the next settle drops the 1000 by 756 size and takes
// the parent's whole 1230 by 930, which is the 1.5 scale.
TEST_F (EditorShellTest, APendingFitMakesTheNextSettleFillTheParent)
{
    auto editor = open();
    juce::Component host;
    host.setSize (1230, 930);
    host.addAndMakeVisible (*editor);
    editor->setSize (1000, 620);
    editor->settleResize();
    ASSERT_TRUE (editor->fitPending);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1000, 756));
    editor->settleResize();
    EXPECT_FALSE (editor->fitPending);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1230, 930));
    EXPECT_EQ (editor->settledWidth, 1230);
    // Detached before the locals are destroyed, since host is destroyed first while editor is
    // still its child.
    host.removeChildComponent (editor.get());
}

// 822 by 618 is 2 pixels off and left alone; 823 by 620 is answered by a resize and its undo, two
// resizes that leave the bounds at 820 by 620, and syncing again for the same host size does
// nothing.
TEST_F (EditorShellTest, AHostSizeTwoPixelsOffIsLeftAloneAndThreeOffIsAnsweredExactlyOnce)
{
    auto editor = open();
    juce::Component host;
    host.addAndMakeVisible (*editor);
    BoundsCounter counter;
    editor->addComponentListener (&counter);

    host.setSize (822, 618);
    editor->syncHostSize();
    EXPECT_EQ (counter.resizes, 0);

    host.setSize (823, 620);
    editor->syncHostSize();
    EXPECT_EQ (counter.resizes, 2) << "one step and back: one announcement";
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 820, 620));
    editor->syncHostSize();
    EXPECT_EQ (counter.resizes, 2) << "not again for the same host size";

    // Through the timer that a parent's size change starts.
    host.setSize (900, 620);
    EXPECT_TRUE (editor->hostSizeTimer.isTimerRunning());
    // The new 900-wide host size is answered once more, adding two resizes.
    EXPECT_TRUE (pumpUntil ([&] { return counter.resizes == 4; }, 3000.0));
    editor->removeComponentListener (&counter);
    host.removeChildComponent (editor.get());
}

// Minimum and maximum come from the 60 and 300 percent scales; without an aspect lock each
// dimension is clamped on its own, so 3000 by 300 becomes 2460 by 372 and the ratio is not
// applied.
TEST_F (EditorShellTest, TheConstrainerKeepsTheAspectOnlyDuringACornerDrag)
{
    auto editor = open();
    auto& c = editor->constrainer;
    EXPECT_EQ (c.getMinimumWidth(), 492);
    EXPECT_EQ (c.getMinimumHeight(), 372);
    EXPECT_EQ (c.getMaximumWidth(), 2460);
    EXPECT_EQ (c.getMaximumHeight(), 1860);
    EXPECT_FALSE (editor->isCornerDragged());
    EXPECT_NE (editor->resizableCorner, nullptr);

    juce::Rectangle<int> free (0, 0, 1000, 620);
    c.checkBounds (free, { 0, 0, 820, 620 }, {}, false, false, true, true);
    EXPECT_EQ (free, juce::Rectangle<int> (0, 0, 1000, 620));
    juce::Rectangle<int> huge (0, 0, 3000, 300);
    c.checkBounds (huge, { 0, 0, 820, 620 }, {}, false, false, true, true);
    EXPECT_EQ (huge, juce::Rectangle<int> (0, 0, 2460, 372));
    EXPECT_DOUBLE_EQ (c.getFixedAspectRatio(), 820.0 / 620.0);

    // Once aspectLock returns true, as during a corner drag, the stored 820 to 620 ratio is
    // enforced.
    bool dragging = true;
    c.aspectLock = [&] { return dragging; };
    juce::Rectangle<int> locked (0, 0, 1000, 620);
    c.checkBounds (locked, { 0, 0, 820, 620 }, {}, false, false, true, true);
    EXPECT_NEAR ((double) locked.getWidth() / locked.getHeight(), 820.0 / 620.0, 0.01) << locked.toString();
}

// Open editors share one look-and-feel, installed as the default while any is open; it lives until
// the last editor closes, then the default is no longer the orvek one and the next editor creates
// a new one.
TEST_F (EditorShellTest, TwoEditorsShareOneLookAndFeelAndANewOneComesAfterBothClose)
{
    std::weak_ptr<orvek::LookAndFeel> shared;
    {
        auto first = open();
        auto second = open();
        EXPECT_EQ (first->lookAndFeel, second->lookAndFeel);
        EXPECT_EQ (&first->getLookAndFeel(), first->lookAndFeel.get());
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first->lookAndFeel.get());
        EXPECT_EQ (orvek::openEditorCount, 2);
        shared = first->lookAndFeel;
        first.reset();
        EXPECT_FALSE (shared.expired());
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), second->lookAndFeel.get());
    }
    EXPECT_TRUE (shared.expired());
    EXPECT_EQ (orvek::openEditorCount, 0);
    EXPECT_EQ (dynamic_cast<orvek::LookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    auto third = open();
    EXPECT_NE (third->lookAndFeel, nullptr);
}

// With onyx forced, picking studio writes dark to the settings and the file, and changing to
// instrument writes that too, but the theme and the header layout stay onyx.
TEST_F (EditorShellTest, AForcedSkinStaysOnScreenWhileChangeSkinWritesTheFile)
{
    auto editor = open();
    editor->header.onSkinPicked (orvek::Skin::studio);
    EXPECT_EQ (orvek::Theme::current().skin, orvek::Skin::onyx);
    EXPECT_EQ (orvek::uiSettings().getValue (orvek::skinSettingKey), "dark");
    EXPECT_TRUE (orvek::uiSettingsFile().loadFileAsString().contains ("dark"));
    editor->changeSkin (orvek::Skin::instrument);
    EXPECT_TRUE (orvek::uiSettingsFile().loadFileAsString().contains ("instrument"));
    EXPECT_EQ (orvek::Theme::current().skin, orvek::Skin::onyx);
    EXPECT_EQ (editor->header.getBounds(), juce::Rectangle<int> (0, 0, 820, 52));
}

// Without a forced skin the dark setting opens as studio, and changeSkin applies instrument at
// once, moving the header into the panel.
TEST_F (EditorShellTest, ChangeSkinWithoutAForcedSkinLaysTheCanvasOutAgain)
{
    orvek::forcedSkin().reset();
    orvek::uiSettings().setValue (orvek::skinSettingKey, "dark");
    auto editor = open();
    EXPECT_EQ (orvek::Theme::current().skin, orvek::Skin::studio);
    EXPECT_EQ (editor->header.getBounds(), juce::Rectangle<int> (0, 0, 820, 52));
    editor->changeSkin (orvek::Skin::instrument);
    EXPECT_EQ (orvek::Theme::current().skin, orvek::Skin::instrument);
    EXPECT_EQ (editor->header.getBounds(), juce::Rectangle<int> (26, 14, 768, 52));
}

// 1.25 of 820 by 620 is 1025 by 775; 9.0 is clamped to the 300 percent width of 2460.
TEST_F (EditorShellTest, TheInterfaceSizeItemsScaleTheEditor)
{
    auto editor = open();
    editor->header.onScalePicked (1.25f);
    EXPECT_EQ (editor->getBounds().getWidth(), 1025);
    EXPECT_EQ (editor->getHeight(), 775);
    editor->setInterfaceScale (9.0f);
    EXPECT_EQ (editor->getWidth(), 2460);
}

// The traverser names no default component, so nothing, the chips included, takes the keyboard
// when the editor opens.
TEST_F (EditorShellTest, NoControlHasTheKeyboardFocusWhenTheEditorOpens)
{
    auto editor = open();
    EXPECT_TRUE (editor->isKeyboardFocusContainer());
    EXPECT_EQ (editor->createKeyboardFocusTraverser()->getDefaultComponent (editor.get()), nullptr);
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr);
    for (auto* chip : { &editor->bypassChip, &editor->deltaChip, &editor->matchChip })
        EXPECT_FALSE (chip->hasKeyboardFocus (true));
}

// Alt with a left click on bypass turns on matched bypass: Match is switched on, the bypass
// parameter goes to its upper half, and both chips light.
TEST_F (EditorShellTest, AltClickOnBypassIsTheMatchedBypass)
{
    auto editor = open();
    auto& chip = editor->bypassChip;
    orvek::test::clickAt (chip, { 40, 10 }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
    EXPECT_TRUE (processor.matchedBypass);
    EXPECT_TRUE (processor.matchOn.load());
    EXPECT_GE (processor.getBypassParameter()->getValue(), 0.5f);
    EXPECT_TRUE (chip.lit);
    EXPECT_TRUE (editor->matchChip.lit) << "the Match chip follows at once";
    EXPECT_TRUE (editor->matchChip.text.startsWith ("Match "));
}

// Clicking Match turns it on and clears a matched bypass; -0.25 dB reads as -0.5 because halves
// round away from zero.
TEST_F (EditorShellTest, DeltaAndMatchChipsSwitchTheProcessor)
{
    auto editor = open();
    orvek::test::clickAt (editor->deltaChip, { 40, 10 });
    EXPECT_TRUE (processor.deltaOn.load());
    processor.matchedBypass = true;
    processor.loudnessMatch.gainDb.store (-0.25f);
    orvek::test::clickAt (editor->matchChip, { 40, 10 });
    EXPECT_TRUE (processor.matchOn.load());
    EXPECT_FALSE (processor.matchedBypass);
    EXPECT_EQ (editor->matchChip.text, "Match -0.5");
    processor.loudnessMatch.gainDb.store (1.5f);
    EXPECT_TRUE (pumpUntil ([&] { return editor->matchChip.text == "Match +1.5"; }, 2000.0)) << "the 4 Hz timer follows the gain";
    // Switching match off on the processor side alone must reach the chip through its timer, which
    // resets the text and unlights it.
    processor.matchOn.store (false);
    EXPECT_TRUE (pumpUntil ([&] { return editor->matchChip.text == "Match" && ! editor->matchChip.lit; }, 2000.0));
}

// The bypass click opens and closes exactly one gesture, and the editor is destroyed while its
// settle timer still runs; after pumping and a later parameter change the counts must still be one
// each, so no gesture is left open or started after the close.
TEST_F (EditorShellTest, ClosingLeavesNoGestureOpenAndNoCallbackBehind)
{
    orvek::test::GestureCounter gestures;
    auto* bypass = processor.getBypassParameter();
    bypass->addListener (&gestures);
    {
        auto editor = open();
        editor->renderScale = 2.0f;
        orvek::test::clickAt (editor->bypassChip, { 40, 10 });
        editor->setSize (1000, 620);
        editor->parentSizeChanged();
        EXPECT_TRUE (editor->settleTimer.isTimerRunning());
    }
    orvek::test::pumpFor (400.0);
    bypass->setValueNotifyingHost (0.0f);
    orvek::test::pumpPending();
    bypass->removeListener (&gestures);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}

TEST_F (EditorShellTest, RenderScaleForRecordsInTheEnclosingEditor)
{
    auto editor = open();
    juce::Component child;
    editor->content.addAndMakeVisible (child);
    juce::Image image (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (1.5f));
    EXPECT_EQ (orvek::renderScaleFor (g, child, 2.0f, 4.0f), 2.0f);
    EXPECT_EQ (editor->renderScale, 2.0f);
    editor->liveResizing = true;
    g.addTransform (juce::AffineTransform::scale (2.0f)); // 3 now
    EXPECT_EQ (orvek::renderScaleFor (g, child, 2.0f, 4.0f), 2.0f);
    editor->liveResizing = false;
    EXPECT_EQ (orvek::renderScaleFor (g, child, 2.0f, 4.0f), 3.0f);
    EXPECT_EQ (editor->renderScale, 3.0f);

    juce::Component loose;
    EXPECT_EQ (orvek::renderScaleFor (g, loose, 2.0f, 4.0f), 3.0f);
    editor->content.removeChildComponent (&child);
}
