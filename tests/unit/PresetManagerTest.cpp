// Storage of presets: the list, user files, favourites, the user default and
// the trash, each test in a home of its own.
#include "support/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using testing_support::PresetTestProcessor;
using testing_support::ScopedPresetHome;

namespace
{
// Entry names in list order: the factory presets first, then the user presets.
juce::StringArray entryNames (const orvek::PresetManager& pm)
{
    juce::StringArray names;
    for (const auto& e : pm.entries)
        names.add (e.name);
    return names;
}

// Reads the info file the trash keeps for a deleted file, named after it with .trashinfo added, or
// an empty string if there is none.
juce::String trashInfoFor (const ScopedPresetHome& home, const juce::String& name)
{
    return home.trash().getChildFile ("info").getChildFile (name + ".trashinfo").loadFileAsString();
}
} // namespace

TEST (PresetManager, FreshHomeListsOnlyFactoryPresetsAndCreatesNothing)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    // The four factory entries come in their own order, each factoryIndex equals the entry's
    // position, and no file backs them.
    EXPECT_EQ (entryNames (pm), (juce::StringArray { "Clean", "Wide", "Throw", "Plain" }));
    for (size_t i = 0; i < pm.entries.size(); ++i)
    {
        EXPECT_TRUE (pm.entries[i].isFactory);
        EXPECT_EQ (pm.entries[i].factoryIndex, static_cast<int> (i));
        EXPECT_EQ (pm.entries[i].file, juce::File());
    }
    // Plain has an empty stored category, which browse lists show as Factory.
    EXPECT_EQ (pm.entries[3].category, "");
    EXPECT_EQ (pm.entries[2].description, "Long vocal throw");
    // With nothing current, the name falls back to Default.
    EXPECT_EQ (pm.currentIndex, -1);
    EXPECT_EQ (pm.getCurrentPresetName(), "Default");
    EXPECT_FALSE (pm.hasDefaultPreset());
    // The root and the user folder both come from the scoped home.
    EXPECT_EQ (pm.getRootFolder(), home.root());
    EXPECT_EQ (pm.getUserPresetFolder(), home.presets());

    // Browsing, loading and the edited mark read; none of them writes.
    pm.rescan();
    pm.buildList ("");
    pm.step (1);
    pm.revert();
    pm.loadDefault();
    pm.isModified();
    // With no default file, clearDefault has nothing to remove and reports success.
    EXPECT_TRUE (pm.clearDefault());
    // A count of 0 shows that none of the calls above created a folder or a file.
    EXPECT_EQ (home.countEverything(), 0);
}

TEST (PresetManager, DocumentsFolderFollowsTheUserDirsFile)
{
    ScopedPresetHome home;
    // With XDG_DOCUMENTS_DIR set to $HOME/Papers in user-dirs.dirs, the root becomes a two-level
    // folder under Papers.
    const auto documents = home.home.getChildFile ("Papers");
    ASSERT_TRUE (documents.createDirectory());
    ASSERT_TRUE (home.home.getChildFile (".config").createDirectory());
    ASSERT_TRUE (home.home.getChildFile (".config/user-dirs.dirs")
                     .replaceWithText ("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"));

    PresetTestProcessor p;
    EXPECT_EQ (p.presetManager.getRootFolder(), documents.getChildFile ("Kavrick Engineering/Vesk"));
}

TEST (PresetManager, SaveWritesALegalFileNameAndMakesItCurrent)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    p.setPlain ("feedback", 77.0f);

    // The colon and the question mark are dropped, not replaced, giving My Delay as both the file
    // name and the entry name.
    ASSERT_TRUE (pm.saveUserPreset ("My: Delay?", "Long and dark"));

    const auto file = home.presets().getChildFile ("My Delay.orvekpreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (pm.getCurrentPresetName(), "My Delay");
    // The user entry follows the four factory ones at index 4, in category User with factoryIndex
    // -1. It is current and unmodified, because the saved values are its reference.
    ASSERT_EQ (pm.entries.size(), 5u);
    const auto& entry = pm.entries.back();
    EXPECT_EQ (entry.name, "My Delay");
    EXPECT_EQ (entry.category, "User");
    EXPECT_FALSE (entry.isFactory);
    EXPECT_EQ (entry.factoryIndex, -1);
    EXPECT_EQ (entry.file, file);
    EXPECT_EQ (entry.description, "Long and dark");
    EXPECT_EQ (pm.currentIndex, 4);
    EXPECT_FALSE (pm.isModified());
}

