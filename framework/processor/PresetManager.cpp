/*
 * Keeps the list of presets, factory ones from the constructor followed by user files sorted by
 * path, and loads, saves, renames, deletes and searches them. Files live in a per-plugin folder
 * under the user's documents, beside a default preset and a favourites list whose keys are "F:" or
 * "U:" plus the name. Every change to the list ends in rescan, which rebuilds entries, finds the
 * current preset by the name stored in the parameter tree and sends a change message. Loads form
 * one undo transaction and keep the sticky parameters, and isModified compares live values with a
 * cached reference of the current preset's values.
 */
#include "PresetManager.h"

#include "FolderListing.h"
#include "FreedesktopTrash.h"
#include "OrvekProcessor.h"
#include "Snapshot.h"

#include <algorithm>
#include <cmath>

namespace orvek
{
namespace
{
const juce::String presetExtension { ".orvekpreset" };
const juce::String makerFolderName { "Kavrick Engineering" };
const juce::String initName { "Init" };
const juce::String defaultName { "Default" };
const juce::String userCategory { "User" };
const juce::String factoryCategory { "Factory" };
const juce::String bypassId { "bypass" };

// Deleted presets can be brought back by the user, so they go where the
// desktop keeps thrown-away files rather than being unlinked.
bool moveToRecycleBin (const juce::File& file)
{
#if JUCE_LINUX || JUCE_BSD
    return freedesktopTrash::moveToTrash (file);
#else
    // Elsewhere a file that no longer exists counts as moved, so clearing an absent default
    // succeeds.
    return ! file.exists() || file.moveToTrash();
#endif
}

bool isPresetFileName (const juce::String& fileName)
{
    // Something must come before the extension: ".orvekpreset" alone is not a preset, while
    // "A.ORVEKPRESET" is.
    return fileName.length() > presetExtension.length() && fileName.endsWithIgnoreCase (presetExtension);
}

// Upper-cased comparison as the preset list is ordered; equal names of other
// letter case then fall back to the exact text, so the order never depends on
// what the folder listing happened to return first.
bool pathOrder (const juce::File& a, const juce::File& b)
{
    const auto& pa = a.getFullPathName();
    const auto& pb = b.getFullPathName();
    const int folded = pa.toUpperCase().compare (pb.toUpperCase());
    // Example: "b" sorts before "C" after folding, while "A" and "a" fold equal and the exact
    // compare puts "A" first.
    return folded != 0 ? folded < 0 : pa.compare (pb) < 0;
}

// File names compare as on a case-insensitive system, so that a rename never
// produces two presets that differ only in letter case.
bool nameTakenIgnoringCase (const juce::File& folder, const juce::String& fileName)
{
    // The direct check finds a file of exactly that name, and the listing finds one that differs
    // only in case; folders count too.
    if (childFile (folder, fileName).exists())
        return true;
    for (const auto& child : listFolder (folder, FolderEntries::filesAndFolders))
        if (child.getFileName().equalsIgnoreCase (fileName))
            return true;
    return false;
}

// The existing file for a preset name (its extension in any letter case), or
// the file a new preset of that name gets.
juce::File userPresetFileFor (const juce::File& folder, const juce::String& name)
{
    const auto exact = childFile (folder, name + presetExtension);
    if (exact.existsAsFile())
        return exact;
    // Without an exact match, an existing file whose extension differs only in case is reused, so
    // saving "Pad" over "Pad.ORVEKPRESET" overwrites it instead of adding a second file.
    for (const auto& child : listFolder (folder, FolderEntries::files))
        if (isPresetFileName (child.getFileName()) && child.getFileNameWithoutExtension() == name)
            return child;
    return exact;
}

void fillReference (std::map<juce::String, float>& values, const juce::ValueTree& snapshot)
{
    for (const auto& child : snapshot)
        values[child.getProperty (ids::id).toString()] = readStoredValue (child.getProperty (ids::value));
}

bool isControlCharacter (juce::juce_wchar c)
{
    // C0 controls below 0x20, DEL, and the C1 range up to 0x9f.
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

// A blank separates tokens except inside double quotes; the quotes stay in
// the token, and two blanks in a row leave an empty token.
juce::StringArray tokenise (const juce::String& query)
{
    juce::StringArray tokens;
    const auto text = query.trim();
    if (text.isEmpty())
        return tokens;

    juce::String current;
    bool quoted = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // The quote toggles quoting and is still appended to the token below.
        if (c == '"')
            quoted = ! quoted;
        if (c == ' ' && ! quoted)
        {
            tokens.add (current);
            current.clear();
        }
        else
        {
            current += juce::String::charToString (c);
        }
    }
    tokens.add (current);
    return tokens;
}
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& parameterTree,
                              juce::String pluginShortName,
                              std::vector<FactoryPreset> presets)
    : apvts (parameterTree),
      pluginName (std::move (pluginShortName)),
      factoryPresets (std::move (presets))
{
    rescan();
    loadFavourites();
    // With a saved default, the processor starts from it rather than from the layout's defaults.
    if (hasDefaultPreset())
    {
        applyUserDefault();
        // The start-up values are where the session begins, not a step to undo.
        if (auto* undo = getUndoManager())
            undo->clearUndoHistory();
    }
}

PresetManager::~PresetManager() = default;

juce::UndoManager* PresetManager::getUndoManager() const
{
    // Prefers the processor's own undo manager, falling back to the tree's when the owner is
    // another processor type.
    if (auto* processor = dynamic_cast<OrvekProcessor*> (&apvts.processor))
        return &processor->undoManager;
    return apvts.undoManager;
}

juce::File PresetManager::getRootFolder() const
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile (makerFolderName)
        .getChildFile (pluginName);
}

