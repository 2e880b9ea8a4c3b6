// The preset browser's rules, kept apart from its painting so that tests can
// call them directly: where the panel goes, how its parts are laid out, which
// row stays selected, how the keys move the selection, and what the actions
// menu offers.
#pragma once

#include "framework/processor/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace orvek
{
using PresetRows = std::vector<PresetManager::ListRow>;

// The panel's bounds in its parent: centred under the header's preset group
// (groupUnion, in the bar's coordinates), overlapping the bar by 4 px, kept
// 8 px inside the parent's sides.
juce::Rectangle<int> presetBrowserBounds (int parentWidth, int parentHeight,
                                          juce::Rectangle<int> bar,
                                          juce::Rectangle<int> groupUnion);

struct PresetBrowserLayout
{
    juce::Rectangle<int> search, list;
    // Default, Init, Revert, Save..., More..., from left to right.
    std::array<juce::Rectangle<int>, 5> keys;
};

PresetBrowserLayout presetBrowserLayout (juce::Rectangle<int> bounds);

// The preset that stays selected after the rows changed: the old selection
// while it is listed, else the current preset while it is listed, else the
// first listed preset, else none (-1).
int pickSelectedPreset (const PresetRows& rows, int selectedPreset, int currentIndex);

// A favourite is listed twice, under "Favourites" and in its section, so the
// browser keeps the selected row, not only its preset.

// The row that stays selected after the rows changed from before to after.
// selectedPreset is the selected preset's number in the entries after was
// built from (-1 when it is gone); before and selectedRow tell which of its
// rows was selected. The same row of that preset while after still has it (a
// "Favourites" row only while the preset is still a favourite); otherwise the
// first row of the preset that pickSelectedPreset picks; -1 when none.
int pickSelectedRow (const PresetRows& before, int selectedRow, const PresetRows& after,
                     int selectedPreset, int currentIndex);

// A preset as the browser remembers it across a rescan, which renumbers the
// user presets: a factory preset by its number (they come first and keep it),
// a user preset by its file.
struct PresetIdentity
{
    int factoryNumber = -1;
    juce::File file;
};

PresetIdentity identityOf (const std::vector<PresetManager::Entry>& entries, int presetIndex);

// The preset's number in entries; -1 when it is no longer there.
int presetIndexOf (const std::vector<PresetManager::Entry>& entries, const PresetIdentity& identity);

// The row that a move by delta preset rows from the selected row lands on,
// in display order (header rows skipped, clamped to the first and last
// preset row; with no row selected, from the first); -1 when no preset is
// listed.
int rowAfterMove (const PresetRows& rows, int selectedRow, int delta);

// The row that lists a preset first; -1 when it is not listed.
int rowOfPreset (const PresetRows& rows, int presetIndex);

// Whether a preset row is the "Favourites" one of its preset: the one that
// another row of the same preset follows.
bool isFavouritesRow (const PresetRows& rows, int row);

enum PresetActionId
{
    toggleFavouriteAction = 1,
    renameAction,
    deleteAction,
    useAsDefaultAction,
    resetDefaultAction,
    showFolderAction
};

// One item of the actions menu; id 0 is a separator.
struct PresetAction
{
    int id = 0;
    juce::String text;
};

// The actions menu for the current preset.
std::vector<PresetAction> presetActionsFor (const PresetManager& presets);
} // namespace orvek
