#pragma once

#include "FactoryPreset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <vector>

namespace orvek
{
// Keeps the effect's presets: the product's factory presets, the user's
// preset files, the favourites, the user default and which preset is current.
// Message thread only. A change message means the list, the favourites or the
// current preset may have changed.
class PresetManager : public juce::ChangeBroadcaster
{
public:
    struct Entry
    {
        juce::String name;
        juce::String category;
        bool isFactory = false;
        int factoryIndex = -1;
        juce::File file;
        juce::String description;
    };

    // One row of the preset browser: a section header or a preset.
    struct ListRow
    {
        bool isHeader = false;
        juce::String text;
        int presetIndex = -1;
    };

    // Scans the folder, reads the favourites and, when the user default
    // exists, applies it and clears the undo history.
    PresetManager (juce::AudioProcessorValueTreeState& parameterTree,
                   juce::String pluginShortName,
                   std::vector<FactoryPreset> presets);
    ~PresetManager() override;

    // Storage.
    juce::File getRootFolder() const;
    juce::File getUserPresetFolder() const;
    void rescan();
    bool saveUserPreset (juce::String name, juce::String description);
    bool renameUserPreset (int index, juce::String newName);
    bool deleteUserPreset (int index);
    bool saveAsDefault();
    bool clearDefault();
    bool hasDefaultPreset() const;
    void applyUserDefault();

    // Favourites follow names: "F:" or "U:" and the preset's name.
    juce::String favouriteKey (int index) const;
    bool isFavourite (int index) const;
    void setFavourite (int index, bool favourite);
    void loadFavourites();
    void saveFavourites();

    // Browsing and loading.
    std::vector<ListRow> buildList (const juce::String& query) const;
    std::vector<int> search (const juce::String& query) const;
    static juce::String displayCategory (const Entry& entry);
    void load (int index);
    void loadDefault();
    void loadInit();
    void revert();
    void step (int direction);
    juce::String getCurrentPresetName() const;
    void setCurrentPreset (int index, const Entry& entry);
    bool isModified();

    // A name as stored: control characters and the characters file names may
    // not hold removed, trimmed, cut to a legal length.
    static juce::String makeLegalPresetName (const juce::String& name);

private:
    bool fetchReference (const juce::String& name);
    void setPresetName (const juce::String& name);
    juce::File getDefaultPresetFile() const;
    juce::File getFavouritesFile() const;
    juce::UndoManager* getUndoManager() const;
    static bool isReservedName (const juce::String& name);

    juce::AudioProcessorValueTreeState& apvts;
    juce::String pluginName;
    juce::String referenceName;
    bool referenceValid = false;
    std::map<juce::String, float> referenceValues;
    std::vector<FactoryPreset> factoryPresets;

public:
    std::vector<Entry> entries;

private:
    juce::StringArray favourites;

public:
    int currentIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
} // namespace orvek
