// The preset browser over the real preset manager: filtering, selection,
// keys, clicks, Revert and the actions.
#include "PresetUiFixture.h"

using namespace presetui;
using orvek::test::pumpPending;
using orvek::test::pumpUntil;

namespace
{
// Flattens the rows into strings and marks each header with "# " so that expectations can tell a
// header from a preset row with the same text; for example, the header "Mix" becomes "# Mix".
juce::StringArray describe (const orvek::PresetRows& rows)
{
    juce::StringArray out;
    for (const auto& row : rows)
        out.add (row.isHeader ? "# " + row.text : row.text);
    return out;
}

// The row component of a list row, to click it as the list would.
int rowOf (orvek::PresetBrowser& b, const juce::String& name)
{
    // Returns the first non-header row with that text, or -1 if there is none. Once a preset is
    // starred, its row under "Favourites" comes first, so that is the row found.
    const auto& rows = b.getRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (! rows[i].isHeader && rows[i].text == name)
            return static_cast<int> (i);
    return -1;
}

// A mouse event on the list at height 14, the middle of a 28 px row. The x chooses what is hit:
// width - 12 lands on the star and 40 lands on the name.
juce::MouseEvent rowClick (orvek::PresetBrowser& b, float x)
{
    return orvek::test::mouseEventAt (b.getList(), { x, 14.0f });
}
} // namespace

using PresetBrowserTest = BrowserFixture;

// An empty query lists every category under its header. Each typed key refilters, with a count
// header whose noun is singular for one match.
TEST_F (PresetBrowserTest, TypingFiltersAtEachKeystrokeAndBlanksListEverything)
{
    auto& b = openBrowser();
    const auto all = describe (b.getRows());
    EXPECT_TRUE (all.contains ("# Mix"));
    EXPECT_TRUE (all.contains ("# User"));

    // "w" matches Wide, Throw and Zeta Wash, so the match ignores case and looks anywhere in the
    // name.
    type (b.getSearchBox(), "w");
    EXPECT_EQ (describe (b.getRows()), (juce::StringArray { "# 3 presets", "Wide", "Throw", "Zeta Wash" }));
    type (b.getSearchBox(), "i");
    EXPECT_EQ (describe (b.getRows()), (juce::StringArray { "# 1 preset", "Wide" }));
    type (b.getSearchBox(), "q");
    EXPECT_EQ (describe (b.getRows()), (juce::StringArray { "# No presets match" }));

    // A query of only spaces counts as empty and brings back the full listing. The pump delivers
    // the text-change callback.
    b.getSearchBox().setText ("   ", true);
    pumpPending();
    EXPECT_EQ (describe (b.getRows()), all);
}

TEST_F (PresetBrowserTest, CategoriesShowOnlyWhileSearching)
{
    auto& b = openBrowser();
    // Paints the Clean row unselected, so only the browsing or searching state can change the
    // pixels.
    auto paintRow = [&] {
        juce::Image image (juce::Image::ARGB, 380, 28, true);
        juce::Graphics g (image);
        b.paintListBoxItem (rowOf (b, "Clean"), g, 380, 28, false);
        return image;
    };
    // The category's box ends 34 px from the right, left of the star.
    auto differences = [] (const juce::Image& a, const juce::Image& c) {
        // Counts the differing pixels in columns 250 to 345, the band where the category box is
        // drawn.
        int n = 0;
        for (int y = 0; y < 28; ++y)
            for (int x = 250; x < 346; ++x)
                n += a.getPixelAt (x, y) != c.getPixelAt (x, y) ? 1 : 0;
        return n;
    };
    ASSERT_GE (rowOf (b, "Clean"), 0);
    const auto browsing = paintRow();
    b.getSearchBox().setText ("   ", true);
    pumpPending();
    // Spaces alone do not count as searching, so no category is drawn and not one pixel differs.
    EXPECT_EQ (differences (browsing, paintRow()), 0);
    type (b.getSearchBox(), "clean");
    // Confirms that the filter selected Clean before the searched paint is compared.
    ASSERT_EQ (b.getSelectedPreset(), p.indexOfEntry ("Clean"));
    EXPECT_GT (differences (browsing, paintRow()), 20);
}