juce::File PresetManager::getUserPresetFolder() const
{
    return getRootFolder().getChildFile ("Presets");
}

juce::File PresetManager::getDefaultPresetFile() const
{
    return getRootFolder().getChildFile (defaultName + presetExtension);
}

juce::File PresetManager::getFavouritesFile() const
{
    return getRootFolder().getChildFile ("Favourites.txt");
}

juce::String PresetManager::makeLegalPresetName (const juce::String& name)
{
    // A line break would split a favourites line, so control characters go first.
    juce::String printable;
    // A name "Lead\nBass " loses its newline and then its trailing blank, becoming "LeadBass"
    // before file-name cleaning.
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (! isControlCharacter (*p))
            printable += juce::String::charToString (*p);
    return juce::File::createLegalFileName (printable.trim());
}

// "Init" and "Default" name the init settings and the user default; a user
// preset of either name would make Revert and the edited mark act on the
// wrong settings.
bool PresetManager::isReservedName (const juce::String& name)
{
    return name == initName || name == defaultName;
}

void PresetManager::setPresetName (const juce::String& name)
{
    // Taken under the state lock, so a host restoring state on its own thread never writes the
    // tree at the same moment.
    if (auto* processor = dynamic_cast<OrvekProcessor*> (&apvts.processor))
    {
        const juce::ScopedLock sl (processor->stateLock);
        apvts.state.setProperty (ids::presetName, name, nullptr);
        return;
    }
    apvts.state.setProperty (ids::presetName, name, nullptr);
}

void PresetManager::rescan()
{
    entries.clear();
    // Marks the cached reference stale, since the entry a name refers to may have changed.
    referenceValid = false;

    for (size_t i = 0; i < factoryPresets.size(); ++i)
    {
        const auto& preset = factoryPresets[i];
        // Factory entries keep their index into factoryPresets and have no file.
        entries.push_back ({ preset.name, preset.category, true, static_cast<int> (i), {}, preset.description });
    }

    const auto folder = getUserPresetFolder();
    if (folder.isDirectory())
    {
        std::vector<juce::File> files;
        for (const auto& child : listFolder (folder, FolderEntries::files))
            if (isPresetFileName (child.getFileName()))
                files.push_back (child);
        std::sort (files.begin(), files.end(), pathOrder);

        for (const auto& file : files)
        {
            juce::String description;
            // A file that cannot be read still gets an entry, just without a description.
            if (const auto snapshot = readPresetFile (file))
                description = snapshot->getProperty (ids::description).toString();
            entries.push_back ({ file.getFileNameWithoutExtension(), userCategory, false, -1, file, description });
        }
    }

    const auto current = getCurrentPresetName();
    currentIndex = -1;
    // Searched from the end, so when a user preset shares a factory preset's name the later user
    // entry becomes current.
    for (int i = static_cast<int> (entries.size()) - 1; i >= 0; --i)
    {
        if (entries[static_cast<size_t> (i)].name == current)
        {
            currentIndex = i;
            break;
        }
    }

    sendChangeMessage();
}

