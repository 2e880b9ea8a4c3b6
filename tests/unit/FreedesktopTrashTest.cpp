// The desktop trash that deleted presets go to: folders, names, info files
// and moves across file systems.
#include "framework/processor/FreedesktopTrash.h"
#include "support/PresetTestSupport.h"
#include "support/UniqueFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testing_support::ScopedPresetHome;
namespace trash = orvek::freedesktopTrash;

namespace
{
// Reads the info file as lines with blank ones dropped, so a trailing newline does not count as an
// extra line in the size checks below.
juce::StringArray infoLines (const juce::File& infoFile)
{
    juce::StringArray lines;
    lines.addLines (infoFile.loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

// Reads "DeletionDate=YYYY-MM-DDThh:mm:ss" as local time.
juce::Time parseDeletionDate (const juce::String& line)
{
    // Takes the text after the key. Any text that is not exactly 19 characters with the separators
    // in place returns a default Time, which then fails the caller's range checks instead of
    // throwing.
    const auto text = line.fromFirstOccurrenceOf ("DeletionDate=", false, false);
    if (text.length() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return {};
    // juce::Time counts months from zero, hence the minus one. The final true reads the fields as
    // local time, so the comparison with getCurrentTime only holds if the trash writes local time
    // too.
    return juce::Time (text.substring (0, 4).getIntValue(), text.substring (5, 7).getIntValue() - 1,
                       text.substring (8, 10).getIntValue(), text.substring (11, 13).getIntValue(),
                       text.substring (14, 16).getIntValue(), text.substring (17, 19).getIntValue(), 0, true);
}

juce::File makeFile (const juce::File& folder, const juce::String& name, const juce::String& content)
{
    // Creates the folder first so a file can go into a folder that does not exist yet.
    // replaceWithText overwrites an earlier file of the same name, which the unique-name test
    // relies on when it reuses "Same.orvekpreset".
    folder.createDirectory();
    const auto f = folder.getChildFile (name);
    f.replaceWithText (content);
    return f;
}
} // namespace

TEST (FreedesktopTrash, TrashFolderFollowsXdgDataHome)
{
    ScopedPresetHome home;
    EXPECT_EQ (trash::getHomeTrashFolder(), home.dataHome().getChildFile ("Trash"));

    // Unset and empty are separate cases, and both must fall back to the home folder's
    // .local/share.
    unsetenv ("XDG_DATA_HOME");
    EXPECT_EQ (trash::getHomeTrashFolder(), home.home.getChildFile (".local/share/Trash"));
    setenv ("XDG_DATA_HOME", "", 1);
    EXPECT_EQ (trash::getHomeTrashFolder(), home.home.getChildFile (".local/share/Trash"));
    // A relative value is not a valid base folder.
    setenv ("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ (trash::getHomeTrashFolder(), home.home.getChildFile (".local/share/Trash"));
}

TEST (FreedesktopTrash, PathsArePercentEncodedByteByByte)
{
    EXPECT_EQ (trash::encodePath ("/home/a/My Delay.orvekpreset"), "/home/a/My%20Delay.orvekpreset");
    EXPECT_EQ (trash::encodePath ("/x/Az09-._~"), "/x/Az09-._~");
    // The '%' itself becomes %25, or an encoded path could not be read back; only letters, digits,
    // '/' and -._~ stay as they are.
    EXPECT_EQ (trash::encodePath ("/x/100%&#?+=\"'"), "/x/100%25%26%23%3F%2B%3D%22%27");
    // Each UTF-8 byte of a non-ASCII character gets its own upper-case %XX, not one escape per
    // character.
    EXPECT_EQ (trash::encodePath (juce::String::fromUTF8 ("/x/\xc3\xbc\xe2\x98\xba")), "/x/%C3%BC%E2%98%BA");
}

TEST (FreedesktopTrash, MovesTheFileAndWritesItsInfoCreatingTheFolders)
{
    ScopedPresetHome home;
    const auto original = makeFile (home.home.getChildFile ("Some Folder"), "Echo 100%.orvekpreset", "content");
    // The trash must not exist beforehand, so the test proves that moveToTrash creates it.
    ASSERT_FALSE (home.trash().exists());

    const auto before = juce::Time::getCurrentTime();
    ASSERT_TRUE (trash::moveToTrash (original));
    const auto after = juce::Time::getCurrentTime();

    EXPECT_FALSE (original.exists());
    const auto moved = home.trash().getChildFile ("files/Echo 100%.orvekpreset");
    ASSERT_TRUE (moved.existsAsFile());
    EXPECT_EQ (moved.loadFileAsString(), "content");

    const auto info = home.trash().getChildFile ("info/Echo 100%.orvekpreset.trashinfo");
    const auto lines = infoLines (info);
    ASSERT_EQ (lines.size(), 3) << lines.joinIntoString ("|");
    EXPECT_EQ (lines[0], "[Trash Info]");
    // The recorded path is absolute, with the space and the '%' encoded, while the copy under
    // files/ keeps the raw name.
    EXPECT_EQ (lines[1], "Path=" + home.home.getFullPathName() + "/Some%20Folder/Echo%20100%25.orvekpreset");
    const auto deleted = parseDeletionDate (lines[2]);
    // The parsed date has whole-second resolution, so the lower bound allows up to a second before
    // the call.
    EXPECT_GE (deleted.toMilliseconds(), before.toMilliseconds() - 1000) << lines[2];
    EXPECT_LE (deleted.toMilliseconds(), after.toMilliseconds()) << lines[2];

    // What the user threw away stays private.
    struct stat st;
    ASSERT_EQ (::stat (home.trash().getFullPathName().toRawUTF8(), &st), 0);
    // Masks the group and other permission bits; all of them must be zero.
    EXPECT_EQ (st.st_mode & 0077, 0u);
}

TEST (FreedesktopTrash, ANameTakenInFilesOrInfoGetsAUniqueOne)
{
    ScopedPresetHome home;
    const auto folder = home.home.getChildFile ("work");

    ASSERT_TRUE (trash::moveToTrash (makeFile (folder, "Same.orvekpreset", "one")));
    ASSERT_TRUE (trash::moveToTrash (makeFile (folder, "Same.orvekpreset", "two")));
    // An info file left behind without its file still holds the name.
    makeFile (home.trash().getChildFile ("info"), "Same (3).orvekpreset.trashinfo", "[Trash Info]\n");
    // "Same (3)" is taken in info/, so the fourth file skips to "Same (4)" even though files/ has
    // no "Same (3)".
    ASSERT_TRUE (trash::moveToTrash (makeFile (folder, "Same.orvekpreset", "four")));

    const auto files = home.trash().getChildFile ("files");
    EXPECT_EQ (files.getChildFile ("Same.orvekpreset").loadFileAsString(), "one");
    EXPECT_EQ (files.getChildFile ("Same (2).orvekpreset").loadFileAsString(), "two");
    EXPECT_FALSE (files.getChildFile ("Same (3).orvekpreset").exists());
    EXPECT_EQ (files.getChildFile ("Same (4).orvekpreset").loadFileAsString(), "four");
    for (const juce::String name : { "Same.orvekpreset", "Same (2).orvekpreset", "Same (4).orvekpreset" })
    {
        const auto lines = infoLines (home.trash().getChildFile ("info/" + name + ".trashinfo"));
        ASSERT_EQ (lines.size(), 3) << name;
        // Every copy records the same original path, so each one's origin comes from its info
        // file, not from its name in the trash.
        EXPECT_EQ (lines[1], "Path=" + folder.getFullPathName() + "/Same.orvekpreset") << name;
    }
}

TEST (FreedesktopTrash, AMissingFileSucceedsWithoutTouchingTheTrash)
{
    ScopedPresetHome home;
    // A missing file and a default File with an empty path both count as already gone, and neither
    // one creates a folder.
    EXPECT_TRUE (trash::moveToTrash (home.home.getChildFile ("never-there.orvekpreset")));
    EXPECT_TRUE (trash::moveToTrash (juce::File()));
    EXPECT_FALSE (home.trash().exists());
}

TEST (FreedesktopTrash, FailsWhenTheTrashCannotBeMade)
{
    ScopedPresetHome home;
    // A plain file where the trash folder would go.
    makeFile (home.dataHome(), "Trash", "in the way");
    const auto original = makeFile (home.home, "keep.orvekpreset", "still here");

    // A failure must leave the original in place with its content.
    EXPECT_FALSE (trash::moveToTrash (original));
    EXPECT_EQ (original.loadFileAsString(), "still here");
}

TEST (FreedesktopTrash, MovesAcrossFileSystemsByCopyThenDelete)
{
    ScopedPresetHome home;
    const juce::File shm ("/dev/shm");
    struct stat a, b;
    // Runs only when /dev/shm is on a different device from the home folder, because only then
    // does a plain rename fail and the copy-then-delete path get used.
    if (! shm.isDirectory() || ::stat ("/dev/shm", &a) != 0 || ::stat (home.home.getFullPathName().toRawUTF8(), &b) != 0
        || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move from";

    const auto folder = testing_support::makeUniqueFolder (shm, "morvel-trash-test");
    const auto original = makeFile (folder, "Far Away.orvekpreset", "across");
    const bool moved = trash::moveToTrash (original);
    // Results are captured before the folder is deleted, so the cleanup runs even when a later
    // assertion returns early.
    const bool originalLeft = original.exists();
    folder.deleteRecursively();

    ASSERT_TRUE (moved);
    EXPECT_FALSE (originalLeft);
    EXPECT_EQ (home.trash().getChildFile ("files/Far Away.orvekpreset").loadFileAsString(), "across");
    const auto lines = infoLines (home.trash().getChildFile ("info/Far Away.orvekpreset.trashinfo"));
    ASSERT_EQ (lines.size(), 3);
    // The recorded path is the original's on the other file system, encoded the same way as a
    // local one.
    EXPECT_EQ (lines[1], "Path=" + trash::encodePath (original.getFullPathName()));
}
