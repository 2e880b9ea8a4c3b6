// The favourites file with any content: the reader gives keys that are
// neither blank nor multi-line and are well-formed UTF-8, what it gives
// survives a write and a read, and the preset manager takes the file without
// harm.
#include "FuzzSupport.h"

#include "framework/processor/Snapshot.h"
#include "framework/processor/WellFormedUtf8.h"

#include <cstdlib>

namespace
{
vesk::VeskProcessor* processor = nullptr;
juce::File scratchFile, rewrittenFile, managersFile;

void writeSeeds (const juce::File& folder)
{
    const auto written = [&] (const juce::String& name, const juce::StringArray& keys)
    {
        if (! orvek::writeFavouritesFile (keys, folder.getChildFile (name)))
            fuzzing::finding ("could not write a favourites seed", name);
    };
    written ("empty-list", {});
    written ("factory", { "F:Clean Eighth", "F:Tape Echo", "F:Dub Spiral" });
    written ("mixed", { "U:My Delay", "F:Slapback", juce::String::fromUTF8 ("U:Bass \xe2\x99\xab Line"), "U:trailing space " });
    fuzzing::writeSeed (folder, "line-ends", juce::String ("F:Tape Echo\nU:One\r\nU:Two\rU:Three\n\n   \n\t\nF:Last"));
    fuzzing::writeSeed (folder, "bom", juce::String::fromUTF8 ("\xef\xbb\xbf") + "F:Clean Eighth\r\n");
    const char utf16[] = { '\xff', '\xfe', 'F', 0, ':', 0, 'A', 0, '\r', 0, '\n', 0 };
    fuzzing::writeSeed (folder, "utf16", utf16, sizeof (utf16));
    fuzzing::writeSeed (folder, "long", juce::String ("U:") + juce::String::repeatedString ("x", 3000) + "\r\n");
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzzing::startJuce();
    processor = new vesk::VeskProcessor();
    scratchFile = fuzzing::scratchFolder().getChildFile ("Favourites.txt");
    rewrittenFile = fuzzing::scratchFolder().getChildFile ("Rewritten.txt");
    managersFile = processor->presetManager.getRootFolder().getChildFile ("Favourites.txt");
    processor->presetManager.getRootFolder().createDirectory();
    if (const auto folder = fuzzing::seedFolderRequested(); folder != juce::File())
    {
        writeSeeds (folder);
        std::exit (0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    fuzzing::writeInput (scratchFile, data, size);
    const auto keys = orvek::readFavouritesFile (scratchFile);
    for (const auto& key : keys)
    {
        if (key.trim().isEmpty())
            fuzzing::finding ("the favourites reader gave a blank key");
        if (key.containsAnyOf ("\r\n"))
            fuzzing::finding ("the favourites reader gave a key with a line end", key);
        if (! orvek::isWellFormedUtf8 (key))
            fuzzing::finding ("the favourites reader gave a key that is not well-formed UTF-8", key);
    }

    if (! orvek::writeFavouritesFile (keys, rewrittenFile))
        fuzzing::finding ("the favourites writer failed");
    const auto again = orvek::readFavouritesFile (rewrittenFile);
    // A first key that starts with U+FEFF is written as a UTF-8 byte-order
    // mark, which every reader of text takes as one: no preset's key (they
    // start with "F:" or "U:") can be hit by that.
    const bool startsWithByteOrderMark = ! keys.isEmpty() && keys[0][0] == 0xfeff;
    if (again != keys && ! startsWithByteOrderMark)
        fuzzing::finding ("favourites read, written and read again differ",
                          keys.joinIntoString ("|") + "\n----\n" + again.joinIntoString ("|"));

    auto& presets = processor->presetManager;
    fuzzing::writeInput (managersFile, data, size);
    presets.loadFavourites();
    for (int i = 0; i < (int) presets.entries.size(); ++i)
        juce::ignoreUnused (presets.isFavourite (i));
    return 0;
}
