#pragma once

#include <juce_graphics/juce_graphics.h>

namespace hostkit
{
// Must run before anything opens a window: Xlib is then safe to use from the
// plug-in's threads, and an X error (a bare Xvfb without a window manager
// answers some of JUCE's property requests with BadAtom) is ignored instead of
// ending the process.
void prepareX11ForWindows();

// Writes what the X server shows of a window (with its children, the
// plug-in's embedded window among them) into an image; invalid when it fails.
juce::Image grabWindow (unsigned long windowId);
} // namespace hostkit