TEST (PresetManager, PresetNamesAreMadeLegal)
{
    struct Case
    {
        const char* typed;
        const char* stored;
    };
    // Characters not allowed in a file name are removed, as are control characters such as tab,
    // newline and DEL, and no gap is left. The ends are trimmed. Dots and non-ASCII letters stay.
    const Case cases[] = {
        { "My: Delay?", "My Delay" },
        { "  Padded  ", "Padded" },
        { "Line\nBreak\tTab\x7f", "LineBreakTab" },
        { " \tLeading control", "Leading control" },
        { "a/b\\c\"d#e@f,g;h<i>j*k^l|m", "abcdefghijklm" },
        { "Dots.in.name", "Dots.in.name" },
        { "\xc3\x9cmlaut \xe2\x98\xba", "\xc3\x9cmlaut \xe2\x98\xba" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (orvek::PresetManager::makeLegalPresetName (juce::String::fromUTF8 (c.typed)), juce::String::fromUTF8 (c.stored))
            << c.typed;

    // Longer names are cut, so 200 characters become the first 128.
    EXPECT_EQ (orvek::PresetManager::makeLegalPresetName (juce::String::repeatedString ("x", 200)),
               juce::String::repeatedString ("x", 128));
}

TEST (PresetManager, SaveRefusesNamesThatAreEmptyOrReserved)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    // Names left empty after legalising, such as "?:*" or "? ?", are refused. So are the reserved
    // Init and Default, even padded or with illegal characters ("Default?"). Nothing is written.
    for (const juce::String name : { "", "   ", "?:*", "\n\t", "? ?", "Init", "Default", " Init ", "Default?" })
    {
        EXPECT_FALSE (pm.saveUserPreset (name, {})) << name;
        EXPECT_EQ (pm.getCurrentPresetName(), "Default");
    }
    // The list still holds only the four factory entries, and the home is still empty.
    EXPECT_EQ (pm.entries.size(), 4u);
    EXPECT_EQ (home.countEverything(), 0);

    // Other letter case names a different preset on this system.
    EXPECT_TRUE (pm.saveUserPreset ("init", {}));
}

TEST (PresetManager, SavingOverAnExistingNameKeepsOneEntry)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    // The second save overwrites the file, so the list holds one Mine with the second description.
    // Loading it gives the second feedback value, 80.
    p.setPlain ("feedback", 10.0f);
    ASSERT_TRUE (pm.saveUserPreset ("Mine", "first"));
    p.setPlain ("feedback", 80.0f);
    ASSERT_TRUE (pm.saveUserPreset ("Mine", "second"));

    EXPECT_EQ (entryNames (pm), (juce::StringArray { "Clean", "Wide", "Throw", "Plain", "Mine" }));
    EXPECT_EQ (pm.entries.back().description, "second");

    p.setPlain ("feedback", 5.0f);
    pm.load (4);
    EXPECT_NEAR (p.plain ("feedback"), 80.0f, 1.0e-4f);
}

