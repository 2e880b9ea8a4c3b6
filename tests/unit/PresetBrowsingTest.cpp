// Listing, searching, loading, stepping and reverting presets, the edited
// mark and the undo step of each load.
#include "support/PresetTestSupport.h"
#include "support/TestProcessors.h"

#include <gtest/gtest.h>

#include <functional>

using testing_support::PresetTestProcessor;
using testing_support::ScopedPresetHome;

namespace
{
// "# Header" for a header row, the preset's name for a preset row.
juce::StringArray describe (const std::vector<orvek::PresetManager::ListRow>& rows)
{
    // Only the header flag and the text are compared, so rows that differ only in presetIndex look
    // the same; the tests check presetIndex on their own where it matters.
    juce::StringArray out;
    for (const auto& row : rows)
        out.add (row.isHeader ? "# " + row.text : row.text);
    return out;
}

// Counts change callbacks. The change broadcaster delivers its messages asynchronously, so a test
// calls dispatchPendingMessages before reading calls.
struct CountingListener : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    int calls = 0;
};
} // namespace

// The four factory entries, in list order Clean, Wide, Throw and Plain, give the sections Mix,
// Vocals and Factory in the order each category is first met. Plain's stored category is empty and
// shows as Factory. Header rows carry presetIndex -1, and preset rows carry their entry index, so
// row 6 maps back to entry 3.
TEST (PresetBrowsing, BrowseListsTheSectionsInFirstOccurrenceOrder)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    const auto rows = pm.buildList ("");
    EXPECT_EQ (describe (rows), (juce::StringArray { "# Mix", "Clean", "Wide", "# Vocals", "Throw", "# Factory", "Plain" }));
    EXPECT_EQ (rows[0].presetIndex, -1);
    EXPECT_EQ (rows[1].presetIndex, 0);
    EXPECT_EQ (rows[6].presetIndex, 3);
    EXPECT_EQ (orvek::PresetManager::displayCategory (pm.entries[3]), "Factory");
    EXPECT_EQ (orvek::PresetManager::displayCategory (pm.entries[2]), "Vocals");

    // Blanks only, tabs included, are browse mode too.
    EXPECT_EQ (describe (pm.buildList ("   ")), describe (rows));
    EXPECT_EQ (describe (pm.buildList (" \t ")), describe (rows));
}

// Mine is marked before Throw (entry 2), yet the Favourites section lists Throw first, so it
// follows list order and not the order of marking. Each favourite also stays in its own section,
// and the user preset gets a User section after the factory ones.
TEST (PresetBrowsing, FavouritesComeFirstInListOrderAndStayInTheirSection)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    ASSERT_TRUE (pm.saveUserPreset ("Mine", "my ping"));
    pm.setFavourite (p.indexOfEntry ("Mine"), true);
    pm.setFavourite (2, true);

    EXPECT_EQ (describe (pm.buildList ("")),
               (juce::StringArray { "# Favourites", "Throw", "Mine", "# Mix", "Clean", "Wide", "# Vocals", "Throw",
                                    "# Factory", "Plain", "# User", "Mine" }));

    // Search results: favourites first, each group in list order.
    const auto rows = pm.buildList ("ping");
    // Mine, the one favourite among the matches, leads, and Clean and Wide follow in list order.
    // The header counts the preset rows. Mine's row points at entry 4, just after the four factory
    // entries.
    EXPECT_EQ (describe (rows), (juce::StringArray { "# 3 presets", "Mine", "Clean", "Wide" }));
    EXPECT_EQ (rows[1].presetIndex, 4);
}

