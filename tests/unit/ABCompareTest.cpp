/*
 * Checks the two-slot A/B store of a state test processor: selecting a slot, copying the current
 * settings to the other slot, clamping slot numbers and restoring the store from a saved tree.
 * Each test builds a fresh processor, drives abCompare directly and reads back parameters, slots,
 * the active index and the undo history. ChangeCounter counts the change messages abCompare
 * broadcasts, flushing them on demand so a count is exact when it is read. abTree and
 * snapshotWithMix build the saved trees fed to restoreFromState.
 */
#include "framework/processor/ABCompare.h"
#include "framework/processor/Snapshot.h"
#include "support/StateTestProcessor.h"

#include <gtest/gtest.h>

using testing_support::StateTestProcessor;

namespace
{
// Registers as a listener on construction and unregisters in the destructor, so it must not
// outlive the broadcaster it was given.
struct ChangeCounter : juce::ChangeListener
{
    explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
    int delivered()
    {
        // Change messages are delivered asynchronously and coalesced; dispatching the pending one
        // here makes the count current without a message loop, and several sends before this call
        // count as one.
        broadcaster.dispatchPendingMessages();
        return messages;
    }
    juce::ChangeBroadcaster& broadcaster;
    int messages = 0;
};

// Builds a saved A/B tree; a void active leaves the property out altogether, which is how the "no
// active" case is made, and children are appended in order so the first one given is child 0.
juce::ValueTree abTree (juce::var active, std::initializer_list<juce::ValueTree> children = {})
{
    juce::ValueTree tree (orvek::ids::abCompare);
    if (! active.isVoid())
        tree.setProperty (orvek::ids::active, active, nullptr);
    for (const auto& child : children)
        tree.appendChild (child, nullptr);
    return tree;
}

// A snapshot holding only the mix parameter, enough to see which slot a switch applied.
juce::ValueTree snapshotWithMix (double mix)
{
    juce::ValueTree snapshot (orvek::ids::snapshot);
    snapshot.appendChild (juce::ValueTree (orvek::ids::param, { { orvek::ids::id, "mix" }, { orvek::ids::value, mix } }), nullptr);
    return snapshot;
}
} // namespace

