/*
 * Checks the preset and favourites file formats through the free write, read and apply functions,
 * with no preset manager involved. A processor's state is written to a file whose exact bytes are
 * compared, read back into a tree, and pushed into a second processor with applySnapshot, so write
 * and read must agree on ids and values. Favourites are a plain list of keys, one per line. Each
 * test works in its own folder under the user's home, which freshFolder empties first.
 */
#include "framework/processor/Snapshot.h"
#include "support/StateTestProcessor.h"

#include <gtest/gtest.h>

using testing_support::StateTestProcessor;

namespace
{
// Deletes the folder and everything in it but does not recreate it. Tests that need it either
// create it or rely on the writer creating missing folders.
juce::File freshFolder (const juce::String& name)
{
    auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("preset-tests").getChildFile (name);
    folder.deleteRecursively();
    return folder;
}

// Reads the raw bytes, so CR LF pairs and the exact characters written reach the comparison
// unchanged.
std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.toString().toStdString();
}

// Sets five known plain values. The expected files print each with one decimal, so 20000 appears
// as 20000.0 and mode 2 as 2.0.
void setGoldenValues (StateTestProcessor& p)
{
    p.setPlain ("mix", 25.0f);
    p.setPlain ("cutoff", 20000.0f);
    p.setPlain ("time", 2000.0f);
    p.setPlain ("mode", 2.0f);
    p.setPlain ("freeze", 0.0f);
}
} // namespace

TEST (PresetFile, UserPresetMatchesTheFileFormatByteForByte)
{
    StateTestProcessor p;
    setGoldenValues (p);
    const auto file = freshFolder ("golden").getChildFile ("Long Echo.orvekpreset");
    // The plugin name and the description go into the root's attributes. This description makes
    // the root line long enough to wrap.
    ASSERT_TRUE (orvek::writePresetFile (p.apvts, "Vesk", "Long tape echo with a darker tone", file));

    // The attribute list wraps once it has run past 60 columns, under the
    // first attribute.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "\r\n"
                                 "<SNAPSHOT plugin=\"Vesk\" formatVersion=\"1\" description=\"Long tape echo with a darker tone\"\r\n"
                                 "          savedBy=\"1.0.12\">\r\n"
                                 "  <PARAM id=\"mix\" value=\"25.0\"/>\r\n"
                                 "  <PARAM id=\"cutoff\" value=\"20000.0\"/>\r\n"
                                 "  <PARAM id=\"time\" value=\"2000.0\"/>\r\n"
                                 "  <PARAM id=\"mode\" value=\"2.0\"/>\r\n"
                                 "  <PARAM id=\"freeze\" value=\"0.0\"/>\r\n"
                                 "</SNAPSHOT>\r\n";
    // "<SNAPSHOT " is ten characters, which is why the wrapped savedBy line starts with ten
    // spaces.
    EXPECT_EQ (bytesOf (file), expected);
}

TEST (PresetFile, PresetWithoutDescriptionHasNoDescriptionAttributeAndReplacesAnOlderFile)
{
    StateTestProcessor p;
    setGoldenValues (p);
    const auto file = freshFolder ("default").getChildFile ("Default.orvekpreset");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // A long older file sits at the same path. The exact byte match below shows the write replaces
    // it whole and leaves none of its tail.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("older and much longer content ", 100)));

    // An empty description leaves out the attribute, and the shorter root line stays on one line.
    ASSERT_TRUE (orvek::writePresetFile (p.apvts, "Vesk", {}, file));

    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "\r\n"
                                 "<SNAPSHOT plugin=\"Vesk\" formatVersion=\"1\" savedBy=\"1.0.12\">\r\n"
                                 "  <PARAM id=\"mix\" value=\"25.0\"/>\r\n"
                                 "  <PARAM id=\"cutoff\" value=\"20000.0\"/>\r\n"
                                 "  <PARAM id=\"time\" value=\"2000.0\"/>\r\n"
                                 "  <PARAM id=\"mode\" value=\"2.0\"/>\r\n"
                                 "  <PARAM id=\"freeze\" value=\"0.0\"/>\r\n"
                                 "</SNAPSHOT>\r\n";
    EXPECT_EQ (bytesOf (file), expected);
}

