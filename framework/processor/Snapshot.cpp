/*
 * Turns the parameter set into a SNAPSHOT tree and back, and saves it to and loads it from disk.
 * Each ranged parameter except bypass becomes a PARAM child holding its plain value; applying a
 * tree sets each named parameter inside its own gesture. Preset files are that tree as XML with
 * plugin, format and description properties added. Favourites files are lines of keys. A scoped
 * counter on the processor marks when the framework itself is applying a snapshot, so its gestures
 * can be told apart from the user's.
 */
#include "Snapshot.h"

#include "OrvekProcessor.h"
#include "SafeXml.h"
#include "WellFormedUtf8.h"

#include <cmath>
#include <cstring>

namespace orvek
{
namespace ids
{
// These strings are the names written into trees and files, so changing one stops files written
// with the old name from reading back.
const juce::Identifier snapshot { "SNAPSHOT" };
const juce::Identifier param { "PARAM" };
const juce::Identifier id { "id" };
const juce::Identifier value { "value" };
const juce::Identifier presetName { "presetName" };
const juce::Identifier uiScale { "uiScale" };
const juce::Identifier onyxFinish { "onyxFinish" };
const juce::Identifier stateVersion { "stateVersion" };
const juce::Identifier savedBy { "savedBy" };
const juce::Identifier abCompare { "AB_COMPARE" };
const juce::Identifier active { "active" };
const juce::Identifier plugin { "plugin" };
const juce::Identifier formatVersion { "formatVersion" };
const juce::Identifier description { "description" };
} // namespace ids

const juce::String productVersion { "1.0.12" };

namespace
{
// Left out of both capture and application, so no snapshot ever switches bypass.
const juce::String bypassId { "bypass" };
// Compared case-sensitively with the plugin's short name in captureStickyParameters; only that
// plugin keeps its mix.
const juce::String stickyMixOwner { "Vesk" };
const juce::String mixId { "mix" };

// The parameters that snapshots cover: every ranged one but "bypass", in order.
template <typename Fn>
void forEachSnapshotParameter (juce::AudioProcessorValueTreeState& tree, Fn&& fn)
{
    // The processor's own order decides the order of the PARAM children; parameters that are not
    // ranged are skipped.
    for (auto* p : tree.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (ranged->paramID != bypassId)
                fn (*ranged);
}

OrvekProcessor* orvekProcessorOf (const juce::AudioProcessorValueTreeState& tree)
{
    // Null when the processor is not an OrvekProcessor, and then isApplyingSnapshot is false and
    // the scoped marker does nothing.
    return dynamic_cast<OrvekProcessor*> (&tree.processor);
}
} // namespace

void setWithGesture (juce::RangedAudioParameter& parameter, float target)
{
    // Compares normalised values, so an unchanged parameter opens no gesture and sends nothing to
    // the host or the gesture listeners.
    if (std::abs (target - parameter.getValue()) < 1.0e-7f)
        return;
    // The value is set between begin and end, so listeners that record changes only under an open
    // gesture see it.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (target);
    parameter.endChangeGesture();
}

float readStoredValue (const juce::var& stored)
{
    // A string that is not a number converts to 0. A double too large for a float, such as 1e40,
    // becomes infinity here and is then read as 0.
    const auto v = static_cast<float> (static_cast<double> (stored));
    return std::isfinite (v) ? v : 0.0f;
}

juce::ValueTree captureSnapshot (juce::AudioProcessorValueTreeState& tree)
{
    juce::ValueTree snapshot (ids::snapshot);
    forEachSnapshotParameter (tree,
                              [&] (juce::RangedAudioParameter& p)
                              {
                                  juce::ValueTree child (ids::param);
                                  child.setProperty (ids::id, p.paramID, nullptr);
                                  // The plain value is stored, not the normalised one: on a linear
                                  // 0..100 range, a normalised 0.5 is stored as 50.
                                  child.setProperty (ids::value, static_cast<double> (p.convertFrom0to1 (p.getValue())), nullptr);
                                  snapshot.appendChild (child, nullptr);
                              });
    return snapshot;
}

void applySnapshot (juce::AudioProcessorValueTreeState& tree, const juce::ValueTree& snapshot)
{
    // Children are applied in stored order. Ids that match no parameter are skipped, and
    // parameters with no child keep their current value.
    for (const auto& child : snapshot)
    {
        const auto paramId = child.getProperty (ids::id).toString();
        if (paramId == bypassId)
            continue;
        // The range maps the stored plain value back to 0..1 before the gesture compares and sets
        // it.
        if (auto* p = tree.getParameter (paramId))
            setWithGesture (*p, p->convertTo0to1 (readStoredValue (child.getProperty (ids::value))));
    }
}

void resetParametersToDefaults (juce::AudioProcessorValueTreeState& tree)
{
    forEachSnapshotParameter (tree,
                              [] (juce::RangedAudioParameter& p)
                              { setWithGesture (p, p.convertTo0to1 (p.convertFrom0to1 (p.getDefaultValue()))); });
}

StickyParameters captureStickyParameters (juce::AudioProcessorValueTreeState& tree,
                                          const juce::String& pluginShortName,
                                          bool withMix)
{
    StickyParameters sticky;
    // The result is empty unless withMix is set, the name matches and a mix parameter exists; the
    // stored value is normalised.
    if (withMix && pluginShortName == stickyMixOwner)
        if (auto* mix = tree.getParameter (mixId))
            sticky.emplace_back (mix, mix->getValue());
    return sticky;
}

void restoreStickyParameters (const StickyParameters& sticky)
{
    // Restores without a gesture, and skips null entries and values that are already equal.
    for (const auto& [parameter, saved] : sticky)
        if (parameter != nullptr && parameter->getValue() != saved)
            parameter->setValueNotifyingHost (saved);
}

bool writePresetFile (juce::AudioProcessorValueTreeState& tree,
                      const juce::String& pluginShortName,
                      const juce::String& description,
                      const juce::File& destination)
{
    // Metadata is added as properties of the snapshot root, beside the PARAM children.
    auto snapshot = captureSnapshot (tree);
    snapshot.setProperty (ids::plugin, pluginShortName, nullptr);
    snapshot.setProperty (ids::formatVersion, 1, nullptr);
    if (description.isNotEmpty())
        snapshot.setProperty (ids::description, description, nullptr);
    snapshot.setProperty (ids::savedBy, productVersion, nullptr);
    // Characters are stripped before createXml, so the written file can be parsed again.
    dropCharactersXmlCannotHold (snapshot);

    // Gives up before writing when the parent folder cannot be created.
    if (! destination.getParentDirectory().createDirectory())
        return false;

    const auto xml = snapshot.createXml();
    // Writes straight to the destination. The result is false when the XML could not be built or
    // the write failed.
    return xml != nullptr && xml->writeTo (destination);
}

std::optional<juce::ValueTree> readPresetFile (const juce::File& file)
{
    // Only parsing is checked: the plugin name, the format version and the children are left to
    // the caller.
    const auto xml = parseXmlFileSafely (file);
    if (xml == nullptr)
        return std::nullopt;
    auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.isValid())
        return std::nullopt;
    return tree;
}

bool writeFavouritesFile (const juce::StringArray& keys, const juce::File& destination)
{
    if (! destination.getParentDirectory().createDirectory())
        return false;

    // For keys {"a","b"} this gives "a\r\nb\r\n". An empty list gives a lone "\r\n".
    const auto text = (keys.joinIntoString ("\n") + "\n").replace ("\n", "\r\n");

    // The text goes to a temporary file first, so a failed write leaves the old destination
    // untouched.
    juce::TemporaryFile temp (destination);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk())
            return false;
        // The bytes the text holds: JUCE's count assumes they are well formed.
        const char* bytes = text.toRawUTF8();
        out.write (bytes, std::strlen (bytes));
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

juce::StringArray readFavouritesFile (const juce::File& file)
{
    juce::StringArray keys;
    if (! file.existsAsFile())
        return keys;

    juce::StringArray lines;
    // addLines splits at CR, LF or both, so CR LF files read back with no stray CR. Lines are kept
    // untrimmed, and blank ones are dropped.
    lines.addLines (file.loadFileAsString());
    // A line that is not well-formed UTF-8 cannot name a preset.
    for (const auto& line : lines)
        if (line.trim().isNotEmpty() && isWellFormedUtf8 (line))
            keys.add (line);
    return keys;
}

bool isApplyingSnapshot (const juce::AudioProcessorValueTreeState& tree)
{
    const auto* processor = orvekProcessorOf (tree);
    return processor != nullptr && processor->isApplyingSnapshot();
}

ScopedSnapshotApplication::ScopedSnapshotApplication (juce::AudioProcessorValueTreeState& t) : tree (t)
{
    // A count, not a flag, so nested scopes stack and the marking lasts until the outermost one
    // ends.
    if (auto* processor = orvekProcessorOf (tree))
        ++processor->snapshotApplications;
}

ScopedSnapshotApplication::~ScopedSnapshotApplication()
{
    // Undoes the constructor's increment on the same processor.
    if (auto* processor = orvekProcessorOf (tree))
        --processor->snapshotApplications;
}
} // namespace orvek