TEST (PresetBrowsing, SearchTable)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    struct Case
    {
        const char* query;
        juce::StringArray rows;
    };
    // Read together, the rows show the rules. Matching ignores letter case and looks at the name,
    // category and description. Every space-separated token must match: "ping" gives Clean and
    // Wide, but "ping bounce" gives only Wide. The header reads "No presets match", "1 preset" or
    // "N presets".
    const Case cases[] = {
        { "zzz", { "# No presets match" } },
        { "throw", { "# 1 preset", "Throw" } },
        { "THROW", { "# 1 preset", "Throw" } },
        { "mix", { "# 2 presets", "Clean", "Wide" } },
        // A word only the description holds.
        { "added", { "# 1 preset", "Plain" } },
        // The empty category is searched as it is stored, not as "Factory".
        { "fac", { "# No presets match" } },
        { "ping", { "# 2 presets", "Clean", "Wide" } },
        { "ping bounce", { "# 1 preset", "Wide" } },
        { "  long vocal  ", { "# 1 preset", "Throw" } },
        // Two blanks leave an empty token, which matches everything.
        { "long  vocal", { "# 1 preset", "Throw" } },
        { "vocal   ", { "# 1 preset", "Throw" } },
        // Tabs do not separate words.
        { "long\tvocal", { "# No presets match" } },
        // A quoted phrase stays one token, quotes included.
        { "\"ping bounce\"", { "# 1 preset", "Wide" } },
        { "\"ping\"", { "# No presets match" } },
        { "\"tidy ping\"", { "# No presets match" } },
        { "tidy\"", { "# No presets match" } },
        { "left right", { "# 1 preset", "Wide" } },
        { "\"left right\"", { "# No presets match" } },
        { "\"left\" \"right\"", { "# 1 preset", "Wide" } },
        { "Clean Mix tidy", { "# 1 preset", "Clean" } },
    };
    // Streaming the query into the expectation names the failing case in the output.
    for (const auto& c : cases)
        EXPECT_EQ (describe (pm.buildList (c.query)), c.rows) << c.query;

    // search returns the matching entry indices in list order, with no header rows. buildList
    // treats an empty or blank query as browse mode, but search returns nothing for it.
    EXPECT_EQ (pm.search ("ping"), (std::vector<int> { 0, 1 }));
    EXPECT_TRUE (pm.search ("").empty());
    EXPECT_TRUE (pm.search ("   ").empty());
}

TEST (PresetBrowsing, LoadKeepsMixAndTheEditedMarkFollowsChanges)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    // Before the load, Mix is 50 and feedback is 99. Clean (entry 0) then sets time to 100 and
    // feedback to 20, while Mix keeps its 50.
    p.setPlain ("mix", 50.0f);
    p.setPlain ("feedback", 99.0f);
    pm.load (0);
    EXPECT_NEAR (p.plain ("mix"), 50.0f, 1.0e-4f);
    EXPECT_NEAR (p.plain ("time"), 100.0f, 1.0e-3f);
    EXPECT_NEAR (p.plain ("feedback"), 20.0f, 1.0e-4f);
    EXPECT_EQ (pm.getCurrentPresetName(), "Clean");
    EXPECT_EQ (pm.currentIndex, 0);
    // The preset lists no Mix, so its reference is the default 30 %.
    EXPECT_TRUE (pm.isModified());

    // With Mix at 30, every value matches Clean's reference and the mark clears. Switching mode to
    // 1 and back shows that the mark compares current values, not a history of edits.
    p.setPlain ("mix", 30.0f);
    EXPECT_FALSE (pm.isModified());
    p.setPlain ("mode", 1.0f);
    EXPECT_TRUE (pm.isModified());
    p.setPlain ("mode", 0.0f);
    EXPECT_FALSE (pm.isModified());
    // Below the mark's tolerance.
    p.param ("feedback").setValueNotifyingHost (p.param ("feedback").getValue() + 0.0004f);
    EXPECT_FALSE (pm.isModified());

    // Parameters the preset does not list go back to their defaults; IDs it
    // lists that the processor lacks are passed over.
    p.setPlain ("time", 1800.0f);
    // Throw does not list time, so the 1800 set above returns to time's default of 250.
    pm.load (2);
    EXPECT_NEAR (p.plain ("time"), 250.0f, 1.0e-3f);
    EXPECT_EQ (p.plain ("sync"), 0.0f);
    EXPECT_FALSE (pm.isModified());

    // Both indices lie outside the four entries, so neither load changes anything and Throw stays
    // current.
    pm.load (-1);
    pm.load (4);
    EXPECT_EQ (pm.getCurrentPresetName(), "Throw");
}