TEST (PresetFile, WritingCreatesMissingFoldersAndFailsWhenItCannot)
{
    StateTestProcessor p;
    const auto root = freshFolder ("folders");
    // The writer creates the missing a and b folders.
    EXPECT_TRUE (orvek::writePresetFile (p.apvts, "Vesk", {}, root.getChildFile ("a/b/P.orvekpreset")));
    EXPECT_TRUE (root.getChildFile ("a/b/P.orvekpreset").existsAsFile());

    const auto blocker = root.getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("a file where a folder should be"));
    // A file stands where the parent folder should be, so the write fails and the blocking file
    // keeps its text.
    EXPECT_FALSE (orvek::writePresetFile (p.apvts, "Vesk", {}, blocker.getChildFile ("P.orvekpreset")));
    EXPECT_EQ (blocker.loadFileAsString(), "a file where a folder should be");
}

TEST (PresetFile, AWrittenPresetReadsBackAndRestoresTheSettings)
{
    StateTestProcessor source;
    source.setPlain ("mix", 12.5f);
    source.setPlain ("cutoff", 3150.0f);
    source.setPlain ("time", 333.0f);
    source.setPlain ("mode", 1.0f);
    source.setPlain ("freeze", 1.0f);
    const auto file = freshFolder ("roundtrip").getChildFile ("R.orvekpreset");
    ASSERT_TRUE (orvek::writePresetFile (source.apvts, "Vesk", "d", file));

    // Reading yields a tree of the snapshot type whose root attributes become properties.
    const auto read = orvek::readPresetFile (file);
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->getType(), orvek::ids::snapshot);
    EXPECT_EQ ((*read)[orvek::ids::description].toString(), "d");
    EXPECT_TRUE ((*read)[orvek::ids::formatVersion].isString()); // attribute values stay text

    StateTestProcessor target;
    // Applying the tree to a fresh processor must reproduce every normalised value of the source,
    // parameter by parameter.
    orvek::applySnapshot (target.apvts, *read);
    for (const auto& id : testing_support::smallStateIds())
        EXPECT_EQ (target.param (id).getValue(), source.param (id).getValue()) << id;
}

TEST (PresetFile, FilesThatDoNotParseReadAsNothing)
{
    const auto folder = freshFolder ("unreadable");
    ASSERT_TRUE (folder.createDirectory());
    // An empty file, plain text, a truncated element and a document carrying a DOCTYPE with an
    // entity all read as nothing, as does a file that does not exist.
    const std::pair<const char*, const char*> files[] = {
        { "empty.orvekpreset", "" },
        { "text.orvekpreset", "just some words" },
        { "broken.orvekpreset", "<SNAPSHOT><PARAM id=\"mix\" value=\"3\"" },
        { "doctype.orvekpreset", "<!DOCTYPE S [<!ENTITY a \"X&a;\">]><S d=\"&a;\"/>" },
    };
    for (const auto& [name, text] : files)
    {
        const auto file = folder.getChildFile (name);
        ASSERT_TRUE (file.replaceWithText (text));
        EXPECT_FALSE (orvek::readPresetFile (file).has_value()) << name;
    }
    EXPECT_FALSE (orvek::readPresetFile (folder.getChildFile ("missing.orvekpreset")).has_value());
}

TEST (PresetFile, AnyRootWithIdAndValueChildrenReadsAsASnapshot)
{
    const auto file = freshFolder ("other-root").getChildFile ("O.orvekpreset");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // The root is OTHER and the children are X, yet the id and value pairs are applied, and a
    // plugin attribute naming another product does not stop the read.
    ASSERT_TRUE (file.replaceWithText ("<OTHER plugin=\"Elsewhere\"><X id=\"mix\" value=\"80\"/><X id=\"time\" value=\"nan\"/></OTHER>"));

    const auto read = orvek::readPresetFile (file);
    ASSERT_TRUE (read.has_value());
    StateTestProcessor p;
    orvek::applySnapshot (p.apvts, *read);
    // Mix takes 80, and the unparsable "nan" for time ends up as 1.0 here.
    EXPECT_EQ (p.plain ("mix"), 80.0f);
    EXPECT_EQ (p.plain ("time"), 1.0f);
}

