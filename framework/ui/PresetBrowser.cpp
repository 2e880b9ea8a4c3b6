/*
 * Builds and drives the preset browser overlay: a search box whose keys steer the selection, a
 * list of header and preset rows for which the browser is its own model, and five text keys along
 * the bottom. Typing refreshes the rows through the preset manager's buildList, and so does every
 * change message from the manager, so the selection is held by the preset's identity rather than
 * by a row or an index. Clicks load or star presets, the More key opens an asynchronous actions
 * menu, and a global mouse listener asks the owner to close on presses elsewhere in the same
 * window. The browser closes only by calling onClose, so callbacks that run after closing copy
 * what they need first.
 */
#include "PresetBrowser.h"

#include "FolderOpener.h"
#include "Fonts.h"
#include "HelpText.h"
#include "Theme.h"

namespace orvek
{
namespace
{
const juce::String browserHelp { "Presets: type to filter, Up/Down + Enter, click loads, star = favourite" };
// With 28 px rows, a Page Up or Down moves pageStep rows, about 224 px; starColumn is the strip at
// each row's right that toggles the favourite instead of loading.
constexpr int rowHeight = 28;
constexpr int starColumn = 30;
constexpr int pageStep = 8;
} // namespace

// Navigation keys are taken before the text editor sees them, so Return, Escape, arrows and page
// keys never edit the text; every other key reaches the editor and may fire onTextChange.
bool PresetBrowser::SearchBox::keyPressed (const juce::KeyPress& key)
{
    // Both helpers return true even when no callback is set, so these keys are always consumed and
    // never move the caret or insert a line.
    auto call = [] (const std::function<void()>& f) {
        if (f)
            f();
        return true;
    };
    auto move = [this] (int delta) {
        if (onMove)
            onMove (delta);
        return true;
    };

    if (key == juce::KeyPress::returnKey)
        return call (onReturn);
    if (key == juce::KeyPress::escapeKey)
        return call (onEscape);
    if (key == juce::KeyPress::pageUpKey)
        return move (-pageStep);
    if (key == juce::KeyPress::pageDownKey)
        return move (pageStep);
    if (key == juce::KeyPress::upKey)
        return move (-1);
    if (key == juce::KeyPress::downKey)
        return move (1);
    return juce::TextEditor::keyPressed (key);
}

// Hover only flips the flag and repaints; paint shows it only while the key is enabled.
void PresetBrowser::Key::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void PresetBrowser::Key::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

// The click fires only if the release lands inside the key, so a press dragged off is cancelled; a
// disabled key ignores clicks.
void PresetBrowser::Key::mouseUp (const juce::MouseEvent& e)
{
    if (enabled && onClick && getLocalBounds().contains (e.getPosition()))
        onClick();
}

PresetBrowser::PresetBrowser (OrvekProcessor& p, juce::Component& anchorComponent)
    : processor (p), anchor (anchorComponent)
{
    searchBox = std::make_unique<SearchBox>();
    searchBox->setMultiLine (false);
    searchBox->setReturnKeyStartsNewLine (false);
    searchBox->setTextToShowWhenEmpty ("Search presets...", Theme::current().colour (13));
    searchBox->setFont (Theme::current().skin == Skin::onyx ? standardFont (14.0f, 0) : primaryFont (15.68f, 0));
    searchBox->setTitle ("Search presets");

    // Neither the browser nor its list takes keyboard focus, so typing stays in the search box
    // while rows are used with the mouse.
    setOpaque (false);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setTitle ("Preset browser");
    setHelp (*this, browserHelp);

    addAndMakeVisible (*searchBox);
    searchBox->onTextChange = [this] { refresh(); };
    searchBox->onMove = [this] (int delta) { moveSelection (delta); };
    // Return loads the selected preset if there is one, then asks to close; with no selection it
    // only closes.
    searchBox->onReturn = [this] {
        if (selectedPreset >= 0)
            presets().load (selectedPreset);
        if (onClose)
            onClose();
    };
    searchBox->onEscape = [this] {
        if (onClose)
            onClose();
    };

    list.setModel (this);
    list.setRowHeight (rowHeight);
    list.setOutlineThickness (0);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setWantsKeyboardFocus (false);
    list.setMouseClickGrabsKeyboardFocus (false);
    list.getViewport()->setScrollBarThickness (8);
    addAndMakeVisible (list);
    // Listening with children on means mouseMove and mouseExit also arrive from the list's row
    // components; the handlers below filter events by component.
    list.addMouseListener (this, true);

    defaultKey = makeKey ("Default", "Default: your starting point (Init until you set one)");
    defaultKey->onClick = [this] { presets().loadDefault(); };
    initKey = makeKey ("Init", "Init: every parameter at its factory value");
    initKey->onClick = [this] { presets().loadInit(); };
    revertKey = makeKey ("Revert", "Revert: discard edits and reload the loaded preset");
    revertKey->onClick = [this] { presets().revert(); };
    saveKey = makeKey ("Save...", "Save: store the current settings as a user preset");
    saveKey->onClick = [this] {
        // Closing may delete the browser later; the copy outlives that.
        auto save = onSave;
        if (onClose)
            onClose();
        if (save)
            save();
    };
    moreKey = makeKey ("More...", "More: favourite, rename, delete, default, presets folder");
    moreKey->onClick = [this] { showActionsMenu(); };

    // The rescan runs before the listener is added, and the selection starts on the manager's
    // current preset, noted by identity, before the first refresh builds the rows.
    presets().rescan();
    presets().addChangeListener (this);
    juce::Desktop::getInstance().addGlobalMouseListener (this);
    selectedPreset = presets().currentIndex;
    selectedIdentity = identityOf (presets().entries, selectedPreset);
    refresh();
}

// Unregistering from the desktop and the manager comes first, so no mouse or change callback
// reaches the browser while it is torn down, and the list drops its model before the keys go.
PresetBrowser::~PresetBrowser()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
    presets().removeChangeListener (this);
    list.setModel (nullptr);
    moreKey.reset();
    saveKey.reset();
    revertKey.reset();
    initKey.reset();
    defaultKey.reset();
}

