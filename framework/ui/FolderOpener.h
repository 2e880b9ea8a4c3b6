// Shows a folder in the desktop's file browser.
#pragma once

#include <juce_core/juce_core.h>

namespace orvek
{
// Creates the folder when it is missing, then hands it to the desktop's
// opener. The folder travels as one argument of its own and no shell is
// involved, so no folder name can turn into a command. Returns whether the
// opener was started; a missing opener does nothing.
bool openFolderInFileBrowser (const juce::File& folder);
} // namespace orvek
