// The header bar over a real processor: its layout, the edited mark, the A/B
// chips, Undo and Redo, stepping presets and the preset field.
#include "HeaderBarFixture.h"

using namespace presetui;
using orvek::test::pumpPending;
using orvek::test::pumpUntil;

using HeaderBarTest = HeaderFixture;

TEST_F (HeaderBarTest, ChildrenSitWhereTheLayoutPutsThemAt820By52)
{
    using R = juce::Rectangle<int>;
    // These are the same rectangles the rules test computes for skin 2 at 820 x 52, so the bar
    // must place each child exactly where headerBarLayout puts it.
    const std::pair<juce::Component*, R> expected[] = {
        { &header->getUndoButton(), R (596, 8, 28, 34) },   { &header->getRedoButton(), R (626, 8, 28, 34) },
        { &header->getChipA(), R (670, 11, 30, 28) },       { &header->getChipB(), R (704, 11, 30, 28) },
        { &header->getCopyButton(), R (738, 8, 28, 34) },   { &header->getSettingsButton(), R (778, 8, 30, 34) },
        { &header->getPreviousButton(), R (245, 8, 28, 34) }, { &header->getPresetField(), R (277, 8, 238, 34) },
        { &header->getNextButton(), R (519, 8, 28, 34) },   { &header->getSaveButton(), R (547, 8, 28, 34) },
    };
    for (const auto& [child, bounds] : expected)
        EXPECT_EQ (child->getBounds(), bounds) << child->getTitle();
}

TEST_F (HeaderBarTest, FieldShowsTheCurrentPresetName)
{
    // Before any load the field shows Init. The pumpPending call after each load lets queued
    // updates reach the field before it is read.
    EXPECT_EQ (header->getPresetField().name, "Init");
    presets().loadDefault();
    pumpPending();
    EXPECT_EQ (header->getPresetField().name, "Default");
    presets().load (p.indexOfEntry ("Wide"));
    pumpPending();
    EXPECT_EQ (header->getPresetField().name, "Wide");
}

TEST_F (HeaderBarTest, EditedMarkAppearsWithinAPollAndClearsWhenUndone)
{
    presets().load (p.indexOfEntry ("Clean"));
    pumpPending();
    ASSERT_FALSE (header->getPresetField().edited);

    // Timing starts before the gesture, so the measured delay covers the whole wait for the next
    // poll.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    p.setPlainWithGesture ("feedback", 77.0f);
    ASSERT_TRUE (pumpUntil ([&] { return header->getPresetField().edited; }, 2000.0));
    // The poll runs every 250 ms; a little room for a loaded machine.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 400.0);

    // Undoing the gesture returns feedback to the loaded preset's value, so a later poll clears
    // the mark.
    p.undoManager.undo();
    ASSERT_TRUE (pumpUntil ([&] { return ! header->getPresetField().edited; }, 2000.0));
}

TEST_F (HeaderBarTest, ChipsFollowTheStoreAndTheLitChipChangesNothing)
{
    auto& ab = p.abCompare;
    EXPECT_TRUE (header->getChipA().lit);
    EXPECT_FALSE (header->getChipB().lit);

    // A click on the lit chip: A stays lit, the store is untouched.
    const auto undoBefore = p.undoManager.getNumActionsInCurrentTransaction();
    // The chip is clicked by calling mouseUp directly at its centre.
    header->getChipA().mouseUp (mouseAtCentre (header->getChipA()));
    pumpPending();
    EXPECT_EQ (ab.active.load(), 0);
    EXPECT_TRUE (header->getChipA().lit);
    EXPECT_FALSE (header->getChipB().lit);
    // Slot B stays invalid, so nothing was stored into it.
    EXPECT_FALSE (ab.slots[1].isValid());
    // An unchanged count of actions in the current undo transaction shows that the click on the
    // lit chip recorded nothing.
    EXPECT_EQ (p.undoManager.getNumActionsInCurrentTransaction(), undoBefore);

    // Clicking B makes slot 1 active and moves the light from A to B.
    header->getChipB().mouseUp (mouseAtCentre (header->getChipB()));
    pumpPending();
    EXPECT_EQ (ab.active.load(), 1);
    EXPECT_FALSE (header->getChipA().lit);
    EXPECT_TRUE (header->getChipB().lit);

    // A second click on the already-lit B leaves slot 1 active.
    header->getChipB().mouseUp (mouseAtCentre (header->getChipB()));
    pumpPending();
    EXPECT_EQ (ab.active.load(), 1);
    EXPECT_TRUE (header->getChipB().lit);

    // A switch made elsewhere reaches the chips through the store's broadcast.
    ab.select (0);
    pumpPending();
    EXPECT_TRUE (header->getChipA().lit);
    EXPECT_FALSE (header->getChipB().lit);
}

TEST_F (HeaderBarTest, UndoAndRedoFollowTheHistory)
{
    auto& undo = header->getUndoButton();
    auto& redo = header->getRedoButton();
    EXPECT_FALSE (undo.clickable);
    EXPECT_FALSE (redo.clickable);

    // A faint Undo ignores clicks.
    p.setPlainWithGesture ("mix", 55.0f);
    // Straight after the edit Undo is still faint. Its state catches up with the history only once
    // pending messages have run.
    EXPECT_FALSE (undo.clickable);
    pumpPending();
    EXPECT_TRUE (undo.clickable);
    EXPECT_FALSE (redo.clickable);

    click (undo);
    pumpPending();
    // The first Undo puts mix back to 30, its value before the edit, and makes Redo clickable.
    EXPECT_FLOAT_EQ (p.plain ("mix"), 30.0f);
    EXPECT_FALSE (undo.clickable);
    EXPECT_TRUE (redo.clickable);

    // With nothing left to undo, this click on the faint button leaves mix at 30.
    click (undo);
    EXPECT_FLOAT_EQ (p.plain ("mix"), 30.0f);

    click (redo);
    pumpPending();
    EXPECT_FLOAT_EQ (p.plain ("mix"), 55.0f);
    EXPECT_TRUE (undo.clickable);
    EXPECT_FALSE (redo.clickable);
}