TEST (PresetManager, PresetExtensionMatchesInAnyLetterCase)
{
    ScopedPresetHome home;
    ASSERT_TRUE (home.presets().createDirectory());
    // Sets up a file with an upper-case extension, a stray text file and a preset inside a
    // subfolder.
    const auto shouty = home.presets().getChildFile ("Loud.ORVEKPRESET");
    ASSERT_TRUE (shouty.replaceWithText ("<SNAPSHOT description=\"old\"><PARAM id=\"time\" value=\"900\"/></SNAPSHOT>"));
    ASSERT_TRUE (home.presets().getChildFile ("notes.txt").replaceWithText ("not a preset"));
    ASSERT_TRUE (home.presets().getChildFile ("Sub").createDirectory());
    ASSERT_TRUE (home.presets().getChildFile ("Sub/Nested.orvekpreset").replaceWithText ("<SNAPSHOT/>"));

    PresetTestProcessor p;
    auto& pm = p.presetManager;
    // Only Loud is added: the text file is skipped and subfolders are not searched.
    EXPECT_EQ (entryNames (pm), (juce::StringArray { "Clean", "Wide", "Throw", "Plain", "Loud" }));
    EXPECT_EQ (pm.entries.back().description, "old");

    // Saving under that name writes the file that is already there.
    ASSERT_TRUE (pm.saveUserPreset ("Loud", "new"));
    EXPECT_EQ (entryNames (pm), (juce::StringArray { "Clean", "Wide", "Throw", "Plain", "Loud" }));
    // The entry keeps pointing at the file with the upper-case extension.
    EXPECT_EQ (pm.entries.back().file, shouty);
    EXPECT_EQ (pm.entries.back().description, "new");
}

TEST (PresetManager, UserPresetsSortIgnoringCaseWithStableTies)
{
    ScopedPresetHome home;
    ASSERT_TRUE (home.presets().createDirectory());
    // Ten files whose names mostly differ only in letter case, written in an order unlike the
    // expected one.
    for (const juce::String name : { "beta", "Alpha", "betA", "BETA", "alpha2", "bEta", "Beta", "BEta", "beTa", "gamma" })
        ASSERT_TRUE (home.presets().getChildFile (name + ".orvekpreset").replaceWithText ("<SNAPSHOT/>"));

    PresetTestProcessor p;
    auto names = entryNames (p.presetManager);
    // Drops the four factory entries.
    names.removeRange (0, 4);
    // Alpha sorts before alpha2 because it is a prefix. The seven spellings of beta are equal when
    // case is ignored, and they come out in character-code order, capitals first, not in the order
    // they were written.
    EXPECT_EQ (names, (juce::StringArray { "Alpha", "alpha2", "BETA", "BEta", "Beta", "bEta", "beTa", "betA", "beta", "gamma" }));
}

TEST (PresetManager, SavingUnderAFactoryNameAddsAUserEntryThatBecomesCurrent)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    // A user preset may share a factory name. It is added as a separate entry at 4 and becomes
    // current, while Wide at 1 stays a factory entry.
    ASSERT_TRUE (pm.saveUserPreset ("Wide", {}));
    EXPECT_EQ (entryNames (pm), (juce::StringArray { "Clean", "Wide", "Throw", "Plain", "Wide" }));
    EXPECT_EQ (pm.currentIndex, 4);
    EXPECT_FALSE (pm.entries[4].isFactory);
    // Favourite keys tell the two apart with an F: or U: prefix. An index outside the list gives
    // an empty key.
    EXPECT_EQ (pm.favouriteKey (1), "F:Wide");
    EXPECT_EQ (pm.favouriteKey (4), "U:Wide");
    EXPECT_EQ (pm.favouriteKey (5), "");
    EXPECT_EQ (pm.favouriteKey (-1), "");
}

TEST (PresetManager, RenameRefusesTakenOrReservedNames)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    ASSERT_TRUE (pm.saveUserPreset ("Mine", {}));
    ASSERT_TRUE (pm.saveUserPreset ("Other", {}));
    const int mine = p.indexOfEntry ("Mine");

    // Refused: the preset's own name in any letter case or after legalising, another preset's name
    // in any letter case, empty or illegal names, and the reserved names.
    for (const juce::String name : { "Mine", "mine", "MINE", " Mine ", "Mine?", "other", "OTHER", "", "??", "Init", "Default" })
        EXPECT_FALSE (pm.renameUserPreset (mine, name)) << name;

    // Factory entries and indices outside the list cannot be renamed.
    EXPECT_FALSE (pm.renameUserPreset (0, "Factory Renamed"));
    EXPECT_FALSE (pm.renameUserPreset (-1, "Nope"));
    EXPECT_FALSE (pm.renameUserPreset (static_cast<int> (pm.entries.size()), "Nope"));

    // Nothing changed: the entries are the same and there are still two files.
    EXPECT_EQ (entryNames (pm), (juce::StringArray { "Clean", "Wide", "Throw", "Plain", "Mine", "Other" }));
    EXPECT_EQ (home.presets().getNumberOfChildFiles (juce::File::findFiles), 2);
}

