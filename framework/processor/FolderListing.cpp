#include "FolderListing.h"

#include "WellFormedUtf8.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace orvek
{
std::vector<juce::File> listFolder (const juce::File& folder, FolderEntries which)
{
    namespace fs = std::filesystem;
    std::vector<juce::File> entries;
    std::error_code error;
    fs::directory_iterator listing (fs::path (folder.getFullPathName().toStdString()), error);

    for (; ! error && listing != fs::directory_iterator(); listing.increment (error))
    {
        const std::string name = listing->path().filename().native();
        if (! isWellFormedUtf8 (name.data(), name.size()))
            continue;
        // Followed through links; an entry that cannot be looked at counts as a file.
        std::error_code kindUnknown;
        if (which == FolderEntries::files && listing->is_directory (kindUnknown))
            continue;
        // Given its length, JUCE re-encodes the bytes safely.
        entries.push_back (childFile (folder, juce::String::fromUTF8 (name.data(), static_cast<int> (name.size()))));
    }
    return entries;
}

juce::File childFile (const juce::File& folder, const juce::String& name)
{
    return juce::File::createFileWithoutCheckingPath (juce::File::addTrailingSeparator (folder.getFullPathName()) + name);
}
} // namespace orvek
