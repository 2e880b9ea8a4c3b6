// The browser's placement, layout, selection fallbacks, key moves and the
// contents of its actions menu, over the real preset manager.
#include "framework/ui/PresetBrowserRules.h"
#include "support/PresetTestSupport.h"

#include <gtest/gtest.h>

using orvek::PresetRows;
using testing_support::PresetTestProcessor;
using testing_support::ScopedPresetHome;

namespace
{
// The header's preset group at 820 px: Previous at 245, Save ending at 575.
const juce::Rectangle<int> groupAt820 { 245, 8, 330, 34 };

// A negative entry becomes a header row with the text "Header"; any other becomes a row with the
// text "Preset" holding that number.
PresetRows makeRows (std::initializer_list<int> presets)
{
    // -1 stands for a header row.
    PresetRows rows;
    for (const int p : presets)
        rows.push_back ({ p < 0, p < 0 ? "Header" : "Preset", p });
    return rows;
}

juce::StringArray texts (const std::vector<orvek::PresetAction>& actions)
{
    juce::StringArray out;
    for (const auto& a : actions)
        out.add (a.id == 0 ? juce::String ("---") : juce::String (a.id) + " " + a.text);
    return out;
}
} // namespace

// The browser is 400 wide, centred under the group and starting 4 px above the bar's bottom: the
// group's centre 245 + 165 = 410 gives x 210, and the bar's bottom at 52 gives y 48. A parent too
// narrow for 400 gets its width less 16 from x 8, and a group near the right edge leaves the
// browser ending 8 px inside: 820 - 8 - 400 = 412.
TEST (PresetBrowserRules, PlacementTable)
{
    struct Case
    {
        int parentWidth, parentHeight;
        juce::Rectangle<int> bar, group;
        juce::Rectangle<int> expected;
    };
    // Height stays between 220 and 430, even where 220 is more than the parent has; a 400-high
    // parent gives 304.
    const Case cases[] = {
        // The product's canvas: centred under the group, overlapping the bar by 4 px.
        { 820, 620, { 0, 0, 820, 52 }, groupAt820, { 210, 48, 400, 430 } },
        // A narrow parent: the parent width less 16, 8 px from the left.
        { 400, 620, { 0, 0, 400, 52 }, { 35, 8, 330, 34 }, { 8, 48, 384, 430 } },
        { 300, 620, { 0, 0, 300, 52 }, { -15, 8, 330, 34 }, { 8, 48, 284, 430 } },
        // A short parent keeps 220 px of height; a tall one stops at 430.
        { 820, 200, { 0, 0, 820, 52 }, groupAt820, { 210, 48, 400, 220 } },
        { 820, 400, { 0, 0, 820, 52 }, groupAt820, { 210, 48, 400, 304 } },
        { 820, 2000, { 0, 0, 820, 52 }, groupAt820, { 210, 48, 400, 430 } },
        // A group near the right edge is held 8 px inside it.
        { 820, 620, { 0, 0, 820, 52 }, { 700, 8, 110, 34 }, { 412, 48, 400, 430 } },
        // A bar placed lower in its parent moves the browser with it.
        { 820, 620, { 0, 10, 820, 52 }, groupAt820, { 210, 58, 400, 430 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (orvek::presetBrowserBounds (c.parentWidth, c.parentHeight, c.bar, c.group), c.expected)
            << c.parentWidth << " x " << c.parentHeight;
}

TEST (PresetBrowserRules, LayoutAt400By430)
{
    const auto layout = orvek::presetBrowserLayout ({ 0, 0, 400, 430 });
    EXPECT_EQ (layout.search, juce::Rectangle<int> (10, 10, 380, 32));
    // The list runs from y 50 to 384, and the keys sit 8 below it, 28 high, ending 10 px above the
    // bottom.
    EXPECT_EQ (layout.list, juce::Rectangle<int> (10, 50, 380, 334));
    // (380 - 24) / 5 = 71 each, 6 apart.
    const int xs[] = { 10, 87, 164, 241, 318 };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (layout.keys[i], juce::Rectangle<int> (xs[i], 392, 71, 28)) << i;
}

TEST (PresetBrowserRules, NarrowPanelSqueezesTheLastKeys)
{
    const auto layout = orvek::presetBrowserLayout ({ 0, 0, 60, 100 });
    // Inner width 40: keys (40 - 24) / 5 = 3 wide; nothing goes negative.
    for (const auto& key : layout.keys)
    {
        EXPECT_GE (key.getWidth(), 0);
        // 50 is the panel's 60 less the 10 px inset.
        EXPECT_LE (key.getRight(), 50);
    }
    EXPECT_GE (layout.list.getHeight(), 0);
}

TEST (PresetBrowserRules, SelectionFallbacks)
{
    struct Case
    {
        const char* what;
        PresetRows rows;
        int selected, current, expected;
    };
    const Case cases[] = {
        { "a listed selection stays", makeRows ({ -1, 0, 1, 2 }), 2, 1, 2 },
        { "else the current preset", makeRows ({ -1, 0, 1, 2 }), 7, 1, 1 },
        { "else the first listed preset", makeRows ({ -1, 4, 5 }), 7, 1, 4 },
        { "nothing selected: the current preset", makeRows ({ -1, 0, 1 }), -1, 1, 1 },
        { "no current preset: the first", makeRows ({ -1, 3, -1, 0 }), -1, -1, 3 },
        { "no match: none", makeRows ({ -1 }), 2, 1, -1 },
        { "empty: none", makeRows ({}), 2, 1, -1 },
    };
    // The order tried is: the selection if it is listed, then the current preset, then the first
    // preset row, and -1 when no preset row exists. The first preset row wins over a lower number
    // later in the list, so rows -1, 3, -1, 0 give 3.
    for (const auto& c : cases)
        EXPECT_EQ (orvek::pickSelectedPreset (c.rows, c.selected, c.current), c.expected) << c.what;
}

TEST (PresetBrowserRules, KeyMovesSkipHeadersAndClamp)
{
    // Rows: 0 header, 1 p10, 2 p11, 3 header, 4 p12, 5 header, 6..15 p20..p29.
    const auto rows = makeRows ({ -1, 10, 11, -1, 12, -1, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29 });
    struct Case
    {
        int selectedRow, delta, expectedRow;
    };
    // Moves count preset rows only and clamp at both ends. Preset rows are 1, 2, 4 and 6 to 15,
    // thirteen in all: from row 1, the first, +8 reaches the ninth, row 11, while from row 10, the
    // eighth, +8 would pass the end and stops on row 15.
    const Case cases[] = {
        { 1, +1, 2 },  { 2, +1, 4 },   { 4, +1, 6 },  { 2, -1, 1 },  { 4, -1, 2 },
        { 1, -1, 1 },  { 15, +1, 15 }, { 1, +8, 11 }, { 4, +8, 13 }, { 10, +8, 15 },
        { 10, -8, 1 }, { 15, -8, 7 },  { 1, -8, 1 },
        // No row selected (or a header): from the first preset row.
        { -1, +1, 2 }, { 0, +1, 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (orvek::rowAfterMove (rows, c.selectedRow, c.delta), c.expectedRow)
            << "from row " << c.selectedRow << " by " << c.delta;

    // With no preset row at all, any move gives -1.
    EXPECT_EQ (orvek::rowAfterMove (makeRows ({ -1 }), -1, 1), -1);
    EXPECT_EQ (orvek::rowAfterMove (makeRows ({}), -1, -1), -1);
}

// A one-row step from any preset row must reach the neighbouring preset row in list order, so a
// favourite's two copies are separate stops and neither is skipped.
TEST (PresetBrowserRules, KeyMovesReachEveryRowOfAListWithFavourites)
{
    // A favourite is listed twice: under "Favourites" and in its section.
    struct List
    {
        const char* what;
        PresetRows rows;
    };
    const List lists[] = {
        { "one favourite", makeRows ({ -1, 2, -1, 0, 1, 2, 3 }) },
        { "two favourites", makeRows ({ -1, 1, 3, -1, 0, 1, -1, 2, 3 }) },
    };
    for (const auto& list : lists)
    {
        std::vector<int> presetRows;
        for (int row = 0; row < (int) list.rows.size(); ++row)
            if (! list.rows[(size_t) row].isHeader)
                presetRows.push_back (row);

        for (size_t i = 0; i < presetRows.size(); ++i)
        {
            const int row = presetRows[i];
            // At the ends the expected neighbour is the row itself, matching the clamp.
            const int below = presetRows[std::min (i + 1, presetRows.size() - 1)];
            const int above = presetRows[i == 0 ? 0 : i - 1];
            EXPECT_EQ (orvek::rowAfterMove (list.rows, row, +1), below) << list.what << ", down from row " << row;
            EXPECT_EQ (orvek::rowAfterMove (list.rows, row, -1), above) << list.what << ", up from row " << row;
        }
    }

    const auto rows = makeRows ({ -1, 2, -1, 0, 1, 2, 3 });
    // rowOfPreset gives the first row listing the preset, here the Favourites copy; only that
    // copy, row 1, counts as a Favourites row, not its section row 5, another preset's row or a
    // header.
    EXPECT_EQ (orvek::rowOfPreset (rows, 2), 1);
    EXPECT_EQ (orvek::rowOfPreset (rows, 9), -1);
    EXPECT_TRUE (orvek::isFavouritesRow (rows, 1));
    EXPECT_FALSE (orvek::isFavouritesRow (rows, 5));
    EXPECT_FALSE (orvek::isFavouritesRow (rows, 3));
    EXPECT_FALSE (orvek::isFavouritesRow (rows, 0));
}

// pickSelectedRow keeps the same copy of the selected preset across a rebuild where it can: a
// section row stays a section row and a Favourites row stays a Favourites row. When that copy is
// gone it falls back to the preset's first row, then to the current preset, then to the first
// preset row, and gives -1 when nothing is listed.
TEST (PresetBrowserRules, TheSelectedRowOutlivesARebuild)
{
    const auto plain = makeRows ({ -1, 0, 1, 2, 3 });
    const auto starred = makeRows ({ -1, 2, -1, 0, 1, 2, 3 });
    const auto searched = makeRows ({ -1, 2, 3 });
    const auto noMatch = makeRows ({ -1 });
    const auto renumbered = makeRows ({ -1, 1, -1, 0, 1, 2 });
    const PresetRows none;
    struct Case
    {
        const char* what;
        const PresetRows& before;
        int selectedRow;
        const PresetRows& after;
        int selectedPreset, current, expectedRow;
    };
    // In the renumbered list preset 1 sits at row 1, under the first header, and at row 4, in its
    // section, so the old section row 5 of preset 2 maps to row 4.
    const Case cases[] = {
        { "starring a preset in its section keeps that row", plain, 3, starred, 2, -1, 5 },
        { "its section row stays its section row", starred, 5, starred, 2, -1, 5 },
        { "its Favourites row stays its Favourites row", starred, 1, starred, 2, -1, 1 },
        { "an unstarred Favourites row gives the preset's first row", starred, 1, plain, 2, -1, 3 },
        { "a search lists the preset once", starred, 1, searched, 2, -1, 1 },
        { "after a search, its section row", searched, 1, starred, 2, -1, 5 },
        { "a preset no longer listed: the current preset", plain, 1, searched, 0, 3, 2 },
        { "nothing selected yet: the current preset's first row", none, -1, starred, 2, 2, 1 },
        { "nothing listed", plain, 1, noMatch, 0, 0, -1 },
        // A rescan renumbered the presets: 2 is now 1, the old 1 is gone.
        { "renumbered, its Favourites row", starred, 1, renumbered, 1, -1, 1 },
        { "renumbered, its section row", starred, 5, renumbered, 1, -1, 4 },
        { "renumbered away: the current preset", starred, 4, renumbered, -1, 2, 5 },
        { "renumbered away, no current preset: the first", starred, 4, renumbered, -1, -1, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (orvek::pickSelectedRow (c.before, c.selectedRow, c.after, c.selectedPreset, c.current), c.expectedRow)
            << c.what;
}

// Presets are matched across a rescan through identityOf and presetIndexOf rather than by
// position: with Alpha gone, Beta moves from 3 to 2 and Zeta from 4 to 3, while Alpha, -1 and an
// index past the end give -1.
TEST (PresetBrowserRules, APresetIsFoundAgainAfterARescan)
{
    using Entry = orvek::PresetManager::Entry;
    const auto folder = juce::File ("/presets");
    const auto user = [&] (const char* name) {
        return Entry { name, "User", false, -1, folder.getChildFile (juce::String (name) + ".orvekpreset"), {} };
    };
    const std::vector<Entry> before { { "Clean", "Mix", true, 0, {}, {} }, { "Wide", "Mix", true, 1, {}, {} },
                                      user ("Alpha"), user ("Beta"), user ("Zeta") };
    const std::vector<Entry> after { before[0], before[1], before[3], before[4] };

    struct Case
    {
        int before, after;
    };
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 2, -1 }, { 3, 2 }, { 4, 3 }, { -1, -1 }, { 5, -1 } };
    for (const auto& c : cases)
        EXPECT_EQ (orvek::presetIndexOf (after, orvek::identityOf (before, c.before)), c.after) << "preset " << c.before;

    // A factory number that a list without it no longer holds.
    EXPECT_EQ (orvek::presetIndexOf ({ user ("Alpha") }, orvek::identityOf (before, 0)), -1);
}

// The cases run in order on one preset manager, so each state carries into the next: the default
// file saved in the fifth case is why the last case, with the same arrange as the third, also
// shows action 5. Items 1 to 3 concern the current preset, rename and delete appear only for the
// user preset, and the separator comes only after those items.
TEST (PresetBrowserRules, ActionsMenuTable)
{
    ScopedPresetHome home;
    PresetTestProcessor p;
    auto& pm = p.presetManager;
    // A user preset is saved first so that the user cases have one to load.
    ASSERT_TRUE (pm.saveUserPreset ("My Echo", {}));
    const int user = p.indexOfEntry ("My Echo");
    ASSERT_GE (user, 0);

    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        juce::StringArray expected;
    };
    const Case cases[] = {
        { "factory preset",
          [&] { pm.load (0); },
          { "1 Add \"Clean\" to favourites", "---", "4 Use current settings as Default", "6 Show presets folder" } },
        { "favourite factory preset",
          [&] { pm.load (0); pm.setFavourite (0, true); },
          { "1 Remove \"Clean\" from favourites", "---", "4 Use current settings as Default",
            "6 Show presets folder" } },
        { "user preset",
          [&] { pm.load (p.indexOfEntry ("My Echo")); },
          { "1 Add \"My Echo\" to favourites", "2 Rename \"My Echo\"...", "3 Delete \"My Echo\" (to Recycle Bin)", "---",
            "4 Use current settings as Default", "6 Show presets folder" } },
        { "no current preset (after Init)",
          [&] { pm.loadInit(); },
          { "4 Use current settings as Default", "6 Show presets folder" } },
        { "no current preset, with a default file",
          [&] { pm.saveAsDefault(); pm.loadDefault(); },
          { "4 Use current settings as Default", "5 Reset Default to Init", "6 Show presets folder" } },
        { "user preset, with a default file",
          [&] { pm.load (p.indexOfEntry ("My Echo")); },
          { "1 Add \"My Echo\" to favourites", "2 Rename \"My Echo\"...", "3 Delete \"My Echo\" (to Recycle Bin)", "---",
            "4 Use current settings as Default", "5 Reset Default to Init", "6 Show presets folder" } },
    };
    for (const auto& c : cases)
    {
        c.arrange();
        EXPECT_EQ (texts (orvek::presetActionsFor (pm)), c.expected) << c.what;
    }
}
