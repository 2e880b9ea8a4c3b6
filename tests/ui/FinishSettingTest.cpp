/*
 * Checks that FinishSetting keeps the Onyx finish in the processor's saved state. A getter taken
 * once keeps following later restores. Choosing a colour from its menu changes the next save, but
 * adds no property to apvts.state and no undo step. The helpers pass state through the processor's
 * binary save format, so the tests see the same bytes a host would store.
 */
#include "framework/processor/Snapshot.h"
#include "framework/ui/onyx/FinishSetting.h"
#include "product/engine/VeskProcessor.h"

#include <gtest/gtest.h>

using namespace orvek::onyx;

namespace
{
// Serialises the processor as a host would and parses the bytes back into a tree. A save that
// yields no XML gives an invalid tree, which the first test catches with ASSERT_TRUE.
juce::ValueTree savedState (vesk::VeskProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
}

// A tree that produces no XML leaves the block empty, so the processor is then handed zero bytes.
void restore (vesk::VeskProcessor& p, juce::ValueTree state)
{
    juce::MemoryBlock block;
    if (const auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    p.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// The iterator is told to recurse because the colour items sit inside a submenu. This returns the
// first item whose text matches, or null when none does.
const juce::PopupMenu::Item* colourItem (const juce::PopupMenu& menu, const juce::String& name)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == name)
            return &it.getItem();
    return nullptr;
}
} // namespace

TEST (FinishSetting, ARestoredStateShowsItsFinishWhileAnEditorReadsIt)
{
    vesk::VeskProcessor p;
    const FinishSetting setting (p);
    // The getter is taken once, before any restore, so the later checks show it reads the current
    // state each time it is called.
    const auto getFinish = setting.getter();
    EXPECT_EQ (getFinish(), Finish::purple);

    auto state = savedState (p);
    ASSERT_TRUE (state.isValid());
    // A fresh processor does not write the property, yet the getter reports purple, so an absent
    // value means purple.
    EXPECT_FALSE (state.hasProperty (orvek::ids::onyxFinish));

    // A stored 0 selects black.
    state.setProperty (orvek::ids::onyxFinish, 0, nullptr);
    restore (p, state);
    EXPECT_EQ (getFinish(), Finish::black);
    EXPECT_EQ (setting.get(), Finish::black);

    // Removing the property and restoring again brings back purple, so a restore does not keep the
    // earlier choice.
    state.removeProperty (orvek::ids::onyxFinish, nullptr);
    restore (p, state);
    EXPECT_EQ (getFinish(), Finish::purple);
}

TEST (FinishSetting, TheMenuWritesTheProcessorNotTheLiveTreeAndTheSaveCarriesIt)
{
    vesk::VeskProcessor p;
    const FinishSetting setting (p);
    int calls = 0;
    juce::PopupMenu menu;
    setting.addMenu (menu, [&calls] { ++calls; });
    const auto* black = colourItem (menu, "Black");
    ASSERT_NE (black, nullptr);
    EXPECT_FALSE (black->isTicked);
    EXPECT_TRUE (colourItem (menu, "Purple")->isTicked);

    black->action();
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (setting.get(), Finish::black);
    // The choice goes to the processor's own store rather than apvts.state, yet the saved state
    // still carries 0 for black.
    EXPECT_FALSE (p.apvts.state.hasProperty (orvek::ids::onyxFinish));
    EXPECT_EQ (static_cast<int> (savedState (p)[orvek::ids::onyxFinish]), 0);
    EXPECT_FALSE (p.undoManager.canUndo());

    // A menu built after the change ticks Black. Choosing Purple from it saves 1, and an empty
    // callback is accepted.
    juce::PopupMenu again;
    setting.addMenu (again, {});
    EXPECT_TRUE (colourItem (again, "Black")->isTicked);
    colourItem (again, "Purple")->action();
    EXPECT_EQ (setting.get(), Finish::purple);
    EXPECT_EQ (static_cast<int> (savedState (p)[orvek::ids::onyxFinish]), 1);
}
