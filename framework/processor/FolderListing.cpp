#include "FolderListing.h"

#include "WellFormedUtf8.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace orvek
{
std::vector<juce::File> listFolder (const juce::File& folder, FolderEntries which)
{
    std::vector<juce::File> entries;
    DIR* listing = ::opendir (folder.getFullPathName().toRawUTF8());
    if (listing == nullptr)
        return entries;

    while (const auto* entry = ::readdir (listing))
    {
        const char* name = entry->d_name;
        const auto length = std::strlen (name);
        if (std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0 || ! isWellFormedUtf8 (name, length))
            continue;

        // Given its length, JUCE re-encodes the bytes safely.
        const auto child = childFile (folder, juce::String::fromUTF8 (name, static_cast<int> (length)));
        if (which == FolderEntries::files)
        {
            struct stat info {};
            if (::stat (child.getFullPathName().toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode))
                continue;
        }
        entries.push_back (child);
    }
    ::closedir (listing);
    return entries;
}

juce::File childFile (const juce::File& folder, const juce::String& name)
{
    return juce::File::createFileWithoutCheckingPath (juce::File::addTrailingSeparator (folder.getFullPathName()) + name);
}
} // namespace orvek