TEST (PresetManager, RenameMovesTheFileAndFollowsTheCurrentName)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    p.setPlain ("time", 700.0f);
    ASSERT_TRUE (pm.saveUserPreset ("Mine", "kept"));

    // Mine was current, so the current name and index move with the rename, and its description is
    // kept.
    ASSERT_TRUE (pm.renameUserPreset (p.indexOfEntry ("Mine"), "Yours: now"));

    EXPECT_FALSE (home.presets().getChildFile ("Mine.orvekpreset").exists());
    EXPECT_TRUE (home.presets().getChildFile ("Yours now.orvekpreset").existsAsFile());
    EXPECT_EQ (pm.getCurrentPresetName(), "Yours now");
    EXPECT_EQ (pm.currentIndex, p.indexOfEntry ("Yours now"));
    EXPECT_EQ (pm.entries.back().description, "kept");
}

TEST (PresetManager, RenamingAFavouriteKeepsItsPlaceInTheFavourites)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    ASSERT_TRUE (pm.saveUserPreset ("Mine", {}));
    ASSERT_TRUE (pm.saveUserPreset ("Current", {}));
    pm.setFavourite (0, true);
    pm.setFavourite (p.indexOfEntry ("Mine"), true);
    pm.setFavourite (2, true);
    // The favourites file keeps the order of marking: Clean, Mine, Throw.
    ASSERT_EQ (home.favouritesFile().loadFileAsString(), "F:Clean\r\nU:Mine\r\nF:Throw\r\n");

    ASSERT_TRUE (pm.renameUserPreset (p.indexOfEntry ("Mine"), "Yours"));

    // U:Mine is replaced where it stood, not removed and appended.
    EXPECT_EQ (home.favouritesFile().loadFileAsString(), "F:Clean\r\nU:Yours\r\nF:Throw\r\n");
    EXPECT_TRUE (pm.isFavourite (p.indexOfEntry ("Yours")));
    // The current preset was another one; its name stays.
    EXPECT_EQ (pm.getCurrentPresetName(), "Current");

    // A second instance reads the same favourites.
    PresetTestProcessor other;
    EXPECT_TRUE (other.presetManager.isFavourite (other.indexOfEntry ("Yours")));
    // Clean at 0 is a favourite and Wide at 1 is not, as the first instance marked them.
    EXPECT_TRUE (other.presetManager.isFavourite (0));
    EXPECT_FALSE (other.presetManager.isFavourite (1));
}

TEST (PresetManager, FavouriteOffAndOnMovesItsKeyToTheEnd)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    pm.setFavourite (1, true);
    pm.setFavourite (3, true);
    pm.setFavourite (3, true); // already a favourite: nothing changes
    EXPECT_EQ (home.favouritesFile().loadFileAsString(), "F:Wide\r\nF:Plain\r\n");

    pm.setFavourite (1, false);
    // Turning Wide off removes its key, and turning it back on appends it after Plain.
    EXPECT_EQ (home.favouritesFile().loadFileAsString(), "F:Plain\r\n");
    pm.setFavourite (1, true);
    EXPECT_EQ (home.favouritesFile().loadFileAsString(), "F:Plain\r\nF:Wide\r\n");

    // Indices 7 and -1 are outside the list and change nothing.
    pm.setFavourite (7, true);
    pm.setFavourite (-1, true);
    EXPECT_EQ (home.favouritesFile().loadFileAsString(), "F:Plain\r\nF:Wide\r\n");
}

