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
} // namespace orvek
