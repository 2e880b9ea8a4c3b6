#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvek::onyx
{
// Surface colour of the onyx widgets and plates. Purple wherever none is stored.
enum class Finish
{
    black = 0,
    purple = 1
};

// A stored finish value: 1 is Purple, anything else Black.
Finish finishFromValue (int stored);

// Reads "onyxFinish" of a state tree; absent is Purple.
Finish finishFrom (const juce::ValueTree& state);

// Appends the "Colour" submenu whose items write "onyxFinish" into the tree
// (without undo) and then call the callback.
void addFinishMenu (juce::PopupMenu& menu, juce::ValueTree state, std::function<void()> callback);

// The submenu itself, for any store of the value: `stored` is the current
// stored value (1 when absent), `write` stores a chosen one.
void addFinishMenu (juce::PopupMenu& menu, int stored, std::function<void (int)> write, std::function<void()> callback);
} // namespace orvek::onyx