TEST (PresetBrowsing, EditedMarkOfUserPresetsAndTheDefault)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    // "Default" with no default file: all defaults.
    EXPECT_FALSE (pm.isModified());
    // While no default file exists, the reference is all defaults, and 600 differs from time's
    // default.
    p.setPlain ("time", 600.0f);
    EXPECT_TRUE (pm.isModified());

    // Saving the default refetches the reference.
    ASSERT_TRUE (pm.saveAsDefault());
    EXPECT_FALSE (pm.isModified());
    // Clearing removes the file, so the reference falls back to all defaults and the 600 counts as
    // an edit again.
    ASSERT_TRUE (pm.clearDefault());
    EXPECT_TRUE (pm.isModified());

    // Saving makes Mine current, with the present values as its reference.
    ASSERT_TRUE (pm.saveUserPreset ("Mine", {}));
    EXPECT_FALSE (pm.isModified());
    p.setPlain ("feedback", 12.0f);
    EXPECT_TRUE (pm.isModified());

    // A name that names nothing readable never shows as edited.
    ASSERT_TRUE (home.presets().getChildFile ("Mine.orvekpreset").replaceWithText ("not xml"));
    // After the rescan, the current name still says Mine, but its file no longer parses. With
    // nothing to compare against, feedback 12 does not set the mark.
    pm.rescan();
    EXPECT_FALSE (pm.isModified());

    // Init's reference is all defaults, so Mix 31 against its default of 30 counts as edited.
    pm.loadInit();
    EXPECT_FALSE (pm.isModified());
    p.setPlain ("mix", 31.0f);
    EXPECT_TRUE (pm.isModified());
}

TEST (PresetBrowsing, OneUndoAfterEachLoadRestoresEveryParameter)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    // A user preset and a default that differ from the settings before each load.
    p.setPlain ("time", 40.0f);
    p.setPlain ("mode", 2.0f);
    p.setPlain ("mix", 80.0f);
    ASSERT_TRUE (pm.saveUserPreset ("Mine", {}));
    p.setPlain ("time", 900.0f);
    p.setPlain ("feedback", 5.0f);
    ASSERT_TRUE (pm.saveAsDefault());
    const int mine = p.indexOfEntry ("Mine");

    // Each case holds the action, the undo description it must leave, and the stored preset name
    // set first, which decides what revert and step start from.
    struct Case
    {
        const char* what;
        const char* step;
        std::function<void()> run;
        juce::String nameBefore;
    };
    const Case cases[] = {
        { "factory preset", "Load preset", [&] { pm.load (1); }, "Default" },
        { "user preset", "Load preset", [&] { pm.load (mine); }, "Default" },
        { "default", "Load default", [&] { pm.loadDefault(); }, "Init" },
        { "init", "Load init", [&] { pm.loadInit(); }, "Default" },
        { "revert to a preset", "Load preset", [&] { pm.revert(); }, "Throw" },
        { "revert to init", "Load init", [&] { pm.revert(); }, "Init" },
        { "revert to the default", "Load default", [&] { pm.revert(); }, "Default" },
        { "step", "Load preset", [&] { pm.step (1); }, "Default" },
    };

    for (const auto& c : cases)
    {
        // Writing the name into the state and rescanning sets the starting point. Under Throw,
        // revert reloads that preset; under Init, it gives all defaults; under Default, it applies
        // the saved default.
        p.apvts.state.setProperty (orvek::ids::presetName, c.nameBefore, nullptr);
        pm.rescan();
        p.setPlainWithGesture ("time", 1500.0f);
        p.setPlainWithGesture ("feedback", 66.0f);
        p.setPlainWithGesture ("mode", 1.0f);
        p.setPlainWithGesture ("sync", 0.0f);
        p.setPlainWithGesture ("mix", 45.0f);
        // The five gesture values differ from the preset, the user default and Init, so afterLoad
        // differs from before. Clearing the history leaves the load as the only undoable step.
        p.undoManager.clearUndoHistory();
        const auto before = p.plainValues();

        c.run();
        const auto afterLoad = p.plainValues();
        EXPECT_NE (afterLoad, before) << c.what;
        EXPECT_EQ (p.undoManager.getUndoDescription(), c.step) << c.what;

        // One undo must bring back all five values and leave nothing more to undo, which shows the
        // load went in as a single step.
        ASSERT_TRUE (p.undoManager.undo()) << c.what;
        for (const auto& [id, value] : before)
            EXPECT_NEAR (p.plain (id), value, 1.0e-3f) << c.what << " " << id;
        EXPECT_FALSE (p.undoManager.canUndo()) << c.what;

        // And redo brings the load back as one step, the kept Mix included.
        ASSERT_TRUE (p.undoManager.redo()) << c.what;
        for (const auto& [id, value] : afterLoad)
            EXPECT_NEAR (p.plain (id), value, 1.0e-3f) << c.what << " after redo: " << id;
    }
}

