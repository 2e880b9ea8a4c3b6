// The product editor's footer chips, the "Ext SC" chip's undo step and the
// surface finish through the settings menu, across editors and saved states.
#include "ProductEditorFixture.h"
#include "support/MouseEvents.h"

using namespace product_editor_test;
namespace ids = vesk::ids;
using orvek::onyx::Finish;

namespace
{
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}

// Captures the processor's state as getStateInformation writes it, so a test can restore it into
// another processor or back into this one.
juce::MemoryBlock savedState (juce::AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// A picture of a component as it shows on a 200 % display.
juce::Image pictureOf (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 2.0f);
}

// Samples only every third pixel in each direction, starting at the area's top-left, and returns
// false at the first sample that differs. A change confined between samples goes unseen, so the
// areas it checks must change broadly for EXPECT_FALSE to hold.
bool samePixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); y += 3)
        for (int x = area.getX(); x < area.getRight(); x += 3)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST_F (ProductEditorTest, TheFooterChipsRunBypassDeltaMatchTapExtSc)
{
    // Each entry pairs a chip with a width; the test compares the width for Tap and Ext SC against
    // their ideal widths.
    const auto& chips = editor->footer.chips;
    const std::vector<juce::Component*> expected { &editor->bypassChip, &editor->deltaChip, &editor->matchChip, &editor->tapChip,
                                                   &editor->extScChip };
    ASSERT_EQ (chips.size(), expected.size());
    for (size_t i = 0; i < chips.size(); ++i)
    {
        EXPECT_EQ (chips[i].first, expected[i]) << i;
        EXPECT_TRUE (chips[i].first->isVisible()) << i;
        // Placed right to left in that order.
        if (i > 0)
            EXPECT_LT (chips[i].first->getRight(), chips[i - 1].first->getX()) << i;
    }
    EXPECT_EQ (chips[3].second, editor->tapChip.getIdealWidth());
    EXPECT_EQ (chips[4].second, editor->extScChip.getIdealWidth());
    EXPECT_EQ (editor->tapChip.text, "Tap");
    EXPECT_EQ (editor->extScChip.text, "Ext SC");
    EXPECT_EQ (editor->tapChip.attachment, nullptr);
}

TEST_F (ProductEditorTest, ExtScTogglesTheSidechainAsOneUndoStep)
{
    ASSERT_FLOAT_EQ (processor.plain (ids::externalSc), 0.0f);
    // One click must write externalSc from 0 to 1 inside exactly one begin/end gesture pair, which
    // is what lets a single undo below revert it.
    orvek::test::clickAt (editor->extScChip, { 10, 10 });
    EXPECT_FLOAT_EQ (processor.plain (ids::externalSc), 1.0f);
    EXPECT_TRUE (editor->extScChip.lit);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);

    processor.undoManager.undo();
    EXPECT_FLOAT_EQ (processor.plain (ids::externalSc), 0.0f);
    // Nothing else was recorded, so the click produced exactly one undoable step.
    EXPECT_FALSE (processor.undoManager.canUndo());
    // The chip is read only after pending messages are pumped, so the test does not require it to
    // follow the parameter synchronously.
    orvek::test::pumpPending();
    EXPECT_FALSE (editor->extScChip.lit);

    // The host's change shows on the chip.
    processor.setPlain (ids::externalSc, 1.0f);
    orvek::test::pumpPending();
    EXPECT_TRUE (editor->extScChip.lit);
}

TEST_F (ProductEditorTest, TheColourSubmenuOffersPurpleAndBlack)
{
    const auto menu = editor->header.buildSettingsMenu();
    const auto* colour = findItem (menu, "Colour");
    ASSERT_NE (colour, nullptr);
    ASSERT_NE (colour->subMenu, nullptr);
    std::vector<std::pair<juce::String, bool>> items;
    // Iterates the submenu without recursion and records each item's text and tick. A fresh editor
    // must offer exactly Purple then Black, with Purple ticked as the current finish.
    for (juce::PopupMenu::MenuItemIterator it (*colour->subMenu); it.next();)
        items.emplace_back (it.getItem().text, it.getItem().isTicked);
    EXPECT_EQ (items, (std::vector<std::pair<juce::String, bool>> { { "Purple", true }, { "Black", false } }));
    EXPECT_EQ (editor->currentFinish(), Finish::purple);
}

