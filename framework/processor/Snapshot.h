#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <utility>
#include <vector>

namespace orvek
{
// Shared identifiers of snapshots, preset files and the saved state.
namespace ids
{
extern const juce::Identifier snapshot;     // "SNAPSHOT"
extern const juce::Identifier param;        // "PARAM"
extern const juce::Identifier id;           // "id"
extern const juce::Identifier value;        // "value"
extern const juce::Identifier presetName;   // "presetName"
extern const juce::Identifier uiScale;      // "uiScale"
extern const juce::Identifier onyxFinish;   // "onyxFinish"
extern const juce::Identifier stateVersion; // "stateVersion"
extern const juce::Identifier savedBy;      // "savedBy"
extern const juce::Identifier abCompare;    // "AB_COMPARE"
extern const juce::Identifier active;       // "active"
extern const juce::Identifier plugin;       // "plugin"
extern const juce::Identifier formatVersion; // "formatVersion"
extern const juce::Identifier description;  // "description"
} // namespace ids

// The product's version text, written into presets and the saved state.
extern const juce::String productVersion; // "1.0.12"

// A stored "value" as a float: text that is not a number, NaN and infinities
// read as 0 (the caller's range then clamps it).
float readStoredValue (const juce::var& stored);

// Sets a normalised value as a control would, inside a gesture of its own;
// a move of less than 1e-7 is skipped.
void setWithGesture (juce::RangedAudioParameter& parameter, float target);

juce::ValueTree captureSnapshot (juce::AudioProcessorValueTreeState& tree);
void applySnapshot (juce::AudioProcessorValueTreeState& tree, const juce::ValueTree& snapshot);
void resetParametersToDefaults (juce::AudioProcessorValueTreeState& tree);

using StickyParameters = std::vector<std::pair<juce::RangedAudioParameter*, float>>;
StickyParameters captureStickyParameters (juce::AudioProcessorValueTreeState& tree,
                                          const juce::String& pluginShortName,
                                          bool withMix);
void restoreStickyParameters (const StickyParameters& sticky);

// Preset files: written from the current settings, read back as a snapshot
// (nullopt when the file does not parse).
bool writePresetFile (juce::AudioProcessorValueTreeState& tree,
                      const juce::String& pluginShortName,
                      const juce::String& description,
                      const juce::File& destination);
std::optional<juce::ValueTree> readPresetFile (const juce::File& file);

// Favourites: one key per line, written with CR LF line ends.
bool writeFavouritesFile (const juce::StringArray& keys, const juce::File& destination);
juce::StringArray readFavouritesFile (const juce::File& file);

// True while the framework itself applies a snapshot (a preset load, default,
// init or A/B switch): its gestures begin no undo transaction.
bool isApplyingSnapshot (const juce::AudioProcessorValueTreeState& tree);

// Marks the framework's own application of a snapshot for its whole scope.
class ScopedSnapshotApplication
{
public:
    explicit ScopedSnapshotApplication (juce::AudioProcessorValueTreeState& tree);
    ~ScopedSnapshotApplication();

private:
    juce::AudioProcessorValueTreeState& tree;
    JUCE_DECLARE_NON_COPYABLE (ScopedSnapshotApplication)
};
} // namespace orvek