TEST (PresetBrowsing, ALoadAfterAGestureIsItsOwnStep)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    p.undoManager.clearUndoHistory();

    // Gesture, load, gesture: three undo steps. The first undo returns feedback to Clean's 20 and
    // leaves the load's description on top. The second restores time 700 from before the load. The
    // third returns time to its default of 250.
    p.setPlainWithGesture ("time", 700.0f);
    pm.load (0);
    p.setPlainWithGesture ("feedback", 90.0f);

    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_NEAR (p.plain ("feedback"), 20.0f, 1.0e-4f);
    EXPECT_EQ (p.undoManager.getUndoDescription(), "Load preset");
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_NEAR (p.plain ("time"), 700.0f, 1.0e-2f);
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_NEAR (p.plain ("time"), 250.0f, 1.0e-3f);
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST (PresetBrowsing, StepWrapsAtBothEnds)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    const int last = static_cast<int> (pm.entries.size()) - 1;

    struct Case
    {
        int from, direction, to;
    };
    // A from of -1 means no current entry, reached through loadDefault because load(-1) is
    // ignored. From there, +1 goes to the first entry, and both -1 and a zero direction go to the
    // last. From entry 0 a step back wraps to 3, and from 3 a step forward wraps to 0.
    const Case cases[] = {
        { -1, -1, 3 }, { -1, 1, 0 }, { -1, 0, 3 }, { 0, -1, 3 }, { 3, 1, 0 }, { 1, 1, 2 }, { 2, -1, 1 },
    };
    for (const auto& c : cases)
    {
        if (c.from < 0)
            pm.loadDefault();
        else
            pm.load (c.from);
        ASSERT_EQ (pm.currentIndex, c.from);

        pm.step (c.direction);
        EXPECT_EQ (pm.currentIndex, c.to) << c.from << " " << c.direction;
        // The current name follows the entry stepped to.
        EXPECT_EQ (pm.getCurrentPresetName(), pm.entries[static_cast<size_t> (c.to)].name);
    }
    // Confirms that the table's 3 is the last of the four entries.
    EXPECT_EQ (last, 3);
}

TEST (PresetBrowsing, StepFollowsUserPresetsAndAnEmptyListDoesNothing)
{
    ScopedPresetHome home;
    {
        PresetTestProcessor p;
        // Saving Zed makes it current at entry 4, the last. A step forward wraps to Clean, and a
        // step back from Clean wraps to Zed, so user entries are part of the ring.
        ASSERT_TRUE (p.presetManager.saveUserPreset ("Zed", {}));
        p.presetManager.step (1);
        EXPECT_EQ (p.presetManager.getCurrentPresetName(), "Clean");
        p.presetManager.step (-1);
        EXPECT_EQ (p.presetManager.getCurrentPresetName(), "Zed");
    }

    // A product without factory presets and no user files.
    testing_support::PassThroughProcessor bare;
    // With no entries at all, stepping either way leaves no current entry and the name Default.
    bare.presetManager.step (1);
    bare.presetManager.step (-1);
    EXPECT_EQ (bare.presetManager.currentIndex, -1);
    EXPECT_EQ (bare.presetManager.getCurrentPresetName(), "Default");
}