TEST_F (PresetBrowserTest, SelectionFallsBackToTheFirstListedPreset)
{
    // The loaded preset is what the browser selects when it opens.
    presets().load (p.indexOfEntry ("Clean"));
    auto& b = openBrowser();
    EXPECT_EQ (b.getSelectedPreset(), p.indexOfEntry ("Clean"));

    type (b.getSearchBox(), "wash");
    // Clean is filtered out, so the selection falls back to the first listed preset, Zeta Wash,
    // not to nothing.
    EXPECT_EQ (b.getSelectedPreset(), p.indexOfEntry ("Zeta Wash"));

    b.getSearchBox().setText ("nothing like it", true);
    pumpPending();
    // With no row listed, the selection is -1.
    EXPECT_EQ (b.getSelectedPreset(), -1);

    // Return with nothing selected only closes.
    const auto before = p.plainValues();
    // Return closes the browser through the posted close message, so the loop must run until the
    // browser is gone. The values and the current preset both stay as they were.
    b.getSearchBox().keyPressed (key (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return browser() == nullptr; }));
    EXPECT_EQ (p.plainValues(), before);
    EXPECT_EQ (presets().currentIndex, p.indexOfEntry ("Clean"));
}

TEST_F (PresetBrowserTest, ArrowAndPageKeysSkipHeadersAndClamp)
{
    presets().load (p.indexOfEntry ("Wide"));
    auto& b = openBrowser();
    auto& search = b.getSearchBox();
    // Indexes the entries with the selected preset, so it is only valid while something is
    // selected.
    auto name = [&] { return presets().entries[static_cast<size_t> (b.getSelectedPreset())].name; };

    // # Mix: Clean, Wide; # Vocals: Throw; # Factory: Plain; # User: My Echo, Zeta Wash.
    search.keyPressed (key (juce::KeyPress::downKey));
    // Starting from Wide, Down skips the "# Vocals" header and lands on Throw. The next Down skips
    // "# Factory" and lands on Plain.
    EXPECT_EQ (name(), "Throw");
    search.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (name(), "Plain");
    search.keyPressed (key (juce::KeyPress::upKey));
    search.keyPressed (key (juce::KeyPress::upKey));
    search.keyPressed (key (juce::KeyPress::upKey));
    // Three Ups from Plain go Throw, Wide, Clean. One more Up stays on Clean, the first preset
    // row.
    EXPECT_EQ (name(), "Clean");
    search.keyPressed (key (juce::KeyPress::upKey));
    EXPECT_EQ (name(), "Clean");
    // Page Down jumps to the last preset row, and Down there stays put. Page Up returns to the
    // first preset row.
    search.keyPressed (key (juce::KeyPress::pageDownKey));
    EXPECT_EQ (name(), "Zeta Wash");
    search.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (name(), "Zeta Wash");
    search.keyPressed (key (juce::KeyPress::pageUpKey));
    EXPECT_EQ (name(), "Clean");

    // Moving selects without loading; the keys never reach the text.
    EXPECT_EQ (presets().currentIndex, p.indexOfEntry ("Wide"));
    // The keys are consumed by the browser: none of them is typed into the search box.
    EXPECT_TRUE (search.getText().isEmpty());
}