TEST_F (ProductEditorTest, PickingBlackRepaintsEverythingInBlackAndOutlivesTheEditor)
{
    auto& p = plates();
    const auto purplePlates = pictureOf (p);
    const auto purpleStrip = pictureOf (editor->strip);

    const auto menu = editor->header.buildSettingsMenu();
    const auto* black = findItem (menu, "Black");
    ASSERT_NE (black, nullptr);
    // Runs the item's action directly, as choosing it from the menu would.
    black->action();
    EXPECT_EQ (processor.getOnyxFinish(), 0);
    EXPECT_EQ (editor->currentFinish(), Finish::black);
    EXPECT_EQ (p.finish(), Finish::black);
    EXPECT_EQ (p.modeBox.getFinish(), Finish::black);
    EXPECT_EQ (p.syncSwitch.getFinish(), Finish::black);
    EXPECT_EQ (p.linkSwitch.getFinish(), Finish::black);
    EXPECT_EQ (editor->strip.getFinish(), Finish::black);
    // No undo step.
    EXPECT_FALSE (processor.undoManager.canUndo());

    const auto blackPlates = pictureOf (p);
    const auto blackStrip = pictureOf (editor->strip);
    // The pictures were taken at scale 2, so rectangles in component coordinates are doubled. For
    // example, plate 0 at (22, 212, 696, 150) becomes (44, 424, 1392, 300).
    const auto scale = [] (juce::Rectangle<int> r) { return r * 2; };
    EXPECT_FALSE (samePixels (purplePlates, blackPlates, scale (p.plateRects[0])));
    EXPECT_FALSE (samePixels (purplePlates, blackPlates, scale (p.plateRects[1])));
    EXPECT_FALSE (samePixels (purplePlates, blackPlates, scale (p.modeBox.getBounds())));
    EXPECT_FALSE (samePixels (purplePlates, blackPlates, scale (p.syncSwitch.getBounds())));
    EXPECT_FALSE (samePixels (purpleStrip, blackStrip, editor->strip.getLocalBounds() * 2));
    // Away from the plates and their shadows the component stays transparent.
    EXPECT_EQ (blackPlates.getPixelAt (600, 200).getAlpha(), 0);

    // A menu that outlives its editor still stores the choice and touches nothing else.
    const auto laterMenu = editor->header.buildSettingsMenu();
    // The action is copied out of the menu so it can still be called after the editor is gone.
    const auto purpleAction = findItem (laterMenu, "Purple")->action;
    // Tells the processor first and then deletes the editor, the same order the host uses when it
    // closes an editor.
    processor.editorBeingDeleted (editor.editor.get());
    editor.editor.reset();
    purpleAction();
    EXPECT_EQ (processor.getOnyxFinish(), 1);

    // Black is stored again before reopening, so the new editor can only show Black by reading it
    // from the processor.
    processor.setOnyxFinish (0);
    OpenEditor reopened (processor);
    EXPECT_EQ (reopened->currentFinish(), Finish::black);
    EXPECT_EQ (reopened->plates.finish(), Finish::black);
    const auto reopenedMenu = reopened->header.buildSettingsMenu();
    EXPECT_TRUE (findItem (reopenedMenu, "Black")->isTicked);
    EXPECT_FALSE (findItem (reopenedMenu, "Purple")->isTicked);
}

TEST_F (ProductEditorTest, TheFinishGoesWithTheSavedState)
{
    findItem (editor->header.buildSettingsMenu(), "Black")->action();
    const auto state = savedState (processor);

    EditorProcessor restored;
    // setStateInformation takes an int size, hence the cast from the block's size.
    restored.setStateInformation (state.getData(), (int) state.getSize());
    OpenEditor other (restored);
    EXPECT_EQ (other->currentFinish(), Finish::black);

    // Restoring a state saved in Purple into an open editor shows at once.
    EditorProcessor purple;
    // A fresh processor's state carries the default finish, Purple.
    const auto purpleState = savedState (purple);
    processor.setStateInformation (purpleState.getData(), (int) purpleState.getSize());
    EXPECT_EQ (editor->currentFinish(), Finish::purple);
    EXPECT_EQ (plates().finish(), Finish::purple);
}

TEST_F (ProductEditorTest, AReopenedEditorReusesThePlatePicturesOfTheLastOne)
{
    (void) pictureOf (plates());
    // Raw pixel-data pointers identify the image buffers; an equal pointer later means the same
    // rendering was kept rather than redrawn.
    const auto* upperPixels = plates().plateCache[0].image.getPixelData();
    const auto* lowerPixels = plates().plateCache[1].image.getPixelData();
    ASSERT_NE (upperPixels, nullptr);
    processor.editorBeingDeleted (editor.editor.get());
    editor.editor.reset();

    OpenEditor reopened (processor);
    (void) pictureOf (reopened->plates);
    // Both plates use the previous editor's buffers, so the cache outlived that editor's deletion.
    EXPECT_EQ (reopened->plates.plateCache[0].image.getPixelData(), upperPixels);
    EXPECT_EQ (reopened->plates.plateCache[1].image.getPixelData(), lowerPixels);

    // Another finish renders new ones.
    processor.setOnyxFinish (0);
    (void) pictureOf (reopened->plates);
    // A changed finish gives a new buffer, and the cache entry records the finish it was rendered
    // for, 0 for Black.
    EXPECT_NE (reopened->plates.plateCache[0].image.getPixelData(), upperPixels);
    EXPECT_EQ (reopened->plates.plateCache[0].finish, 0);
}
