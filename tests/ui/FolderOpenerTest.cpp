// "Show presets folder": the folder reaches xdg-open as one argument of its
// own, with no shell in between, and a missing xdg-open does nothing.
#include "PresetUiFixture.h"
#include "framework/ui/FolderOpener.h"
#include "support/MessagePump.h"
#include "support/UniqueFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Puts a folder first on PATH for one test and restores PATH afterwards.
class ScopedPath
{
public:
    // Saves the current PATH, if there is one, and then replaces it entirely. The final argument 1
    // makes setenv overwrite.
    explicit ScopedPath (const juce::String& path)
    {
        if (const char* old = std::getenv ("PATH"))
            saved = old;
        setenv ("PATH", path.toRawUTF8(), 1);
    }
    // Puts the saved PATH back, or unsets PATH if it was unset at construction.
    ~ScopedPath()
    {
        if (saved)
            setenv ("PATH", saved->c_str(), 1);
        else
            unsetenv ("PATH");
    }

private:
    // Empty when PATH was unset, so the destructor unsets it instead of setting it to an empty
    // string.
    std::optional<std::string> saved;
};

// Makes a unique temporary folder with a bin directory holding a fake xdg-open that appends to
// arguments.log. The destructor deletes the whole folder.
struct StubOpener
{
    StubOpener()
    {
        root = testing_support::makeUniqueFolder (juce::File::getSpecialLocation (juce::File::tempDirectory),
                                                  "opener-stub");
        bin = root.getChildFile ("bin");
        bin.createDirectory();
        log = root.getChildFile ("arguments.log");
        // One line per argument, then a count, so that a split argument shows.
        const auto script = bin.getChildFile ("xdg-open");
        // The log path is placed inside single quotes in the script, so the temporary path must
        // contain no single quote. The file is written as plain text with \n line endings, so
        // /bin/sh can read it.
        script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log.getFullPathName()
                                + "'; done\necho \"count=$#\" >> '" + log.getFullPathName() + "'\n",
                                false, false, "\n");
        // Without execute permission the script could not be launched as xdg-open.
        script.setExecutePermission (true);
    }
    ~StubOpener() { root.deleteRecursively(); }

    juce::File root, bin, log;
};
} // namespace

TEST (FolderOpener, HostileFolderNameArrivesAsOneArgumentAndRunsNothing)
{
    StubOpener stub;
    // A shell given this name would touch the marker through the environment.
    const auto marker = stub.root.getChildFile ("ran");
    // The marker path reaches any shell through an environment variable, so the folder name can
    // refer to it without containing it. If anything expanded the name, a file called "ran" would
    // appear.
    setenv ("MORVEL_MARKER", marker.getFullPathName().toRawUTF8(), 1);
    // Holds double and single quotes, $(...) substitution, backticks and a semicolon, each of
    // which a shell would act on.
    const juce::String name = "My \"odd\" 'presets' $(touch \"$MORVEL_MARKER\") `touch \"$MORVEL_MARKER\"` ; touch \"$MORVEL_MARKER\"";
    const auto folder = stub.root.getChildFile ("home").getChildFile (name);
    ASSERT_FALSE (folder.exists());

    // The stub directory comes first, so its xdg-open is found before any real one.
    ScopedPath path (stub.bin.getFullPathName() + ":/usr/bin:/bin");
    ASSERT_TRUE (orvek::openFolderInFileBrowser (folder));

    // The folder is made first, since the user asked to see it.
    EXPECT_TRUE (folder.isDirectory());
    // The script may finish after openFolderInFileBrowser returns, so messages are pumped until
    // the count line appears or the time limit passes.
    ASSERT_TRUE (orvek::test::pumpUntil ([&] { return stub.log.loadFileAsString().contains ("count="); }, 5000.0));
    // Exactly one line with the full path, then count=1, shows that spaces and quotes did not
    // split the argument.
    EXPECT_EQ (stub.log.loadFileAsString(), folder.getFullPathName() + "\ncount=1\n");
    EXPECT_FALSE (marker.exists());
    unsetenv ("MORVEL_MARKER");
}

TEST (FolderOpener, MissingOpenerDoesNothing)
{
    StubOpener stub;
    // With the script removed and PATH set to only its directory, no xdg-open can be found. The
    // call returns false but still creates the folder.
    stub.bin.getChildFile ("xdg-open").deleteFile();
    const auto folder = stub.root.getChildFile ("Presets");

    ScopedPath path (stub.bin.getFullPathName());
    EXPECT_FALSE (orvek::openFolderInFileBrowser (folder));
    EXPECT_TRUE (folder.isDirectory());
}

TEST (FolderOpener, ExistingFolderIsOpenedAsItIs)
{
    StubOpener stub;
    const auto folder = stub.root.getChildFile ("Presets");
    ASSERT_TRUE (folder.createDirectory());
    // A file already inside the folder lets the test check that opening an existing folder leaves
    // its contents alone.
    folder.getChildFile ("keep.orvekpreset").replaceWithText ("x");

    ScopedPath path (stub.bin.getFullPathName() + ":/usr/bin:/bin");
    ASSERT_TRUE (orvek::openFolderInFileBrowser (folder));
    ASSERT_TRUE (orvek::test::pumpUntil ([&] { return stub.log.loadFileAsString().contains ("count="); }, 5000.0));
    EXPECT_EQ (stub.log.loadFileAsString(), folder.getFullPathName() + "\ncount=1\n");
    EXPECT_TRUE (folder.getChildFile ("keep.orvekpreset").existsAsFile());
}

using FolderOpenerFromTheBrowser = presetui::BrowserFixture;

// Goes through the preset browser. The user preset folder is deleted first, so showFolderAction
// must recreate it and pass its path to the opener, and the browser is still there afterwards.
TEST_F (FolderOpenerFromTheBrowser, ShowPresetsFolderCreatesAndOpensTheUserPresetFolder)
{
    StubOpener stub;
    home.presets().deleteRecursively();
    ScopedPath path (stub.bin.getFullPathName() + ":/usr/bin:/bin");

    auto& b = openBrowser();
    b.handleAction (orvek::showFolderAction, presets().currentIndex);
    EXPECT_TRUE (home.presets().isDirectory());
    ASSERT_TRUE (orvek::test::pumpUntil ([&] { return stub.log.loadFileAsString().contains ("count="); }, 5000.0));
    EXPECT_EQ (stub.log.loadFileAsString(), presets().getUserPresetFolder().getFullPathName() + "\ncount=1\n");
    EXPECT_NE (browser(), nullptr);
}