TEST_F (PresetBrowserTest, WithFavouritesTheKeysVisitEveryRowInOrderAndTheListFollows)
{
    // Starring Throw lists it twice: once under "Favourites" and once in its own section.
    presets().setFavourite (p.indexOfEntry ("Throw"), true);
    presets().load (p.indexOfEntry ("Throw"));
    auto& b = openBrowser();
    // Short enough that the list scrolls: about four rows show.
    b.setBounds (210, 48, 400, 220);
    ASSERT_EQ (describe (b.getRows()), (juce::StringArray { "# Favourites", "Throw", "# Mix", "Clean", "Wide", "# Vocals", "Throw",
                                                            "# Factory", "Plain", "# User", "My Echo", "Zeta Wash" }));
    // The indices of the non-header rows in the listing checked just above, with Throw at both 1
    // and 6.
    const std::vector<int> presetRows { 1, 3, 4, 6, 8, 10, 11 };
    auto& search = b.getSearchBox();
    const auto shows = [&] (int row) {
        auto* view = b.getList().getViewport();
        const int top = view->getViewPositionY();
        // A row is shown only if its whole 28 px band lies in the visible area; for example, row
        // 11 spans 308 to 336.
        return row * 28 >= top && (row + 1) * 28 <= top + view->getViewHeight();
    };

    // The current preset's first row, under "Favourites".
    ASSERT_EQ (b.getSelectedRow(), 1);
    // Down from row 1 visits every preset row in order, including Throw's second copy at 6, and
    // scrolls each row into view.
    for (size_t i = 1; i < presetRows.size(); ++i)
    {
        search.keyPressed (key (juce::KeyPress::downKey));
        EXPECT_EQ (b.getSelectedRow(), presetRows[i]) << "down, step " << i;
        // Both copies of Throw map to the same preset index through the row's presetIndex.
        EXPECT_EQ (b.getSelectedPreset(), b.getRows()[(size_t) presetRows[i]].presetIndex);
        EXPECT_TRUE (shows (presetRows[i])) << "row " << presetRows[i];
    }
    search.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (b.getSelectedRow(), 11);
    // Because of i-- > 0, the loop starts at size() - 2 and walks the rows 10, 8, 6, 4, 3 and 1.
    for (size_t i = presetRows.size() - 1; i-- > 0;)
    {
        search.keyPressed (key (juce::KeyPress::upKey));
        EXPECT_EQ (b.getSelectedRow(), presetRows[i]) << "up, step " << i;
        EXPECT_TRUE (shows (presetRows[i])) << "row " << presetRows[i];
    }
    search.keyPressed (key (juce::KeyPress::upKey));
    EXPECT_EQ (b.getSelectedRow(), 1);

    // Throw's own row in its section: Up goes to Wide, not back to Favourites.
    search.keyPressed (key (juce::KeyPress::pageDownKey));
    EXPECT_EQ (b.getSelectedRow(), 11);
    for (int i = 0; i < 3; ++i)
        search.keyPressed (key (juce::KeyPress::upKey));
    ASSERT_EQ (b.getSelectedRow(), 6);
    search.keyPressed (key (juce::KeyPress::upKey));
    EXPECT_EQ (b.getSelectedRow(), 4);
    // Moving the selection never loads a preset.
    EXPECT_EQ (presets().currentIndex, p.indexOfEntry ("Throw"));
}

TEST_F (PresetBrowserTest, StarringAPresetInItsSectionKeepsTheSelectionOnThatRow)
{
    auto& b = openBrowser();
    // The star sits 12 px from the right edge of the visible row width, so the click avoids the
    // scrollbar.
    const int width = b.getList().getVisibleRowWidth();
    const int clicked = rowOf (b, "Plain");
    ASSERT_GE (clicked, 0);
    // Starring Plain puts a "Favourites" header and a Plain row at the top. These appear only
    // after the pump has delivered the change.
    b.listBoxItemClicked (clicked, rowClick (b, static_cast<float> (width - 12)));
    pumpPending();
    ASSERT_EQ (describe (b.getRows())[0], "# Favourites");
    ASSERT_EQ (b.getRows()[1].text, "Plain");

    // Still the row in its section, one further down now.
    EXPECT_EQ (b.getSelectedRow(), clicked + 2);
    EXPECT_EQ (b.getRows()[(size_t) b.getSelectedRow()].text, "Plain");
    // Down from Plain's section row skips the "# User" header and reaches My Echo.
    b.getSearchBox().keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (b.getRows()[(size_t) b.getSelectedRow()].text, "My Echo");

    // A click on its row under "Favourites" selects that row.
    b.listBoxItemClicked (1, rowClick (b, 40.0f));
    pumpPending();
    EXPECT_EQ (b.getSelectedRow(), 1);
    // Down from the Favourites row skips the "# Mix" header at row 2 and reaches Clean at row 3.
    b.getSearchBox().keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (b.getRows()[(size_t) b.getSelectedRow()].text, "Clean");
}