std::unique_ptr<PresetBrowser::Key> PresetBrowser::makeKey (const juce::String& label, const juce::String& help)
{
    auto key = std::make_unique<Key>();
    key->label = label;
    key->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setHelp (*key, help);
    key->setTitle (label);
    addAndMakeVisible (*key);
    return key;
}

// The identity is looked up again because the entries may have been renumbered; pickSelectedRow
// chooses the row from the old and new rows, and selectRow reads it against newRows before they
// replace rows.
void PresetBrowser::refresh()
{
    auto& pm = presets();
    auto newRows = pm.buildList (searchBox->getText());
    selectedPreset = presetIndexOf (pm.entries, selectedIdentity);
    selectRow (pickSelectedRow (rows, selectedRow, newRows, selectedPreset, pm.currentIndex), newRows);
    rows = std::move (newRows);

    // Row contents may have shifted under the pointer, so hover is cleared until the next mouse
    // move.
    hoveredPreset = -1;
    list.updateContent();
    list.repaint();
    showSelectedRow();
    setRevertEnabled (pm.isModified());
}

void PresetBrowser::showSelectedRow()
{
    // Before the list has a size there is nothing to scroll: a list without
    // height would scroll its row to the very top.
    if (list.getHeight() <= 0)
        return;
    if (selectedRow >= 0)
        list.scrollToEnsureRowIsOnscreen (selectedRow);
}

// Keeps the row, the preset index it shows (-1 when row is -1) and that preset's identity in step;
// row must index inRows.
void PresetBrowser::selectRow (int row, const PresetRows& inRows)
{
    selectedRow = row;
    selectedPreset = row >= 0 ? inRows[static_cast<size_t> (row)].presetIndex : -1;
    selectedIdentity = identityOf (presets().entries, selectedPreset);
}

// Returns early when nothing changes, so repeated refreshes do not repaint the key.
void PresetBrowser::setRevertEnabled (bool enabled)
{
    if (revertKey->enabled == enabled)
        return;
    revertKey->enabled = enabled;
    revertKey->setMouseCursor (enabled ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    revertKey->repaint();
}

void PresetBrowser::moveSelection (int delta)
{
    // A negative result means there is nowhere to move, and the selection stays; moving only
    // selects, loading waits for Return.
    const int row = rowAfterMove (rows, selectedRow, delta);
    if (row < 0)
        return;
    selectRow (row, rows);
    hoveredPreset = -1;
    showSelectedRow();
    list.repaint();
}

// Any change the preset manager broadcasts rebuilds the rows, so loads, stars and deletes show
// without the browser tracking them itself.
void PresetBrowser::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
}

int PresetBrowser::getNumRows()
{
    return static_cast<int> (rows.size());
}

void PresetBrowser::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (row < 0 || row >= getNumRows() || rows[static_cast<size_t> (row)].isHeader)
        return;

    const int preset = rows[static_cast<size_t> (row)].presetIndex;
    // The width comes from the clicked row component when there is one; with a 300 px row, x 269
    // loads the preset and x 270 toggles its star, and the row is selected either way.
    const int rowWidth = e.eventComponent != nullptr ? e.eventComponent->getWidth() : list.getVisibleRowWidth();
    selectRow (row, rows);
    if (e.x < rowWidth - starColumn)
        presets().load (preset);
    else
        presets().setFavourite (preset, ! presets().isFavourite (preset));
    list.repaint();
}