TEST (FavouritesFile, IsWrittenWithCrLfLineEndsAndNoByteOrderMark)
{
    const auto folder = freshFolder ("favourites");
    const auto file = folder.getChildFile ("sub/Favourites.txt");
    // Keys are written as given, including the trailing space of "U:My Preset ", and non-ASCII
    // text is written as UTF-8. Every key ends with CR LF, the last one too, and nothing precedes
    // the first key.
    ASSERT_TRUE (orvek::writeFavouritesFile ({ "F:Tape Echo", "U:My Preset ", juce::String::fromUTF8 ("U:\xc3\x9cn\xc3\xaf" "code") }, file));
    EXPECT_EQ (bytesOf (file), "F:Tape Echo\r\nU:My Preset \r\nU:\xc3\x9cn\xc3\xaf" "code\r\n");

    // An empty list still writes one CR LF, which reads back as no keys.
    ASSERT_TRUE (orvek::writeFavouritesFile ({}, file));
    EXPECT_EQ (bytesOf (file), "\r\n");
    EXPECT_TRUE (orvek::readFavouritesFile (file).isEmpty());
}

TEST (FavouritesFile, FailsWhenTheFolderCannotBeCreated)
{
    const auto folder = freshFolder ("favourites-blocked");
    ASSERT_TRUE (folder.createDirectory());
    const auto blocker = folder.getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    // The path needs a folder where a file already stands, so the write fails.
    EXPECT_FALSE (orvek::writeFavouritesFile ({ "F:A" }, blocker.getChildFile ("Favourites.txt")));
}

TEST (FavouritesFile, BlankLinesAndLineEndsDoNotMatterButSpacesInKeysStay)
{
    const juce::StringArray clean { "F:Tape Echo", "U:Mine" };
    // CR LF, LF alone and CR alone each end a line. Blank lines, and lines holding only spaces or
    // tabs, are dropped.
    const char* texts[] = {
        "F:Tape Echo\r\nU:Mine\r\n",
        "F:Tape Echo\nU:Mine",
        "F:Tape Echo\rU:Mine\r",
        "\r\n\r\nF:Tape Echo\r\n   \r\n\t\nU:Mine\n\n",
    };
    const auto file = freshFolder ("favourites-read").getChildFile ("Favourites.txt");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    for (const auto* text : texts)
    {
        // The null last argument turns off line-end conversion, and no Unicode header is written,
        // so each text reaches the file byte for byte.
        ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
        EXPECT_EQ (orvek::readFavouritesFile (file), clean) << juce::String (text).replace ("\r", "\\r").replace ("\n", "\\n");
    }

    // Lines that hold a key keep their leading and trailing spaces.
    ASSERT_TRUE (file.replaceWithText ("F:Tape Echo \n  U:Mine\n", false, false, nullptr));
    EXPECT_EQ (orvek::readFavouritesFile (file), juce::StringArray ({ "F:Tape Echo ", "  U:Mine" }));

    // A missing file reads as an empty list.
    EXPECT_TRUE (orvek::readFavouritesFile (file.getSiblingFile ("missing.txt")).isEmpty());
}

TEST (FavouritesFile, WrittenListReadsBackUnchanged)
{
    const juce::StringArray keys { "F:A", "U:b c", "F:Tape Echo" };
    const auto file = freshFolder ("favourites-roundtrip").getChildFile ("Favourites.txt");
    // Keys with spaces survive a write and a read unchanged and in order.
    ASSERT_TRUE (orvek::writeFavouritesFile (keys, file));
    EXPECT_EQ (orvek::readFavouritesFile (file), keys);
}