// A delete renumbers the user presets behind the selection: the highlight
// stays on the preset it was on, on the same kind of row, and Return loads it.
TEST_F (PresetBrowserTest, TheSelectionFollowsItsPresetAcrossADelete)
{
    // Returns "none" when no row is selected, so that failures print a readable value.
    const auto selectedText = [] (orvek::PresetBrowser& b) {
        return b.getSelectedRow() < 0 ? juce::String ("none") : b.getRows()[(size_t) b.getSelectedRow()].text;
    };
    const auto press = [] (orvek::PresetBrowser& b, int keyCode, int times = 1) {
        for (int i = 0; i < times; ++i)
            b.getSearchBox().keyPressed (key (keyCode));
    };
    // As the actions menu does: on the current preset, then the change message.
    const auto deleteCurrent = [&] (orvek::PresetBrowser& b) {
        // Deletes the current preset, and the pump delivers the change message that rebuilds the
        // rows.
        b.handleAction (orvek::deleteAction, presets().currentIndex);
        pumpPending();
    };
    // Return loads at once, but the browser closes only after a posted message, so the loop runs
    // until it is gone.
    const auto returnLoads = [&] (orvek::PresetBrowser& b, const juce::String& name) {
        press (b, juce::KeyPress::returnKey);
        EXPECT_EQ (presets().getCurrentPresetName(), name);
        ASSERT_TRUE (pumpUntil ([&] { return browser() == nullptr; }));
    };

    {
        SCOPED_TRACE ("its row in its section");
        presets().load (p.indexOfEntry ("My Echo"));
        auto& b = openBrowser();
        // My Echo is loaded, but the highlight moves on to Zeta Wash, so the deleted preset is not
        // the selected one.
        press (b, juce::KeyPress::downKey);
        ASSERT_EQ (selectedText (b), "Zeta Wash");
        deleteCurrent (b);
        ASSERT_EQ (p.indexOfEntry ("My Echo"), -1);
        // Deleting My Echo lowers Zeta Wash's index, yet the selection stays on Zeta Wash's row.
        EXPECT_EQ (selectedText (b), "Zeta Wash");
        EXPECT_EQ (b.getSelectedPreset(), p.indexOfEntry ("Zeta Wash"));
        EXPECT_FALSE (orvek::isFavouritesRow (b.getRows(), b.getSelectedRow()));
        returnLoads (b, "Zeta Wash");
    }
    // Adds two more user presets, so that a delete in the next scopes renumbers the entries behind
    // the selection.
    presets().saveUserPreset ("Alpha", {});
    presets().saveUserPreset ("Beta", {});
    {
        SCOPED_TRACE ("its row under Favourites");
        presets().setFavourite (p.indexOfEntry ("Beta"), true);
        presets().setFavourite (p.indexOfEntry ("Zeta Wash"), true);
        presets().load (p.indexOfEntry ("Alpha"));
        auto& b = openBrowser();
        // With Beta and Zeta Wash starred, the "Favourites" section comes first and Zeta Wash is
        // its second row.
        ASSERT_EQ (describe (b.getRows())[2], "Zeta Wash");
        // Page Up twice reaches the first preset row, and Down moves to Zeta Wash's Favourites row
        // at 2.
        press (b, juce::KeyPress::pageUpKey, 2);
        press (b, juce::KeyPress::downKey);
        ASSERT_EQ (b.getSelectedRow(), 2);
        deleteCurrent (b);
        ASSERT_EQ (p.indexOfEntry ("Alpha"), -1);
        // After Alpha is deleted, the highlight stays on the Favourites copy of Zeta Wash, not on
        // its section copy.
        EXPECT_EQ (b.getSelectedRow(), 2);
        EXPECT_EQ (selectedText (b), "Zeta Wash");
        EXPECT_EQ (b.getSelectedPreset(), p.indexOfEntry ("Zeta Wash"));
        EXPECT_TRUE (orvek::isFavouritesRow (b.getRows(), b.getSelectedRow()));
        returnLoads (b, "Zeta Wash");
    }
    {
        SCOPED_TRACE ("the selected preset itself");
        // Clears both stars, so the listing starts at "# Mix" again.
        presets().setFavourite (p.indexOfEntry ("Beta"), false);
        presets().setFavourite (p.indexOfEntry ("Zeta Wash"), false);
        presets().load (p.indexOfEntry ("Beta"));
        auto& b = openBrowser();
        ASSERT_EQ (selectedText (b), "Beta");
        deleteCurrent (b);
        ASSERT_EQ (p.indexOfEntry ("Beta"), -1);
        // The current preset is gone as well: the first preset row.
        EXPECT_EQ (b.getSelectedRow(), 1);
        EXPECT_EQ (selectedText (b), "Clean");
        returnLoads (b, "Clean");
    }
}

TEST_F (PresetBrowserTest, ReturnLoadsAndClosesEscapeCloses)
{
    auto& b = openBrowser();
    type (b.getSearchBox(), "throw");
    // Return loads Throw at once, before the browser is gone.
    b.getSearchBox().keyPressed (key (juce::KeyPress::returnKey));
    EXPECT_EQ (presets().currentIndex, p.indexOfEntry ("Throw"));
    // The browser asked to close; the header deletes it from a posted message.
    EXPECT_NE (browser(), nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return browser() == nullptr; }));

    auto& again = openBrowser();
    // Escape closes the browser without loading anything.
    again.getSearchBox().keyPressed (key (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return browser() == nullptr; }));
    EXPECT_EQ (presets().currentIndex, p.indexOfEntry ("Throw"));
}