bool PresetManager::saveUserPreset (juce::String name, juce::String description)
{
    const auto legal = makeLegalPresetName (name);
    // Names that cleaning leaves empty, as well as "Init" and "Default", are refused.
    if (legal.trim().isEmpty() || isReservedName (legal))
        return false;

    const auto folder = getUserPresetFolder();
    // createDirectory also succeeds when the folder already exists.
    if (! folder.createDirectory())
        return false;

    // Saving under an existing name overwrites that file.
    if (! writePresetFile (apvts, pluginName, description, userPresetFileFor (folder, legal)))
        return false;

    setPresetName (legal);
    rescan();
    return true;
}

bool PresetManager::renameUserPreset (int index, juce::String newName)
{
    if (index < 0 || index >= static_cast<int> (entries.size()))
        return false;
    // Taken as a copy, because rescan below replaces entries.
    const auto entry = entries[static_cast<size_t> (index)];
    if (entry.isFactory)
        return false;

    const auto legal = makeLegalPresetName (newName);
    if (legal.trim().isEmpty() || isReservedName (legal))
        return false;

    const auto folder = entry.file.getParentDirectory();
    const auto targetName = legal + presetExtension;
    // Renaming "pad" to "Pad" is refused as well, since the old file itself matches ignoring case.
    if (nameTakenIgnoringCase (folder, targetName))
        return false;
    if (! entry.file.moveFileTo (childFile (folder, targetName)))
        return false;

    const auto oldKey = "U:" + entry.name;
    // The favourite keeps its place in the list under the new key.
    const int position = favourites.indexOf (oldKey);
    if (position >= 0)
    {
        favourites.set (position, "U:" + legal);
        saveFavourites();
    }

    // If the renamed preset is current, the stored name follows, so it is still found as current
    // after the rescan.
    if (getCurrentPresetName() == entry.name)
        setPresetName (legal);

    rescan();
    return true;
}

bool PresetManager::deleteUserPreset (int index)
{
    if (index < 0 || index >= static_cast<int> (entries.size()))
        return false;
    const auto entry = entries[static_cast<size_t> (index)];
    if (entry.isFactory)
        return false;

    const bool moved = moveToRecycleBin (entry.file);
    const auto key = "U:" + entry.name;
    // Favourites are dropped only when the file really went to the bin.
    if (moved && favourites.contains (key))
    {
        favourites.removeString (key);
        saveFavourites();
    }

    rescan();
    // Rescans even on failure, and reports whether the file moved.
    return moved;
}

bool PresetManager::saveAsDefault()
{
    const bool written = writePresetFile (apvts, pluginName, {}, getDefaultPresetFile());
    // The reference is fetched again next time, as the Default values may have changed.
    if (written)
        referenceValid = false;
    return written;
}

bool PresetManager::clearDefault()
{
    referenceValid = false;
    return moveToRecycleBin (getDefaultPresetFile());
}

bool PresetManager::hasDefaultPreset() const
{
    return getDefaultPresetFile().existsAsFile();
}

void PresetManager::applyUserDefault()
{
    // Resets first, so parameters missing from the default file take their layout defaults.
    resetParametersToDefaults (apvts);
    if (const auto snapshot = readPresetFile (getDefaultPresetFile()))
        applySnapshot (apvts, *snapshot);
}

juce::String PresetManager::favouriteKey (int index) const
{
    if (index < 0 || index >= static_cast<int> (entries.size()))
        return {};
    const auto& entry = entries[static_cast<size_t> (index)];
    // Factory and user presets of the same name get different keys.
    return (entry.isFactory ? "F:" : "U:") + entry.name;
}

bool PresetManager::isFavourite (int index) const
{
    const auto key = favouriteKey (index);
    return key.isNotEmpty() && favourites.contains (key);
}

void PresetManager::setFavourite (int index, bool favourite)
{
    const auto key = favouriteKey (index);
    // Out-of-range indices and no-op changes neither write the file nor notify listeners.
    if (key.isEmpty() || favourite == isFavourite (index))
        return;

    if (favourite)
        favourites.add (key);
    else
        favourites.removeString (key);

    saveFavourites();
    sendChangeMessage();
}

void PresetManager::loadFavourites()
{
    favourites = readFavouritesFile (getFavouritesFile());
}

