#pragma once

#include <juce_core/juce_core.h>

namespace hostkit
{
struct EditorOptions
{
    double seconds = 1.0;          // how long the window stays open after the steps below
    double scale = 0.0;            // > 0: the window is resized to this multiple of its opening size
    juce::String size;             // "WxH": the window is resized to this size
    juce::String click;            // "X,Y": a pointer click at this point of the editor
    juce::String screenshot;       // PNG file written just before the window closes
};

// Opens the bundle's editor in a top-level window while audio runs on another
// thread, applies the options, reports the editor's size and the parameters
// that moved, and closes it. Runs the message loop itself.
int editorCommand (const juce::String& bundlePath, const EditorOptions& options);
} // namespace hostkit