TEST (ABCompare, SelectingTheActiveSlotDoesNothing)
{
    StateTestProcessor p;
    ChangeCounter changes (p.abCompare);
    p.abCompare.select (0);
    EXPECT_EQ (changes.delivered(), 0);
    // Selecting the slot already active captures nothing, so slot A is still empty and no undo
    // step exists.
    EXPECT_FALSE (p.abCompare.slots[0].isValid());
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST (ABCompare, FirstSwitchToBKeepsEverySettingAndLightsB)
{
    StateTestProcessor p;
    p.setPlain ("mix", 20.0f);
    p.setPlain ("cutoff", 4321.0f);
    // Taken before the switch to prove that the first switch to an empty B leaves every parameter
    // as it was and fills both slots with it.
    const auto before = orvek::captureSnapshot (p.apvts);
    ChangeCounter changes (p.abCompare);

    p.abCompare.select (1);
    EXPECT_EQ (p.abCompare.active.load(), 1);
    EXPECT_TRUE (orvek::captureSnapshot (p.apvts).isEquivalentTo (before));
    EXPECT_TRUE (p.abCompare.slots[0].isEquivalentTo (before));
    EXPECT_TRUE (p.abCompare.slots[1].isEquivalentTo (before));
    EXPECT_EQ (changes.delivered(), 1);
}

TEST (ABCompare, EachSlotKeepsItsOwnSettings)
{
    StateTestProcessor p;
    p.setPlain ("mix", 20.0f);
    p.abCompare.select (1);
    p.setPlain ("mix", 70.0f);
    p.setPlain ("time", 1200.0f);
    const float timeOnB = p.plain ("time");
    // Slot A was captured before time was set to 1200, so switching back must restore the value
    // time had then.
    const float timeOnA = 400.0f;

    p.abCompare.select (0);
    EXPECT_FLOAT_EQ (p.plain ("mix"), 20.0f);
    EXPECT_NEAR (p.plain ("time"), timeOnA, 1.0e-3f);

    // An edit made on A after returning to it is captured into A on the next switch away, giving
    // 30 on the final return.
    p.setPlain ("mix", 30.0f);
    p.abCompare.select (1);
    EXPECT_FLOAT_EQ (p.plain ("mix"), 70.0f);
    EXPECT_EQ (p.plain ("time"), timeOnB);

    p.abCompare.select (0);
    EXPECT_FLOAT_EQ (p.plain ("mix"), 30.0f);
}

TEST (ABCompare, CopyToOtherThenSwitchChangesNoSetting)
{
    StateTestProcessor p;
    p.setPlain ("mix", 20.0f);
    p.abCompare.select (1);
    p.setPlain ("mix", 70.0f);
    p.abCompare.select (0);
    p.setPlain ("mix", 45.0f);
    // Cleared so the check below proves copyToOther itself adds no undo step.
    p.undoManager.clearUndoHistory();
    ChangeCounter changes (p.abCompare);

    p.abCompare.copyToOther();
    EXPECT_EQ (changes.delivered(), 1);
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_FLOAT_EQ (p.plain ("mix"), 45.0f);

    // B now holds the copied 45 instead of its earlier 70.
    p.abCompare.select (1);
    EXPECT_FLOAT_EQ (p.plain ("mix"), 45.0f);
}

TEST (ABCompare, SlotNumbersOutsideTheRangeAreClamped)
{
    StateTestProcessor p;
    // 7 clamps to the last slot, 1, and -2 clamps to the first, 0.
    p.abCompare.select (7);
    EXPECT_EQ (p.abCompare.active.load(), 1);
    p.abCompare.select (-2);
    EXPECT_EQ (p.abCompare.active.load(), 0);
}

TEST (ABCompare, BypassNeverChangesOnASwitch)
{
    StateTestProcessor p;
    p.abCompare.select (1);
    // Bypass set on B must survive the switch to A, and the reverse, so slots never carry it.
    p.param ("bypass").setValueNotifyingHost (1.0f);
    p.abCompare.select (0);
    EXPECT_EQ (p.param ("bypass").getValue(), 1.0f);
    p.param ("bypass").setValueNotifyingHost (0.0f);
    p.abCompare.select (1);
    EXPECT_EQ (p.param ("bypass").getValue(), 0.0f);
}

TEST (ABCompare, RestoreEmptiesTheStoreThenTakesTheSavedSlot)
{
    struct Case
    {
        const char* what;
        juce::ValueTree tree;
        int active;
        bool slotA, slotB;
    };
    // Each case gives the tree, the active slot expected after restoring, and whether A and B then
    // hold a snapshot; a saved child lands in the slot that is not active, and a tree without a
    // child, or of another type, leaves both empty.
    const Case cases[] = {
        { "invalid", {}, 0, false, false },
        { "other type", juce::ValueTree ("SOMETHING"), 0, false, false },
        { "no active", abTree ({}), 0, false, false },
        { "B active with A saved", abTree (1, { snapshotWithMix (12.0) }), 1, true, false },
        { "A active with B saved", abTree (0, { snapshotWithMix (12.0) }), 0, false, true },
        { "5 clamps to B", abTree (5, { snapshotWithMix (12.0) }), 1, true, false },
        { "-1 clamps to A", abTree (-1, { snapshotWithMix (12.0) }), 0, false, true },
        { "text", abTree ("1"), 1, false, false },
        { "first child only, any type", abTree (1, { juce::ValueTree ("X"), snapshotWithMix (3.0) }), 1, true, false },
    };
    for (const auto& c : cases)
    {
        StateTestProcessor p;
        // Filling both slots first shows that restoring clears them rather than leaving old
        // snapshots behind.
        p.abCompare.select (1);
        p.abCompare.copyToOther();
        ChangeCounter changes (p.abCompare);

        p.abCompare.restoreFromState (c.tree);
        EXPECT_EQ (p.abCompare.active.load(), c.active) << c.what;
        EXPECT_EQ (p.abCompare.slots[0].isValid(), c.slotA) << c.what;
        EXPECT_EQ (p.abCompare.slots[1].isValid(), c.slotB) << c.what;
        EXPECT_EQ (changes.delivered(), 1) << c.what;
    }
}

TEST (ABCompare, RestoredSlotIsACopyAndAppliesOnTheNextSwitch)
{
    StateTestProcessor p;
    p.setPlain ("mix", 60.0f);
    const auto saved = abTree (1, { snapshotWithMix (12.0) });
    p.abCompare.restoreFromState (saved);
    // Changing the caller's tree after the restore must not reach the stored slot.
    saved.getChild (0).getChild (0).setProperty (orvek::ids::value, 99.0, nullptr);

    // Restoring applies nothing: mix stays 60 until this switch applies the saved 12 and captures
    // 60 into B.
    p.abCompare.select (0);
    EXPECT_FLOAT_EQ (p.plain ("mix"), 12.0f);
    p.abCompare.select (1);
    EXPECT_FLOAT_EQ (p.plain ("mix"), 60.0f);
}
