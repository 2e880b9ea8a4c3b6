/*
 * Pure layout and selection rules for the preset browser, working on rectangles, row lists and
 * preset entries with no component state of their own. A row list can hold header rows and the
 * same preset twice. So lookups search from the front for a preset's first row and from the back
 * for its last, and a row with a later twin counts as its Favourites row. pickSelectedRow combines
 * those lookups with pickSelectedPreset to keep a selection across a rebuild, while identityOf and
 * presetIndexOf carry a preset across a rescan that renumbers entries.
 */
#include "PresetBrowserRules.h"

#include <algorithm>

namespace orvek
{
juce::Rectangle<int> presetBrowserBounds (int parentWidth, int parentHeight,
                                          juce::Rectangle<int> bar,
                                          juce::Rectangle<int> groupUnion)
{
    // The parent's width less 16 px of margin, capped at 400 and never negative; e.g. a parent 300
    // wide gives 284, one 10 wide gives 0.
    const int width = std::max (0, std::min (parentWidth - 16, 400));
    const int y = bar.getBottom() - 4;
    // Fills down to 48 px above the parent's bottom, capped at 430 but at least 220 even when that
    // runs past the parent; e.g. parentHeight 500 with y 40 gives 412.
    const int height = std::max (220, std::min (parentHeight - y - 48, 430));

    // bar.getX() moves the group's centre from bar coordinates into the parent's; e.g. bar at x 0,
    // group 100..300 and width 400 give 200 - 200 = 0, which the clamp below turns into 8.
    int x = bar.getX() + groupUnion.getX() + groupUnion.getWidth() / 2 - width / 2;
    // When the panel is wider than the parent less 16, the inner max keeps the upper bound at 8,
    // so the left margin wins over the right.
    if (x < 8)
        x = 8;
    else
        x = std::min (x, std::max (parentWidth - width - 8, 8));
    return { x, y, width, height };
}

PresetBrowserLayout presetBrowserLayout (juce::Rectangle<int> bounds)
{
    PresetBrowserLayout layout;
    auto inner = bounds.reduced (10);
    // Five keys share the inner width less four 6 px gaps (24); e.g. bounds 400 wide give inner
    // 380 and keyWidth 71, and the remainder stays unused at the row's right end.
    const int keyWidth = (inner.getWidth() - 24) / 5;

    // Search on top and keys at the bottom, each with an 8 px gap; the list gets whatever height
    // is left, which is empty when the bounds are too short.
    layout.search = inner.removeFromTop (32);
    inner.removeFromTop (8);
    auto keyRow = inner.removeFromBottom (28);
    inner.removeFromBottom (8);
    layout.list = inner;

    for (size_t i = 0; i < layout.keys.size(); ++i)
    {
        if (i > 0)
            keyRow.removeFromLeft (6);
        layout.keys[i] = keyRow.removeFromLeft (keyWidth);
    }
    return layout;
}

int rowOfPreset (const PresetRows& rows, int presetIndex)
{
    // A negative index (-1 for none) is never matched against any row's presetIndex.
    if (presetIndex < 0)
        return -1;
    // A front-to-back scan returns the first of a preset's rows, which for a favourite is the
    // earlier of its two.
    for (size_t row = 0; row < rows.size(); ++row)
        if (! rows[row].isHeader && rows[row].presetIndex == presetIndex)
            return static_cast<int> (row);
    return -1;
}

int pickSelectedPreset (const PresetRows& rows, int selectedPreset, int currentIndex)
{
    // Each candidate is checked against rows, so a preset that is filtered out or gone is passed
    // over for the next one.
    if (rowOfPreset (rows, selectedPreset) >= 0)
        return selectedPreset;
    if (rowOfPreset (rows, currentIndex) >= 0)
        return currentIndex;
    // The first non-header row in display order; -1 when rows is empty or holds only headers.
    for (const auto& row : rows)
        if (! row.isHeader)
            return row.presetIndex;
    return -1;
}

namespace
{
bool isPresetRow (const PresetRows& rows, int row)
{
    // Bounds and header checks together, so -1 and stale out-of-range selections count as no
    // preset row.
    return row >= 0 && row < static_cast<int> (rows.size()) && ! rows[static_cast<size_t> (row)].isHeader;
}

int lastRowOfPreset (const PresetRows& rows, int presetIndex)
{
    // The decrement in the condition makes the scan start at the last row and stop after row 0.
    for (int row = static_cast<int> (rows.size()); --row >= 0;)
        if (isPresetRow (rows, row) && rows[static_cast<size_t> (row)].presetIndex == presetIndex)
            return row;
    return -1;
}
} // namespace

bool isFavouritesRow (const PresetRows& rows, int row)
{
    if (! isPresetRow (rows, row))
        return false;
    // A later row listing the same preset makes this the Favourites row; a preset listed once
    // gives last == row, so false.
    return lastRowOfPreset (rows, rows[static_cast<size_t> (row)].presetIndex) > row;
}

int pickSelectedRow (const PresetRows& before, int selectedRow, const PresetRows& after,
                     int selectedPreset, int currentIndex)
{
    // Only a valid preset row can carry its Favourites-or-section choice over; anything else goes
    // straight to the preset pick.
    if (isPresetRow (before, selectedRow))
    {
        // first equals last when after lists the preset once, or not at all (both -1).
        const int first = rowOfPreset (after, selectedPreset), last = lastRowOfPreset (after, selectedPreset);
        if (isFavouritesRow (before, selectedRow))
        {
            // A Favourites row is kept only while after still lists the preset twice; otherwise
            // the fallback below still lands on the preset's single row.
            if (first != last)
                return first;
        }
        else if (last >= 0)
        {
            // A section row maps to the preset's last row in after, its section row whether or not
            // it is still a favourite.
            return last;
        }
    }
    // The first row of the preset pickSelectedPreset keeps; -1 when after lists no preset.
    return rowOfPreset (after, pickSelectedPreset (after, selectedPreset, currentIndex));
}

PresetIdentity identityOf (const std::vector<PresetManager::Entry>& entries, int presetIndex)
{
    // An out-of-range index gives the default identity, which presetIndexOf maps back to -1.
    if (presetIndex < 0 || presetIndex >= static_cast<int> (entries.size()))
        return {};
    const auto& entry = entries[static_cast<size_t> (presetIndex)];
    if (entry.isFactory)
        return { presetIndex, {} };
    // A user preset keeps factoryNumber -1, so presetIndexOf finds it by its file.
    return { -1, entry.file };
}

int presetIndexOf (const std::vector<PresetManager::Entry>& entries, const PresetIdentity& identity)
{
    const int count = static_cast<int> (entries.size());
    // A factory number counts only while that slot still exists and is still a factory preset.
    if (identity.factoryNumber >= 0)
        return identity.factoryNumber < count && entries[static_cast<size_t> (identity.factoryNumber)].isFactory
                   ? identity.factoryNumber
                   : -1;
    if (identity.file == juce::File())
        return -1;
    // A linear search of the user entries by file; the first match wins.
    for (int i = 0; i < count; ++i)
        if (! entries[static_cast<size_t> (i)].isFactory && entries[static_cast<size_t> (i)].file == identity.file)
            return i;
    return -1;
}

int rowAfterMove (const PresetRows& rows, int selectedRow, int delta)
{
    std::vector<int> presetRows;
    int position = -1;
    // Collects the preset rows in display order and notes the selected row's place among them;
    // position stays -1 when selectedRow is a header or not in rows.
    for (size_t row = 0; row < rows.size(); ++row)
    {
        if (rows[row].isHeader)
            continue;
        if (static_cast<int> (row) == selectedRow)
            position = static_cast<int> (presetRows.size());
        presetRows.push_back (static_cast<int> (row));
    }
    if (presetRows.empty())
        return -1;

    const int last = static_cast<int> (presetRows.size()) - 1;
    // With no selection the move counts from index 0; e.g. with five preset rows, position 3 and
    // delta +4 give 7, clamped to 4 (the last), and position -1 with delta +1 gives the second.
    const int target = std::clamp (std::max (position, 0) + delta, 0, last);
    return presetRows[static_cast<size_t> (target)];
}

std::vector<PresetAction> presetActionsFor (const PresetManager& presets)
{
    std::vector<PresetAction> actions;
    const int current = presets.currentIndex;
    const auto name = presets.getCurrentPresetName();
    // The favourite, rename and delete items need a listed current preset; the bounds check comes
    // before entries is indexed.
    const bool listed = current >= 0 && current < static_cast<int> (presets.entries.size());

    if (listed)
    {
        const auto quoted = "\"" + name + "\"";
        actions.push_back ({ toggleFavouriteAction, presets.isFavourite (current)
                                                        ? "Remove " + quoted + " from favourites"
                                                        : "Add " + quoted + " to favourites" });
        // Rename and delete are offered only for user presets.
        if (! presets.entries[static_cast<size_t> (current)].isFactory)
        {
            actions.push_back ({ renameAction, "Rename " + quoted + "..." });
            actions.push_back ({ deleteAction, "Delete " + quoted + " (to Recycle Bin)" });
        }
    }

    // A separator (id 0, empty text) goes in only after preset items, so the menu never starts
    // with one.
    if (! actions.empty())
        actions.push_back ({ 0, {} });
    actions.push_back ({ useAsDefaultAction, "Use current settings as Default" });
    // Reset is offered only while a default preset exists.
    if (presets.hasDefaultPreset())
        actions.push_back ({ resetDefaultAction, "Reset Default to Init" });
    actions.push_back ({ showFolderAction, "Show presets folder" });
    return actions;
}
} // namespace orvek
