#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvek
{
// Where controls copy values to and paste them from: the system clipboard,
// or a clipboard of a test's own.
struct Clipboard
{
    virtual ~Clipboard() = default;
    virtual void copy (const juce::String& text) = 0;
    virtual juce::String text() = 0;

    // The process-wide system clipboard.
    static Clipboard& system();
};

// True when the text, trimmed, is short and holds a digit: a value worth pasting.
bool clipboardHoldsValue (const juce::String& text);

// The same, for the system clipboard.
bool clipboardHoldsValue();
} // namespace orvek
