/*
 * Reads and writes the onyx finish, stored as an integer property of the state tree, and builds a
 * "Colour" submenu with a purple item and a black item. The tree overload routes the write into
 * the tree; the integer overload takes any writer.
 */
#include "Finish.h"

#include "framework/processor/Snapshot.h"

namespace orvek::onyx
{
Finish finishFromValue (int stored)
{
    // Only 1 is purple; every other value is black. A missing property defaults to 1, so it reads
    // as purple.
    return stored == 1 ? Finish::purple : Finish::black;
}

Finish finishFrom (const juce::ValueTree& state)
{
    return finishFromValue (static_cast<int> (state.getProperty (ids::onyxFinish, 1)));
}

void addFinishMenu (juce::PopupMenu& menu, juce::ValueTree state, std::function<void()> callback)
{
    const int stored = static_cast<int> (state.getProperty (ids::onyxFinish, 1));
    // The tree is held by value, and the copy shares its data; mutable is needed because
    // setProperty is not const.
    addFinishMenu (menu, stored, [state] (int value) mutable { state.setProperty (ids::onyxFinish, value, nullptr); },
                   std::move (callback));
}

void addFinishMenu (juce::PopupMenu& menu, int stored, std::function<void (int)> write, std::function<void()> callback)
{
    const bool purple = finishFromValue (stored) == Finish::purple;

    juce::PopupMenu colours;
    const auto addItem = [&] (const juce::String& label, int value, bool ticked)
    {
        // Copies write, value and callback, because the item runs after this function has
        // returned.
        colours.addItem (label, true, ticked, [write, value, callback]
        {
            // Writes first, then calls the callback, skipping whichever is empty.
            if (write)
                write (value);
            if (callback)
                callback();
        });
    };
    addItem ("Purple", 1, purple);
    addItem ("Black", 0, ! purple);
    menu.addSubMenu ("Colour", colours, true);
}
} // namespace orvek::onyx