TEST_F (PresetBrowserTest, StarTogglesTheFavouriteRowClickLoadsAndStaysOpen)
{
    auto& b = openBrowser();
    const int width = b.getList().getVisibleRowWidth();
    const int wide = p.indexOfEntry ("Wide");

    // A click on the star of Wide's section row makes Wide a favourite and selects it, but loads
    // nothing; currentIndex stays -1 after the fixture's loadInit.
    b.listBoxItemClicked (rowOf (b, "Wide"), rowClick (b, static_cast<float> (width - 12)));
    EXPECT_TRUE (presets().isFavourite (wide));
    EXPECT_EQ (presets().currentIndex, -1);
    EXPECT_EQ (b.getSelectedPreset(), wide);
    pumpPending();
    // The "Favourites" header appears only after the pump, so the rows are rebuilt from a posted
    // change.
    EXPECT_EQ (describe (b.getRows())[0], "# Favourites");

    // A click on the name loads the preset, and the browser stays open, unlike Return.
    b.listBoxItemClicked (rowOf (b, "Throw"), rowClick (b, 40.0f));
    EXPECT_EQ (presets().currentIndex, p.indexOfEntry ("Throw"));
    pumpPending();
    EXPECT_NE (browser(), nullptr);

    // A header row does nothing.
    b.listBoxItemClicked (0, rowClick (b, 40.0f));
    EXPECT_EQ (presets().currentIndex, p.indexOfEntry ("Throw"));
    EXPECT_EQ (b.getSelectedPreset(), p.indexOfEntry ("Throw"));

    // rowOf now finds Wide's row under "Favourites". A click on that star removes the star again.
    b.listBoxItemClicked (rowOf (b, "Wide"), rowClick (b, static_cast<float> (width - 12)));
    EXPECT_FALSE (presets().isFavourite (wide));
}

TEST_F (PresetBrowserTest, RevertIsEnabledOnlyWhileEdited)
{
    presets().load (p.indexOfEntry ("Clean"));
    auto& b = openBrowser();
    auto& revert = b.getRevertKey();
    // Right after a load, Revert is disabled and shows the normal cursor.
    EXPECT_FALSE (revert.enabled);
    EXPECT_EQ (revert.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));

    // A disabled key ignores clicks.
    p.setPlainWithGesture ("feedback", 80.0f);
    click (revert);
    EXPECT_FLOAT_EQ (p.plain ("feedback"), 80.0f);

    // refresh re-reads the edited state, which enables Revert and gives it the hand cursor.
    b.refresh();
    EXPECT_TRUE (revert.enabled);
    EXPECT_EQ (revert.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    click (revert);
    // Revert restores Clean's stored feedback of 20. Once the pump has run, the key is disabled
    // again.
    EXPECT_FLOAT_EQ (p.plain ("feedback"), 20.0f);
    pumpPending();
    EXPECT_FALSE (revert.enabled);
}

TEST_F (PresetBrowserTest, DefaultAndInitKeysLoad)
{
    presets().load (p.indexOfEntry ("Throw"));
    auto& b = openBrowser();
    // Init loads a preset named "Init" with every parameter at its default. The Default key loads
    // "Default".
    click (b.getInitKey());
    EXPECT_EQ (presets().getCurrentPresetName(), "Init");
    EXPECT_TRUE (p.allAtDefaults());
    click (b.getDefaultKey());
    EXPECT_EQ (presets().getCurrentPresetName(), "Default");
}

TEST_F (PresetBrowserTest, AClickElsewhereInTheWindowClosesItTheAnchorAndTheMenuDoNot)
{
    auto& b = openBrowser();
    juce::Component elsewhere;
    parent.addAndMakeVisible (elsewhere);
    elsewhere.setBounds (20, 560, 100, 20);

    // Presses on the browser's own search box or on the anchor it hangs from do not close it.
    b.mouseDown (mouseAtCentre (b.getSearchBox()));
    b.mouseDown (mouseAtCentre (anchor));
    pumpPending();
    EXPECT_NE (browser(), nullptr);

    // A press in another window is not this browser's business.
    juce::Component otherWindow;
    otherWindow.setSize (50, 50);
    // otherWindow has no parent, so a press on it is outside this window and is ignored.
    b.mouseDown (mouseAtCentre (otherWindow));
    pumpPending();
    EXPECT_NE (browser(), nullptr);

    // A press on another component in the same parent closes the browser through the posted close.
    b.mouseDown (mouseAtCentre (elsewhere));
    ASSERT_TRUE (pumpUntil ([&] { return browser() == nullptr; }));
}