TEST (PresetManager, DeleteMovesTheFileToTheTrashAndDropsItsFavourite)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    ASSERT_TRUE (pm.saveUserPreset ("Gone Soon", {}));
    const auto original = home.presets().getChildFile ("Gone Soon.orvekpreset");
    // Keeps the bytes from before the delete, to compare with the trashed copy.
    const auto bytes = original.loadFileAsString();
    pm.setFavourite (1, true);
    pm.setFavourite (p.indexOfEntry ("Gone Soon"), true);

    // The file moves to the trash's files folder unchanged. An info file records where it came
    // from, with spaces in the path written as %20, and when it was deleted.
    ASSERT_TRUE (pm.deleteUserPreset (p.indexOfEntry ("Gone Soon")));

    EXPECT_FALSE (original.exists());
    const auto trashed = home.trash().getChildFile ("files/Gone Soon.orvekpreset");
    ASSERT_TRUE (trashed.existsAsFile());
    EXPECT_EQ (trashed.loadFileAsString(), bytes);
    const auto info = trashInfoFor (home, "Gone Soon.orvekpreset");
    EXPECT_TRUE (info.startsWith ("[Trash Info]\n")) << info;
    EXPECT_TRUE (info.contains ("\nPath=" + home.presets().getFullPathName().replace (" ", "%20")
                                + "/Gone%20Soon.orvekpreset\n"))
        << info;
    EXPECT_TRUE (info.contains ("\nDeletionDate=")) << info;

    // Its favourite key is dropped, and Wide's stays.
    EXPECT_EQ (home.favouritesFile().loadFileAsString(), "F:Wide\r\n");
    EXPECT_EQ (pm.entries.size(), 4u);
    // The name stays, but no entry is current any more.
    EXPECT_EQ (pm.getCurrentPresetName(), "Gone Soon");
    EXPECT_EQ (pm.currentIndex, -1);

    // Entry 0 is a factory preset and 4 is now past the end, so both deletes fail and the list is
    // untouched.
    EXPECT_FALSE (pm.deleteUserPreset (0));
    EXPECT_FALSE (pm.deleteUserPreset (4));
    EXPECT_EQ (pm.entries.size(), 4u);
}

TEST (PresetManager, NamesThatStartWithATildeStayInTheirFolders)
{
    // Parsed as paths, "~x" names a home folder or falls back to the working folder.
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    // Joins the folder and the name as text, so a leading ~ stays part of the name and the check
    // looks inside the folder itself.
    const auto inFolder = [] (const juce::File& folder, const juce::String& name)
    { return juce::File (folder.getFullPathName() + "/" + name); };

    ASSERT_TRUE (pm.saveUserPreset ("~Ambient", {}));
    EXPECT_TRUE (inFolder (home.presets(), "~Ambient.orvekpreset").existsAsFile());
    // Saving again under the same tilde name finds the existing file, so there is still one user
    // entry.
    ASSERT_TRUE (pm.saveUserPreset ("~Ambient", "again"));
    EXPECT_EQ (pm.entries.size(), 5u);

    // The rename keeps the file in the preset folder and keeps its description.
    ASSERT_TRUE (pm.renameUserPreset (p.indexOfEntry ("~Ambient"), "~root"));
    EXPECT_TRUE (inFolder (home.presets(), "~root.orvekpreset").existsAsFile());
    EXPECT_EQ (pm.entries.back().description, "again");

    // The delete moves the file into the trash together with its info file, each under the literal
    // tilde name.
    ASSERT_TRUE (pm.deleteUserPreset (p.indexOfEntry ("~root")));
    EXPECT_FALSE (inFolder (home.presets(), "~root.orvekpreset").exists());
    EXPECT_TRUE (inFolder (home.trash(), "files/~root.orvekpreset").existsAsFile());
    EXPECT_TRUE (inFolder (home.trash(), "info/~root.orvekpreset.trashinfo").existsAsFile());
}

