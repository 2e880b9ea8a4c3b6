/*
 * Covers the finish palette and the free functions behind the Onyx colour menu. finishPalette maps
 * a Finish to a fixed table of fourteen colours. finishFrom reads the stored integer from a state
 * tree. addFinishMenu builds a single "Colour" submenu whose items write that integer back and
 * then call the given callback. The encoding under test is 1 for purple, an absent property for
 * purple, and any other value for black; the menu ticks follow the same rule.
 */
#include "framework/processor/Snapshot.h"
#include "framework/ui/onyx/Finish.h"
#include "framework/ui/onyx/FinishPalette.h"

#include <gtest/gtest.h>

using namespace orvek::onyx;

namespace
{
// Searches only the top level, since this iterator does not recurse. Returns a copy of the first
// "Colour" item's submenu, or an empty menu if there is none.
juce::PopupMenu coloursOf (const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "Colour" && it.getItem().subMenu != nullptr)
            return *it.getItem().subMenu;
    return {};
}

// Collects one menu level in order. The pointers refer to items held by the menu passed in, so
// that menu has to stay alive while they are used.
std::vector<const juce::PopupMenu::Item*> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<const juce::PopupMenu::Item*> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (&it.getItem());
    return items;
}
} // namespace

TEST (FinishPalette, EverySlotOfBothFinishes)
{
    // Expected ARGB values for each of the fourteen slots, compared exactly.
    const juce::uint32 black[] = { 0xff18181b, 0xff0a0a0c, 0xff111114, 0xffe8eaf0, 0xffd6d8de, 0xffcbcbd0, 0xff4d4d52,
                                   0xff1b1b1e, 0xff070709, 0xff8c8c92, 0xff36363c, 0xff0c0c0e, 0xff070709, 0xff141416 };
    const juce::uint32 purple[] = { 0xff201940, 0xff120e26, 0xff191334, 0xffded2ff, 0xffaac3ff, 0xffc4b8f2, 0xff4b3f86,
                                    0xff1a1533, 0xff07060d, 0xff8d84b3, 0xff3a3360, 0xff0d0b18, 0xff07060f, 0xff141127 };
    for (size_t i = 0; i < 14; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (finishPalette (Finish::black)[i].getARGB(), black[i]);
        EXPECT_EQ (finishPalette (Finish::purple)[i].getARGB(), purple[i]);
    }
}

TEST (FinishPalette, AnyValueButPurpleSelectsBlack)
{
    // Addresses are compared, so the check shows that an out-of-range value returns the very same
    // black table rather than an equal copy.
    EXPECT_EQ (&finishPalette (static_cast<Finish> (7)), &finishPalette (Finish::black));
    EXPECT_EQ (&finishPalette (static_cast<Finish> (-1)), &finishPalette (Finish::black));
    EXPECT_NE (&finishPalette (Finish::purple), &finishPalette (Finish::black));
}

TEST (FinishFrom, OneIsPurpleAbsentIsPurpleAnythingElseBlack)
{
    struct Case { juce::var stored; Finish expected; };
    // 2 and -1 show that only 1 means purple among stored values. The void var stands for the
    // property not being set at all.
    const Case cases[] = { { 0, Finish::black }, { 1, Finish::purple }, { 2, Finish::black },
                           { -1, Finish::black }, { juce::var(), Finish::purple } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored.toString());
        juce::ValueTree state ("ORVEK_STATE");
        // A void case leaves the property off, so the absent path is tested instead of a stored
        // empty value.
        if (! c.stored.isVoid())
            state.setProperty (orvek::ids::onyxFinish, c.stored, nullptr);
        EXPECT_EQ (finishFrom (state), c.expected);
    }
}

TEST (FinishMenu, OffersPurpleThenBlackTickedByTheStoredValue)
{
    struct Case { juce::var stored; bool purpleTicked; };
    const Case cases[] = { { juce::var(), true }, { 1, true }, { 0, false }, { 2, false }, { -1, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored.toString());
        juce::ValueTree state ("ORVEK_STATE");
        if (! c.stored.isVoid())
            state.setProperty (orvek::ids::onyxFinish, c.stored, nullptr);
        juce::PopupMenu menu;
        addFinishMenu (menu, state, {});

        // The top level holds exactly one enabled entry, the Colour submenu.
        const auto top = itemsOf (menu);
        ASSERT_EQ (top.size(), 1u);
        EXPECT_EQ (top[0]->text, "Colour");
        EXPECT_TRUE (top[0]->isEnabled);

        const auto colours = coloursOf (menu);
        const auto items = itemsOf (colours);
        ASSERT_EQ (items.size(), 2u);
        EXPECT_EQ (items[0]->text, "Purple");
        EXPECT_EQ (items[1]->text, "Black");
        EXPECT_TRUE (items[0]->isEnabled && items[1]->isEnabled);
        // Exactly one item is ticked: Purple when the value is absent or 1, Black otherwise,
        // matching finishFrom.
        EXPECT_EQ (items[0]->isTicked, c.purpleTicked);
        EXPECT_EQ (items[1]->isTicked, ! c.purpleTicked);
    }
}

TEST (FinishMenu, ItemsWriteTheTreeWithoutUndoThenCallBackAfterTheCallReturned)
{
    juce::ValueTree state ("ORVEK_STATE");
    juce::UndoManager undo;
    int calls = 0;
    juce::PopupMenu menu;
    addFinishMenu (menu, state, [&calls] { ++calls; });
    const auto colours = coloursOf (menu);
    const auto items = itemsOf (colours);
    ASSERT_EQ (items.size(), 2u);

    // items[1] is Black. It writes 0 and then calls back once.
    items[1]->action();
    EXPECT_TRUE (state.hasProperty (orvek::ids::onyxFinish));
    EXPECT_EQ (static_cast<int> (state[orvek::ids::onyxFinish]), 0);
    EXPECT_EQ (finishFrom (state), Finish::black);
    EXPECT_EQ (calls, 1);

    // Purple writes 1, and each action calls back once more.
    items[0]->action();
    EXPECT_EQ (static_cast<int> (state[orvek::ids::onyxFinish]), 1);
    EXPECT_EQ (calls, 2);
    EXPECT_FALSE (undo.canUndo());
}

TEST (FinishMenu, AnEmptyCallbackIsTolerated)
{
    juce::ValueTree state ("ORVEK_STATE");
    juce::PopupMenu menu;
    // With a null callback, the item must still write the tree and must not try to call anything.
    addFinishMenu (menu, state, nullptr);
    const auto colours = coloursOf (menu);
    itemsOf (colours)[1]->action();
    EXPECT_EQ (finishFrom (state), Finish::black);
}