TEST_F (PresetBrowserTest, ActionsActOnThePresetCurrentWhenTheMenuOpened)
{
    const int echo = p.indexOfEntry ("My Echo");
    presets().load (echo);
    auto& b = openBrowser();

    // The action runs on the index it is given and leaves no menu open.
    b.handleAction (orvek::toggleFavouriteAction, echo);
    EXPECT_TRUE (presets().isFavourite (echo));
    EXPECT_FALSE (b.isMenuOpen());

    // Delete moves the file to the temporary home's trash.
    const auto file = presets().entries[static_cast<size_t> (echo)].file;
    b.handleAction (orvek::deleteAction, echo);
    EXPECT_FALSE (file.exists());
    // The file ends up under the trash's "files" folder in the fixture's home.
    EXPECT_TRUE (home.trash().getChildFile ("files").getChildFile (file.getFileName()).existsAsFile());
    EXPECT_EQ (p.indexOfEntry ("My Echo"), -1);
    pumpPending();
    EXPECT_EQ (rowOf (b, "My Echo"), -1);

    // Marks the current preset as the default, after which the current name reads "Default". Reset
    // is given -1, since it needs no preset.
    b.handleAction (orvek::useAsDefaultAction, presets().currentIndex);
    EXPECT_TRUE (presets().hasDefaultPreset());
    EXPECT_EQ (presets().getCurrentPresetName(), "Default");
    b.handleAction (orvek::resetDefaultAction, -1);
    EXPECT_FALSE (presets().hasDefaultPreset());

    // A dismissed menu does nothing.
    b.handleAction (0, -1);
    EXPECT_NE (browser(), nullptr);
}

TEST_F (PresetBrowserTest, PaintsItsPanelRowsAndKeys)
{
    presets().setFavourite (0, true);
    auto& b = openBrowser();
    // The image matches the browser's 400 x 430 bounds. The centre is almost opaque while the
    // top-left pixel stays mostly transparent.
    juce::Image image (juce::Image::ARGB, 400, 430, true);
    juce::Graphics g (image);
    b.paintEntireComponent (g, true);
    EXPECT_GT (image.getPixelAt (200, 200).getAlpha(), 200);
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 40);
}

TEST_F (PresetBrowserTest, SaveKeyAndRenameAskToCloseFirstThenHandOver)
{
    const int echo = p.indexOfEntry ("My Echo");
    presets().load (echo);
    auto& b = openBrowser();
    bool closedBeforeSave = false;
    // Records whether the close was already requested once when onSave ran, which proves the close
    // comes before the save hand-off.
    b.onSave = [&] { closedBeforeSave = closeRequests == 1; };
    click (b.getSaveKey());
    EXPECT_TRUE (closedBeforeSave);

    // Rename also asks to close first, which is the second close request, and then hands the
    // preset index to onRename.
    b.handleAction (orvek::renameAction, echo);
    EXPECT_EQ (closeRequests, 2);
    EXPECT_EQ (renameRequests, std::vector<int> { echo });
    ASSERT_TRUE (pumpUntil ([&] { return browser() == nullptr; }));
}

TEST_F (PresetBrowserTest, DoesNotTakeTheKeyboardFocusAndListensUntilDeleted)
{
    auto& b = openBrowser();
    // Neither the browser nor its list takes the keyboard focus. Key input reaches the browser
    // only through the search box's keyPressed.
    EXPECT_FALSE (b.getWantsKeyboardFocus());
    EXPECT_FALSE (b.getMouseClickGrabsKeyboardFocus());
    EXPECT_FALSE (b.getList().getWantsKeyboardFocus());
    EXPECT_EQ (b.getTitle(), "Preset browser");
    EXPECT_EQ (b.getProperties()["orvekHelp"].toString(), "Presets: type to filter, Up/Down + Enter, click loads, star = favourite");

    // Broadcasts after the browser is gone reach nobody.
    owned.reset();
    // A load after the browser is deleted sends a change that the pump delivers. The test passes
    // only if nothing still listens.
    presets().load (0);
    pumpPending();
}