TEST (PresetManager, DeletingAFileRemovedMeanwhileSucceeds)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    ASSERT_TRUE (pm.saveUserPreset ("Vanishing", {}));
    // The file is removed outside the manager, and the entry is still listed.
    ASSERT_TRUE (home.presets().getChildFile ("Vanishing.orvekpreset").deleteFile());

    // The delete still reports success and drops the entry.
    EXPECT_TRUE (pm.deleteUserPreset (p.indexOfEntry ("Vanishing")));
    EXPECT_EQ (pm.entries.size(), 4u);
}

TEST (PresetManager, ClearDefaultWithoutADefaultFileReturnsTrue)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    // With nothing to clear, clearDefault returns true and creates no file or folder.
    EXPECT_TRUE (pm.clearDefault());
    EXPECT_FALSE (pm.hasDefaultPreset());
    EXPECT_EQ (home.countEverything(), 0);

    ASSERT_TRUE (pm.saveAsDefault());
    EXPECT_TRUE (pm.hasDefaultPreset());
    EXPECT_TRUE (pm.clearDefault());
    EXPECT_FALSE (pm.hasDefaultPreset());
    // Clearing a saved default moves its file into the trash, and the info path points at the
    // default file in the root folder.
    EXPECT_TRUE (home.trash().getChildFile ("files/Default.orvekpreset").existsAsFile());
    EXPECT_TRUE (trashInfoFor (home, "Default.orvekpreset").contains ("/Kavrick%20Engineering/Vesk/Default.orvekpreset\n"));
}

TEST (PresetManager, DefaultPresetAppliesAtConstructionWithoutAnUndoStep)
{
    ScopedPresetHome home;
    {
        // The first instance saves a default and is destroyed before the second one is built.
        PresetTestProcessor first;
        first.setPlain ("time", 1200.0f);
        first.setPlain ("mode", 2.0f);
        first.setPlain ("mix", 65.0f);
        ASSERT_TRUE (first.presetManager.saveAsDefault());
        // The default file carries no description and does not change the current preset.
        EXPECT_FALSE (home.defaultFile().loadFileAsString().contains ("description"));
        EXPECT_EQ (first.presetManager.getCurrentPresetName(), "Default");
        EXPECT_EQ (first.presetManager.currentIndex, -1);
    }

    PresetTestProcessor p;
    // The new instance starts from the saved default: time 1200, mode 2, Mix 65, and feedback 40,
    // the value the first instance left untouched.
    EXPECT_NEAR (p.plain ("time"), 1200.0f, 1.0e-3f);
    EXPECT_EQ (p.plain ("mode"), 2.0f);
    EXPECT_NEAR (p.plain ("mix"), 65.0f, 1.0e-4f);
    EXPECT_NEAR (p.plain ("feedback"), 40.0f, 1.0e-3f);
    // Applying the default at construction leaves no undo step, keeps the name Default and counts
    // as unmodified.
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ (p.presetManager.getCurrentPresetName(), "Default");
    EXPECT_FALSE (p.presetManager.isModified());
}

