#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace orvek
{
// The entries of one folder, in the order the system lists them. Names that
// are not well-formed UTF-8 are left out: JUCE 7.0.5 builds a String from a
// listed name with a length counted as if re-encoded and writes past it.
enum class FolderEntries
{
    files,
    filesAndFolders
};

std::vector<juce::File> listFolder (const juce::File& folder, FolderEntries which);

// The entry of that name in the folder. JUCE's getChildFile parses the name
// as a path, which sends a name that starts with "~" to a home folder or to
// the working folder; a preset's or a trashed file's name is only a name.
juce::File childFile (const juce::File& folder, const juce::String& name);
} // namespace orvek