void PresetManager::saveFavourites()
{
    writeFavouritesFile (favourites, getFavouritesFile());
}

juce::String PresetManager::displayCategory (const Entry& entry)
{
    // Entries without a category appear under "Factory".
    return entry.category.isEmpty() ? factoryCategory : entry.category;
}

std::vector<int> PresetManager::search (const juce::String& query) const
{
    std::vector<int> matches;
    const auto tokens = tokenise (query);
    if (tokens.isEmpty())
        return matches;

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        const auto text = entry.name + " " + entry.category + " " + entry.description;
        const bool all = std::all_of (tokens.begin(), tokens.end(),
                                      [&] (const juce::String& token)
                                      { return token.isEmpty() || text.containsIgnoreCase (token); });
        if (all)
            matches.push_back (static_cast<int> (i));
    }
    return matches;
}

std::vector<PresetManager::ListRow> PresetManager::buildList (const juce::String& query) const
{
    std::vector<ListRow> rows;

    if (query.trim().isNotEmpty())
    {
        auto indices = search (query);
        // Favourites move to the front while each group keeps the list order.
        std::stable_partition (indices.begin(), indices.end(), [this] (int i) { return isFavourite (i); });

        const auto count = indices.size();
        // Examples: 0 matches give "No presets match", 1 gives "1 preset", 5 gives "5 presets".
        const auto header = count == 0   ? juce::String ("No presets match")
                            : count == 1 ? juce::String ("1 preset")
                                         : juce::String (static_cast<int> (count)) + " presets";
        rows.push_back ({ true, header, -1 });
        for (const int i : indices)
            rows.push_back ({ false, entries[static_cast<size_t> (i)].name, i });
        return rows;
    }

    const int count = static_cast<int> (entries.size());

    bool anyFavourite = false;
    for (int i = 0; i < count && ! anyFavourite; ++i)
        anyFavourite = isFavourite (i);
    // Favourites appear twice, in their own section and again under their category.
    if (anyFavourite)
    {
        rows.push_back ({ true, "Favourites", -1 });
        for (int i = 0; i < count; ++i)
            if (isFavourite (i))
                rows.push_back ({ false, entries[static_cast<size_t> (i)].name, i });
    }

    juce::StringArray sections;
    for (const auto& entry : entries)
        sections.addIfNotAlreadyThere (displayCategory (entry));

    for (const auto& section : sections)
    {
        rows.push_back ({ true, section, -1 });
        for (int i = 0; i < count; ++i)
            if (displayCategory (entries[static_cast<size_t> (i)]) == section)
                rows.push_back ({ false, entries[static_cast<size_t> (i)].name, i });
    }
    return rows;
}

void PresetManager::load (int index)
{
    if (index < 0 || index >= static_cast<int> (entries.size()))
        return;
    const auto entry = entries[static_cast<size_t> (index)];

    {
        // The undo transaction opened here makes the whole load a single step.
        const ScopedSnapshotApplication applying (apvts);
        if (auto* undo = getUndoManager())
            undo->beginNewTransaction ("Load preset");

        // Captured before any reset, so the kept settings survive the load.
        const auto sticky = captureStickyParameters (apvts, pluginName, true);

        if (entry.isFactory)
        {
            if (entry.factoryIndex >= 0 && entry.factoryIndex < static_cast<int> (factoryPresets.size()))
            {
                resetParametersToDefaults (apvts);
                for (const auto& [id, value] : factoryPresets[static_cast<size_t> (entry.factoryIndex)].values)
                    if (auto* parameter = apvts.getParameter (id))
                        setWithGesture (*parameter, parameter->convertTo0to1 (value));
            }
        }
        else if (const auto snapshot = readPresetFile (entry.file))
        {
            resetParametersToDefaults (apvts);
            applySnapshot (apvts, *snapshot);
        }

        restoreStickyParameters (sticky);
        // The kept settings are set back without a gesture; they still belong
        // to this step, or a redo would leave them at the preset's values.
        if (auto* processor = dynamic_cast<OrvekProcessor*> (&apvts.processor))
            for (const auto& kept : sticky)
                if (kept.first != nullptr)
                    processor->recordChangeForUndo (*kept.first);
    }

    // Runs after the scope ends; the entry becomes current even when its file could not be read.
    setCurrentPreset (index, entry);
}

