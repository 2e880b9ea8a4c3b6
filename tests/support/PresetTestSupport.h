/*
 * Builds a scratch preset setup for one test. ScopedPresetHome points HOME and the XDG variables
 * at a fresh folder and puts them back when it is destroyed, so it should be constructed before
 * the code under test reads those variables. makePresetTestLayout and makeTestFactoryPresets
 * supply five parameters and four factory presets. PresetTestProcessor hands both to
 * OrvekProcessor and adds ParameterAccess helpers, plus checks over the five IDs listed in
 * presetTestIds.
 */
#pragma once

#include "ParameterAccess.h"
#include "framework/processor/OrvekProcessor.h"
#include "framework/processor/ParameterMakers.h"
#include "framework/processor/Snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>

// Readable failure messages for lists of names.
namespace juce
{
// gtest finds PrintTo by argument-dependent lookup, so it has to sit in juce, the namespace of
// StringArray. The " | " separator keeps names that contain spaces apart in the failure text.
inline void PrintTo (const StringArray& names, std::ostream* os)
{
    *os << "{ " << names.joinIntoString (" | ") << " }";
}
} // namespace juce

namespace testing_support
{
// Points HOME and the XDG folders at a fresh folder inside the test run's
// temporary home for one test, and puts the old values back afterwards.
class ScopedPresetHome
{
public:
    ScopedPresetHome()
    {
        // XDG_DOCUMENTS_DIR is saved along with the others so the destructor can put it back even
        // though it is only ever unset here.
        for (const char* name : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR" })
        {
            const char* value = std::getenv (name);
            // nullopt records "was unset", which is not the same as an empty value, so the
            // destructor can unset the variable instead of setting it to an empty string.
            saved[name] = value != nullptr ? std::optional<std::string> (value) : std::nullopt;
        }

        // The parent is the current HOME, which TestMain has already pointed at the run's
        // temporary folder. When HOME is unset, /tmp is used.
        const juce::File parent (juce::CharPointer_UTF8 (saved["HOME"].value_or ("/tmp").c_str()));
        // Picks "preset-home", or a numbered variant when that name is taken, so a second instance
        // under the same parent does not reuse a live folder.
        home = parent.getNonexistentChildFile ("preset-home", "", false);
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_DATA_HOME", dataHome().getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        // Unset so that nothing points the Documents folder somewhere else; root() expects
        // Documents directly under the new home.
        unsetenv ("XDG_DOCUMENTS_DIR");
    }

    ~ScopedPresetHome()
    {
        // Restores every variable recorded in the constructor: a value that was set is written
        // back, and one that was unset is removed again.
        for (const auto& [name, value] : saved)
        {
            if (value.has_value())
                setenv (name.c_str(), value->c_str(), 1);
            else
                unsetenv (name.c_str());
        }
        // The folder is deleted only after the variables are restored, and everything below it
        // goes too, including any favourites and default files.
        home.deleteRecursively();
    }

    juce::File dataHome() const { return home.getChildFile (".local/share"); }
    juce::File trash() const { return dataHome().getChildFile ("Trash"); }
    // The product's document folder under the scratch home; presets(), favouritesFile() and
    // defaultFile() are all derived from it.
    juce::File root() const { return home.getChildFile ("Documents/Kavrick Engineering/Vesk"); }
    juce::File presets() const { return root().getChildFile ("Presets"); }
    juce::File favouritesFile() const { return root().getChildFile ("Favourites.txt"); }
    juce::File defaultFile() const { return root().getChildFile ("Default.orvekpreset"); }

    // Every file and folder below the home, hidden ones included.
    int countEverything() const { return home.findChildFiles (juce::File::findFilesAndDirectories, true).size(); }

    juce::File home;

private:
    // Keyed by variable name, so each of the four variables is saved once.
    std::map<std::string, std::optional<std::string>> saved;
};

// A small layout with the product's short name, so the Mix stays through a
// load as it does in the product.
inline juce::AudioProcessorValueTreeState::ParameterLayout makePresetTestLayout()
{
    // With its centre at 250, the normalised value 0.5 maps to 250 ms, which is also the default.
    juce::NormalisableRange<float> timeRange (1.0f, 2000.0f);
    timeRange.setSkewForCentre (250.0f);

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "mix", 1 }, "Mix",
                                                             juce::NormalisableRange<float> (0.0f, 100.0f), 30.0f));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "time", 1 }, "Time", timeRange, 250.0f));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "feedback", 1 }, "Feedback",
                                                             juce::NormalisableRange<float> (0.0f, 100.0f), 40.0f));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "mode", 1 }, "Mode",
                                                              juce::StringArray { "Stereo", "Ping-Pong", "Mono" }, 0));
    // Sync defaults to on, so a preset that sets "sync" to 0 changes it.
    layout.add (orvek::params::toggle ("sync", "Sync", true));
    return layout;
}

// The same five IDs, in layout order. plainValues and allAtDefaults check only these, so a
// parameter added to the layout also needs adding here.
inline const juce::StringArray& presetTestIds()
{
    static const juce::StringArray ids { "mix", "time", "feedback", "mode", "sync" };
    return ids;
}

// Four factory presets over three sections; "Plain" has no category and so
// sits in "Factory".
inline std::vector<orvek::FactoryPreset> makeTestFactoryPresets()
{
    // "Throw" names an ID the layout lacks, and "Plain" sets no values at all; the quoted words in
    // "Wide" are part of its description.
    return {
        { "Clean", "Mix", { { "time", 100.0f }, { "feedback", 20.0f } }, "A tidy ping" },
        { "Wide", "Mix", { { "mode", 1.0f }, { "time", 500.0f } }, "Wide stereo \"ping bounce\" \"left\" \"right\"" },
        { "Throw", "Vocals", { { "feedback", 70.0f }, { "sync", 0.0f }, { "unknown", 3.0f } }, "Long vocal throw" },
        { "Plain", "", {}, "Nothing added" },
    };
}

class PresetTestProcessor : public ParameterAccess<orvek::OrvekProcessor>
{
public:
    // The processor gets the name "Vesk", the test layout, the test factory presets and both
    // options switched on.
    PresetTestProcessor()
        : ParameterAccess<orvek::OrvekProcessor> (makePresetTestLayout(), "Vesk", makeTestFactoryPresets(),
                                                  orvek::ProcessorOptions { true, true })
    {
    }

    // Returns no editor; these tests drive the processor directly.
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    std::map<juce::String, float> plainValues()
    {
        std::map<juce::String, float> values;
        for (const auto& id : presetTestIds())
            values[id] = plain (id);
        return values;
    }

    // Compares normalised values with a tolerance of 1e-6. Any parameter further than that from
    // its default makes the result false.
    bool allAtDefaults()
    {
        for (const auto& id : presetTestIds())
            if (std::abs (param (id).getValue() - param (id).getDefaultValue()) > 1.0e-6f)
                return false;
        return true;
    }

    // Looks the name up in presetManager.entries and returns the index of the last entry with that
    // name, or -1 when there is none.
    int indexOfEntry (const juce::String& name)
    {
        const auto& entries = presetManager.entries;
        // The i-- > 0 form counts down without unsigned wrap. With an empty list the body never
        // runs and the result is -1.
        for (size_t i = entries.size(); i-- > 0;)
            if (entries[i].name == name)
                return static_cast<int> (i);
        return -1;
    }

protected:
    // The DSP hooks do nothing because the preset tests never process audio.
    void prepareDsp (double, int) override {}
    void processDsp (juce::AudioBuffer<float>&, juce::AudioBuffer<float>*) override {}
};

} // namespace testing_support