TEST (PresetManager, HostileFilesInTheFolderRescanWithoutACrash)
{
    ScopedPresetHome home;
    ASSERT_TRUE (home.presets().createDirectory());

    // Two entities that refer to each other, so expanding them would never end.
    const juce::String entityLoop = "<?xml version=\"1.0\"?>\n"
                                    "<!DOCTYPE SNAPSHOT [\n"
                                    "  <!ENTITY a \"&b;&b;\">\n"
                                    "  <!ENTITY b \"&a;&a;\">\n"
                                    "]>\n"
                                    "<SNAPSHOT description=\"&a;\"><PARAM id=\"time\" value=\"&a;\"/></SNAPSHOT>\n";
    ASSERT_TRUE (home.presets().getChildFile ("Bomb.orvekpreset").replaceWithText (entityLoop));
    // 100000 nested elements, all opened and then all closed.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    ASSERT_TRUE (home.presets().getChildFile ("Deep.orvekpreset").replaceWithText (deep));

    // The fixed seed 7 gives the same 4096 bytes on every run. They are written once as a preset
    // file and once as a stray .bin file.
    juce::Random random (7);
    juce::MemoryBlock noise (4096);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = static_cast<char> (random.nextInt (256));
    ASSERT_TRUE (home.presets().getChildFile ("Noise.orvekpreset").replaceWithData (noise.getData(), noise.getSize()));
    ASSERT_TRUE (home.presets().getChildFile ("noise.bin").replaceWithData (noise.getData(), noise.getSize()));
    ASSERT_TRUE (home.presets().getChildFile ("Good.orvekpreset")
                     .replaceWithText ("<SNAPSHOT description=\"fine\"><PARAM id=\"time\" value=\"900\"/></SNAPSHOT>"));
    // A name that reads as a home folder when parsed as a path.
    ASSERT_TRUE (juce::File (home.presets().getFullPathName() + "/~Tilde.orvekpreset").replaceWithText ("<SNAPSHOT description=\"tilde\"/>"));
    // A name that is not well-formed UTF-8 (an overlong sequence, repeated):
    // JUCE's own folder listing wrote past the end of the name it built.
    std::string craftedName = home.presets().getFullPathName().toStdString() + "/";
    for (int i = 0; i < 40; ++i)
        craftedName += "\xe0\x99\xab";
    craftedName += ".orvekpreset";
    // Locals are destroyed in reverse order, so this one, declared after home, removes the file
    // before home is torn down.
    struct RemovedFirst
    {
        // Gone before the home folder, whose removal lists it with JUCE.
        ~RemovedFirst() { std::remove (path.c_str()); }
        std::string path;
    } const craftedFile { craftedName };
    // std::fopen takes the path bytes as they are, so the malformed name reaches the file system
    // without passing through juce::String.
    if (FILE* crafted = std::fopen (craftedName.c_str(), "w"))
        std::fclose (crafted);
    else
        FAIL() << "could not create the file with a crafted name";
    // The default and the favourites are read at construction too.
    ASSERT_TRUE (home.defaultFile().replaceWithText (entityLoop));
    // The favourites file holds the same random bytes.
    ASSERT_TRUE (home.favouritesFile().replaceWithData (noise.getData(), noise.getSize()));

    PresetTestProcessor p;
    auto& pm = p.presetManager;

    // The unreadable files are listed, without a description; the stray file
    // and the crafted name are not.
    EXPECT_EQ (entryNames (pm), (juce::StringArray { "Clean", "Wide", "Throw", "Plain", "Bomb", "Deep", "Good", "Noise", "~Tilde" }));
    // Only Good and ~Tilde carry a description, and every listed file sits directly in the preset
    // folder.
    for (size_t i = 4; i < pm.entries.size(); ++i)
    {
        const auto& entry = pm.entries[i];
        EXPECT_EQ (entry.description, entry.name == "Good" ? "fine" : entry.name == "~Tilde" ? "tilde" : "") << entry.name;
        EXPECT_EQ (entry.file.getParentDirectory(), home.presets()) << entry.name;
    }
    // A default that does not parse leaves all defaults.
    EXPECT_TRUE (p.allAtDefaults());

    // Loading one makes it current without touching a parameter.
    p.setPlain ("time", 1500.0f);
    // Loading a file that does not parse only sets the current name. With no reference values, the
    // edited mark stays off.
    for (const juce::String name : { "Bomb", "Deep", "Noise" })
    {
        pm.load (p.indexOfEntry (name));
        EXPECT_EQ (pm.getCurrentPresetName(), name);
        EXPECT_NEAR (p.plain ("time"), 1500.0f, 1.0e-3f);
        EXPECT_FALSE (pm.isModified());
    }

    // A readable file still loads, and time becomes 900.
    pm.load (p.indexOfEntry ("Good"));
    EXPECT_NEAR (p.plain ("time"), 900.0f, 1.0e-3f);
    // A second scan lists the same nine entries.
    pm.rescan();
    EXPECT_EQ (pm.entries.size(), 9u);
}