void PresetManager::loadDefault()
{
    {
        const ScopedSnapshotApplication applying (apvts);
        if (auto* undo = getUndoManager())
            undo->beginNewTransaction ("Load default");
        applyUserDefault();
    }

    // No list entry stands for the default, so the index is cleared and the name alone marks it.
    currentIndex = -1;
    setPresetName (defaultName);
    sendChangeMessage();
}

void PresetManager::loadInit()
{
    {
        const ScopedSnapshotApplication applying (apvts);
        if (auto* undo = getUndoManager())
            undo->beginNewTransaction ("Load init");
        resetParametersToDefaults (apvts);
    }

    currentIndex = -1;
    setPresetName (initName);
    sendChangeMessage();
}

void PresetManager::revert()
{
    const auto name = getCurrentPresetName();
    // Init is checked first since it has no entry; a name found nowhere, "Default" included, falls
    // through to the user default.
    if (name == initName)
    {
        loadInit();
        return;
    }

    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].name == name)
        {
            load (static_cast<int> (i));
            return;
        }
    }

    loadDefault();
}

void PresetManager::step (int direction)
{
    const int count = static_cast<int> (entries.size());
    if (count == 0)
        return;

    if (currentIndex == -1)
    {
        // With nothing selected, stepping back goes to the last entry and stepping forward to the
        // first.
        load (direction <= 0 ? count - 1 : 0);
        return;
    }

    // Wraps both ways: with 5 entries, current 0 and direction -1 give ((-1 % 5) + 5) % 5 = 4.
    load (((currentIndex + direction) % count + count) % count);
}

juce::String PresetManager::getCurrentPresetName() const
{
    // The host may restore a state on its own thread while the editor reads the name.
    if (auto* processor = dynamic_cast<OrvekProcessor*> (&apvts.processor))
    {
        const juce::ScopedLock sl (processor->stateLock);
        // A tree with no stored name counts as "Default".
        return apvts.state.getProperty (ids::presetName, defaultName).toString();
    }
    return apvts.state.getProperty (ids::presetName, defaultName).toString();
}

void PresetManager::setCurrentPreset (int index, const Entry& entry)
{
    currentIndex = index;
    setPresetName (entry.name);
    sendChangeMessage();
}

bool PresetManager::fetchReference (const juce::String& name)
{
    referenceName = name;
    referenceValues.clear();
    referenceValid = false;

    // Init has no stored values, so every parameter is compared with its default.
    if (name == initName)
    {
        referenceValid = true;
        return true;
    }

    if (name == defaultName)
    {
        // A missing default file still gives a valid reference, empty, so every parameter compares
        // with its default.
        if (const auto snapshot = readPresetFile (getDefaultPresetFile()))
            fillReference (referenceValues, *snapshot);
        referenceValid = true;
        return true;
    }

    // The first entry with the name is used, so a factory preset wins over a user file of the same
    // name.
    for (const auto& entry : entries)
    {
        if (entry.name != name)
            continue;

        if (entry.isFactory)
        {
            if (entry.factoryIndex >= 0 && entry.factoryIndex < static_cast<int> (factoryPresets.size()))
                for (const auto& [id, value] : factoryPresets[static_cast<size_t> (entry.factoryIndex)].values)
                    referenceValues[id] = value;
            referenceValid = true;
            return true;
        }

        if (const auto snapshot = readPresetFile (entry.file))
        {
            fillReference (referenceValues, *snapshot);
            referenceValid = true;
            return true;
        }
    }
    // Unknown names and unreadable files leave the reference invalid.
    return false;
}

bool PresetManager::isModified()
{
    const auto name = getCurrentPresetName();
    if (name != referenceName || ! referenceValid)
    {
        fetchReference (name);
        // A preset that cannot be found never shows as edited.
        if (! referenceValid)
            return false;
    }

    for (auto* p : apvts.processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
        // Bypass is never compared, so bypassing does not mark the preset as edited.
        if (parameter == nullptr || parameter->paramID == bypassId)
            continue;

        const auto found = referenceValues.find (parameter->paramID);
        // Parameters the reference lacks compare against their default.
        const float reference = found != referenceValues.end() ? parameter->convertTo0to1 (found->second)
                                                               : parameter->getDefaultValue();
        // Compared in 0..1 with a tolerance of 0.0005, a twentieth of a percent of the range.
        if (std::abs (reference - parameter->getValue()) > 0.0005f)
            return true;
    }
    return false;
}
} // namespace orvek
