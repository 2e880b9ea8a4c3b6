/*
 * Keeps two parameter snapshots, A and B, and switches the live parameters between them. On a
 * switch, the current settings are captured into the active slot and the target slot is applied as
 * one undo transaction. The slots and the active index change under the lock, while snapshots are
 * applied outside it. Every public change ends with a change message to listeners.
 */
#include "ABCompare.h"

#include "OrvekProcessor.h"
#include "Snapshot.h"

namespace orvek
{
namespace
{
// Prefers the OrvekProcessor's own undo manager; otherwise falls back to the tree's, which may be
// null.
juce::UndoManager* undoManagerOf (juce::AudioProcessorValueTreeState& tree)
{
    if (auto* processor = dynamic_cast<OrvekProcessor*> (&tree.processor))
        return &processor->undoManager;
    return tree.undoManager;
}
} // namespace

ABCompare::ABCompare (juce::AudioProcessorValueTreeState& tree) : apvts (&tree) {}

ABCompare::~ABCompare() = default;

void ABCompare::select (int slot)
{
    const int target = juce::jlimit (0, 1, slot);
    // Selecting the slot that is already active returns early, with no change message.
    if (target == active.load())
        return;

    juce::ValueTree targetTree;
    {
        const juce::ScopedLock sl (lock);
        const int current = active.load();
        slots[current] = captureSnapshot (*apvts);
        // A slot that was never filled is seeded from the current settings, so the first switch
        // keeps the sound unchanged.
        if (! slots[target].isValid())
            slots[target] = slots[current].createCopy();
        targetTree = slots[target];
    }

    {
        const ScopedSnapshotApplication applying (*apvts);
        if (auto* undo = undoManagerOf (*apvts))
            undo->beginNewTransaction ("A/B switch");
        applySnapshot (*apvts, targetTree);
    }

    {
        const juce::ScopedLock sl (lock);
        // active is updated only after the apply, so readers see the new slot once its values are
        // live.
        active.store (target);
    }
    sendChangeMessage();
}

void ABCompare::copyToOther()
{
    auto current = captureSnapshot (*apvts);
    {
        const juce::ScopedLock sl (lock);
        slots[1 - active.load()] = std::move (current);
    }
    sendChangeMessage();
}

void ABCompare::restoreFromState (const juce::ValueTree& state)
{
    {
        const juce::ScopedLock sl (lock);
        slots[0] = {};
        slots[1] = {};
        active.store (0);

        if (state.isValid() && state.hasType (ids::abCompare))
        {
            const int restored = juce::jlimit (0, 1, static_cast<int> (state.getProperty (ids::active, 0)));
            active.store (restored);
            // Only the inactive slot is restored; the active slot stays invalid until the next
            // capture.
            if (state.getNumChildren() > 0)
                slots[1 - restored] = state.getChild (0).createCopy();
        }
    }
    sendChangeMessage();
}
} // namespace orvek