TEST (PresetBrowsing, RevertUnderDefaultWithoutADefaultFileGivesAllDefaults)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    p.setPlain ("time", 1000.0f);
    p.setPlain ("mix", 90.0f);
    p.setPlain ("sync", 0.0f);
    ASSERT_EQ (pm.getCurrentPresetName(), "Default");

    // Under Default with no default file, revert resets every parameter and keeps the name Default
    // with no current entry. The state still holds a presetName property.
    pm.revert();
    EXPECT_TRUE (p.allAtDefaults());
    EXPECT_EQ (pm.getCurrentPresetName(), "Default");
    EXPECT_EQ (pm.currentIndex, -1);
    EXPECT_TRUE (p.apvts.state.hasProperty (orvek::ids::presetName));
}

TEST (PresetBrowsing, RevertReloadsTheCurrentPresetOrInit)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    pm.load (1);
    p.setPlain ("time", 3.0f);
    p.setPlain ("mix", 70.0f);
    // Revert reloads Wide (entry 1), so the time of 3 goes back to Wide's 500.
    pm.revert();
    EXPECT_NEAR (p.plain ("time"), 500.0f, 1.0e-3f);
    // A revert is a load from the list: the Mix stays.
    EXPECT_NEAR (p.plain ("mix"), 70.0f, 1.0e-4f);

    pm.loadInit();
    EXPECT_EQ (pm.getCurrentPresetName(), "Init");
    EXPECT_EQ (pm.currentIndex, -1);
    EXPECT_TRUE (p.allAtDefaults());
    p.setPlain ("feedback", 1.0f);
    // Under Init, revert resets every parameter again and keeps the name Init.
    pm.revert();
    EXPECT_TRUE (p.allAtDefaults());
    EXPECT_EQ (pm.getCurrentPresetName(), "Init");
}

TEST (PresetBrowsing, LoadDefaultAppliesTheUserDefaultOverDefaults)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;

    // A default file that lists only one parameter.
    ASSERT_TRUE (home.root().createDirectory());
    ASSERT_TRUE (home.defaultFile().replaceWithText ("<SNAPSHOT><PARAM id=\"feedback\" value=\"12\"/>"
                                                     "<PARAM id=\"bypass\" value=\"1\"/></SNAPSHOT>"));
    // Time, Mix and the current preset all differ from the default before the call, so each
    // expectation below shows what loadDefault itself does.
    p.setPlain ("time", 1000.0f);
    p.setPlain ("mix", 90.0f);
    pm.load (0);

    pm.loadDefault();
    // Feedback comes from the file, time returns to its default of 250, and Mix returns to 30,
    // because a default load, unlike a preset load, does not keep Mix. The file's bypass entry
    // leaves the bypass parameter at 0.
    EXPECT_NEAR (p.plain ("feedback"), 12.0f, 1.0e-4f);
    EXPECT_NEAR (p.plain ("time"), 250.0f, 1.0e-3f);
    EXPECT_NEAR (p.plain ("mix"), 30.0f, 1.0e-3f);
    EXPECT_EQ (p.getBypassParameter()->getValue(), 0.0f);
    EXPECT_EQ (pm.getCurrentPresetName(), "Default");
    EXPECT_EQ (pm.currentIndex, -1);
    EXPECT_FALSE (pm.isModified());
}

TEST (PresetBrowsing, ChangesAreBroadcast)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    CountingListener listener;
    // Flushes the messages queued during construction before the listener is added, so only the
    // actions below are counted.
    pm.dispatchPendingMessages();
    pm.addChangeListener (&listener);

    const std::function<void()> actions[] = {
        [&] { pm.load (0); },
        [&] { pm.loadDefault(); },
        [&] { pm.loadInit(); },
        [&] { pm.rescan(); },
        [&] { pm.setFavourite (1, true); },
        [&] { pm.saveUserPreset ("Mine", {}); },
    };
    for (const auto& action : actions)
    {
        listener.calls = 0;
        action();
        pm.dispatchPendingMessages();
        // Each action, saving and rescanning included, sends exactly one change message.
        EXPECT_EQ (listener.calls, 1);
    }

    // Nothing to change, nothing sent.
    listener.calls = 0;
    pm.setFavourite (1, true);
    pm.dispatchPendingMessages();
    EXPECT_EQ (listener.calls, 0);
    pm.removeChangeListener (&listener);
}
