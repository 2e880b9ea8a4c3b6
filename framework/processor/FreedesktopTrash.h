#pragma once

#include <juce_core/juce_core.h>

namespace orvek
{
// The desktop's trash on Linux, written directly: JUCE's own moveToTrash
// gives up when the trash folder does not exist yet and writes no info file,
// so file managers could not restore what it moved.
namespace freedesktopTrash
{
// $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when that is unset or not absolute.
juce::File getHomeTrashFolder();

// The info file's Path value: the absolute path, percent-encoded byte by byte.
juce::String encodePath (const juce::String& absolutePath);

// Moves a file into files/ under a name not yet used there nor in info/, next
// to an info/<name>.trashinfo. True when the file is gone from its place,
// also when it did not exist.
bool moveToTrash (const juce::File& file);
} // namespace freedesktopTrash
} // namespace orvek