juce::MouseCursor PresetBrowser::getMouseCursorForRow (int row)
{
    if (row < 0 || row >= getNumRows() || rows[static_cast<size_t> (row)].isHeader)
        return juce::MouseCursor::NormalCursor;
    return juce::MouseCursor::PointingHandCursor;
}

void PresetBrowser::mouseMove (const juce::MouseEvent& e)
{
    // Events from components other than the list and its children are dropped, since this browser
    // also receives its own and global mouse events.
    if (e.eventComponent != &list && ! list.isParentOf (e.eventComponent))
        return;

    const auto position = e.getEventRelativeTo (&list).getPosition();
    // Hover holds a preset index, not a row, so every row showing that preset is drawn hovered; a
    // repaint happens only when it changes.
    int hovered = -1;
    if (list.getLocalBounds().contains (position))
    {
        const int row = list.getRowContainingPosition (position.x, position.y);
        if (row >= 0 && row < getNumRows() && ! rows[static_cast<size_t> (row)].isHeader)
            hovered = rows[static_cast<size_t> (row)].presetIndex;
    }
    if (hovered != hoveredPreset)
    {
        hoveredPreset = hovered;
        list.repaint();
    }
}

void PresetBrowser::mouseExit (const juce::MouseEvent& e)
{
    if (e.eventComponent != &list && ! list.isParentOf (e.eventComponent))
        return;
    if (hoveredPreset >= 0)
    {
        hoveredPreset = -1;
        list.repaint();
    }
}

// This arrives for presses anywhere through the global listener; while the actions menu is open
// nothing happens, so picking an item cannot close the browser underneath it.
void PresetBrowser::mouseDown (const juce::MouseEvent& e)
{
    if (menuOpen)
        return;

    auto* pressed = e.originalComponent;
    // Presses inside the browser or on the anchor are left alone, so the anchor handles its own
    // press.
    if (pressed == nullptr || pressed == this || isParentOf (pressed) || pressed == &anchor || anchor.isParentOf (pressed))
        return;

    // Presses in other windows (popup menus, other editors) leave it open.
    if (pressed->getTopLevelComponent() == getTopLevelComponent() && onClose)
        onClose();
}

void PresetBrowser::lookAndFeelChanged()
{
    repaint();
}

void PresetBrowser::resized()
{
    // Keys take layout.keys rectangles in array order, so it must hold at most five; scrolling
    // again here covers a selection skipped while the list had no height.
    const auto layout = presetBrowserLayout (getLocalBounds());
    searchBox->setBounds (layout.search);
    list.setBounds (layout.list);
    Key* keys[] = { defaultKey.get(), initKey.get(), revertKey.get(), saveKey.get(), moreKey.get() };
    for (size_t i = 0; i < layout.keys.size(); ++i)
        keys[i]->setBounds (layout.keys[i]);
    showSelectedRow();
}

void PresetBrowser::showActionsMenu()
{
    // The current index is captured as the menu opens, so the action hits that preset even if
    // another loads while the menu shows.
    const int current = presets().currentIndex;
    juce::PopupMenu menu;
    for (const auto& action : presetActionsFor (presets()))
    {
        // An id of 0 from presetActionsFor marks a separator rather than an item.
        if (action.id == 0)
            menu.addSeparator();
        else
            menu.addItem (action.id, action.text);
    }

    menuOpen = true;
    // A dismissed menu delivers 0, which still reaches handleAction and clears menuOpen; the
    // SafePointer drops the result if the browser was deleted meanwhile.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (moreKey.get()),
                        [safe = juce::Component::SafePointer<PresetBrowser> (this), current] (int result) {
                            if (safe != nullptr)
                                safe->handleAction (result, current);
                        });
}

void PresetBrowser::handleAction (int result, int c)
{
    menuOpen = false;
    auto& pm = presets();
    switch (result)
    {
        case toggleFavouriteAction:
            pm.setFavourite (c, ! pm.isFavourite (c));
            break;
        case renameAction:
        {
            // onRename is copied before onClose for the same reason as Save: closing may delete
            // the browser and the member with it.
            auto rename = onRename;
            if (onClose)
                onClose();
            if (rename)
                rename (c);
            break;
        }
        case deleteAction:
            pm.deleteUserPreset (c);
            break;
        case useAsDefaultAction:
            // Saving and then loading the default makes the saved settings the loaded default
            // preset.
            pm.saveAsDefault();
            pm.loadDefault();
            break;
        case resetDefaultAction:
            pm.clearDefault();
            break;
        case showFolderAction:
            openFolderInFileBrowser (pm.getUserPresetFolder());
            break;
        // Result 0 and unknown ids only clear menuOpen.
        default:
            break;
    }
}
} // namespace orvek