TEST_F (HeaderBarTest, PreviousAndNextStepAndWrap)
{
    const int count = static_cast<int> (presets().entries.size());
    ASSERT_GE (count, 6);
    auto& next = header->getNextButton();
    auto& previous = header->getPreviousButton();

    // With no current preset, Next loads the first and Previous the last.
    click (next);
    EXPECT_EQ (presets().currentIndex, 0);
    // Previous from index 0 wraps to the last entry, and the following Next wraps back to 0.
    click (previous);
    EXPECT_EQ (presets().currentIndex, count - 1);
    click (next);
    EXPECT_EQ (presets().currentIndex, 0);
    click (next);
    EXPECT_EQ (presets().currentIndex, 1);
    pumpPending();
    EXPECT_EQ (header->getPresetField().name, presets().entries[1].name);

    // loadInit leaves no current preset, so Previous again starts from the end.
    presets().loadInit();
    click (previous);
    EXPECT_EQ (presets().currentIndex, count - 1);
}

TEST_F (HeaderBarTest, FieldOpensTheBrowserAndASecondClickClosesIt)
{
    auto& field = header->getPresetField();
    // Pressing the field creates the browser as a child of the header's parent, not of the header
    // itself.
    field.mouseDown (mouseAtCentre (field));
    ASSERT_NE (browser(), nullptr);
    EXPECT_EQ (browser()->getParentComponent(), &parent);

    // The browser, a global listener too, leaves presses on the field to the field.
    browser()->mouseDown (mouseAtCentre (field));
    pumpPending();
    ASSERT_NE (browser(), nullptr);
    // A second press on the field closes the browser at once. The pump that follows confirms that
    // no queued message reopens it.
    field.mouseDown (mouseAtCentre (field));
    EXPECT_EQ (browser(), nullptr);
    pumpPending();
    EXPECT_EQ (browser(), nullptr);
}

TEST_F (HeaderBarTest, PaintsEverySkinWithALongEditedName)
{
    // A name far wider than the field, plus an edit to mix, makes the field draw shortened text
    // together with the edited mark.
    presets().saveUserPreset ("A very long preset name that cannot fit the field at all", {});
    p.setPlain ("mix", 90.0f);
    header->refresh();
    for (int skin : { 0, 1, 2 })
    {
        orvek::Accent accent;
        orvek::applySkin (skin, accent);
        // resized runs the layout again because the skin just applied changes the brand and chip
        // widths.
        header->resized();
        juce::Image image (juce::Image::ARGB, 820, 52, true);
        juce::Graphics g (image);
        header->paintEntireComponent (g, true);
        // The name area holds text, so it is not one flat colour.
        const auto field = header->getPresetField().getBounds();
        const auto first = image.getPixelAt (field.getX() + 20, field.getCentreY());
        int differing = 0;
        // The scan runs from 10 px inside the field's left edge to 26 px short of its right edge.
        // More than 10 pixels that differ from the sample taken 20 px in show that text was drawn.
        for (int x = field.getX() + 10; x < field.getRight() - 26; ++x)
            differing += image.getPixelAt (x, field.getCentreY()) != first ? 1 : 0;
        EXPECT_GT (differing, 10) << skin;
    }
}

TEST_F (HeaderBarTest, BrowserIsPlacedUnderThePresetGroupInFront)
{
    auto& b = openBrowser();
    // A 400 x 430 browser centred on x 410, the middle of the preset group (245 to 575): 410 - 200
    // = 210.
    EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (210, 48, 400, 430));
    EXPECT_TRUE (b.isVisible());
    EXPECT_GT (parent.getIndexOfChildComponent (&b), parent.getIndexOfChildComponent (header.get()));
}

TEST_F (HeaderBarTest, BrowserInANarrowParent)
{
    // In a 300 px parent the width is clamped to the parent less 8 px on each side, 300 - 16 =
    // 284, and the height falls from 430 to 304.
    parent.setSize (300, 400);
    header->setBounds (0, 0, 300, 52);
    auto& b = openBrowser();
    EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (8, 48, 284, 304));
}

TEST_F (HeaderBarTest, InitialSearchFiltersAtOnce)
{
    // An initial search fills the search box and filters the list. After the pump two rows remain,
    // and the second is Zeta Wash.
    header->showPresetBrowser ("zeta");
    ASSERT_NE (browser(), nullptr);
    EXPECT_EQ (browser()->getSearchBox().getText(), "zeta");
    pumpPending();
    ASSERT_EQ (browser()->getRows().size(), 2u);
    EXPECT_EQ (browser()->getRows()[1].text, "Zeta Wash");
}

TEST_F (HeaderBarTest, WithoutAParentTheBrowserDoesNotOpen)
{
    // With no parent to hold it the browser is never created, so browser() stays null.
    parent.removeChildComponent (header.get());
    header->showPresetBrowser ({});
    EXPECT_EQ (browser(), nullptr);
}
