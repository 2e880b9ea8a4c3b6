// Preset files with any content: the reader itself, a load from the preset
// list (rescan, load, modified check) and the user default. The parameters
// stay within range and the processor still produces finite audio.
#include "FuzzSupport.h"

#include "framework/processor/Snapshot.h"

#include <cstdlib>

namespace
{
// Created once and never deleted; every input runs against the same processor and its preset
// manager.
vesk::VeskProcessor* processor = nullptr;
// Fixed paths set in LLVMFuzzerInitialize: the reader's scratch copy, a user preset the rescan is
// expected to list as "Fuzzed", and the user default in the preset root folder.
juce::File scratchFile, listedFile, defaultFile;

// Most seeds come from the real preset writer, so the corpus starts from files it produces;
// hand-written XML covers the odd cases.
void writeSeeds (const juce::File& folder)
{
    auto& tree = processor->apvts;
    // Fixed seed 2, so each seed-writing run yields the same random presets.
    juce::Random random (2);
    const auto written = [&] (const juce::String& name, const juce::String& description)
    {
        const auto file = folder.getChildFile (name);
        if (! orvek::writePresetFile (tree, processor->pluginName, description, file))
            fuzzing::finding ("could not write a preset seed", name);
    };
    written ("default", {});
    // Six random presets; odd i get a description, e.g. i = 3 writes "Seed number 3", and even i
    // get none.
    for (int i = 0; i < 6; ++i)
    {
        fuzzing::randomiseParameters (*processor, random);
        written ("random-" + juce::String (i), i % 2 == 0 ? juce::String() : "Seed number " + juce::String (i));
    }
    written ("described", juce::String::fromUTF8 ("Quotes \" & <tags> 'apostrophes', tabs\tand \xc3\xa9t\xc3\xa9 \xe2\x99\xab ")
                              + juce::String::repeatedString ("long text ", 20));

    // An XML declaration with CRLF line ends and a blank line, put in front of the first two
    // hand-written seeds.
    const juce::String declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";
    // A root tag other than SNAPSHOT, with parameter IDs that exist.
    fuzzing::writeSeed (folder, "other-root", declaration + R"(<PRESET><PARAM id="feedback" value="70"/><PARAM id="mode" value="2"/></PRESET>)");
    // Non-numeric, infinite and oversized values, the bypass and an unknown ID, a PARAM with no
    // value, a foreign plugin name and format version, and a NOTE element.
    fuzzing::writeSeed (folder, "odd-values",
                        declaration + R"(<SNAPSHOT plugin="Other" formatVersion="99"><PARAM id="feedback" value="nan"/>)"
                                      R"(<PARAM id="timeL" value="-inf"/><PARAM id="mix" value="1e40"/><PARAM id="noteR" value="x"/>)"
                                      R"(<PARAM id="bypass" value="1"/><PARAM id="unknown" value="1"/><PARAM id="drive"/><NOTE id="width" value="150"/></SNAPSHOT>)");
    fuzzing::writeSeed (folder, "doctype",
                        R"(<?xml version="1.0"?><!DOCTYPE SNAPSHOT [<!ENTITY e "70">]><SNAPSHOT><PARAM id="feedback" value="&e;"/></SNAPSHOT>)");
    fuzzing::writeSeed (folder, "entities",
                        R"(<SNAPSHOT description="&amp;&lt;&gt;&quot;&apos;&#65;&#x42;"><PARAM id="feedback" value="&#52;&#48;"/></SNAPSHOT>)");
    fuzzing::writeSeed (folder, "bom", juce::String::fromUTF8 ("\xef\xbb\xbf") + R"(<SNAPSHOT><PARAM id="mix" value="50"/></SNAPSHOT>)");
    fuzzing::writeSeed (folder, "comments-cdata",
                        R"(<!-- c --><SNAPSHOT><![CDATA[ <PARAM id="mix" value="1"/> ]]><PARAM id="mix" value="10"></PARAM></SNAPSHOT><!-- end -->)");
    // Ends in the middle of an attribute name, so the XML is not well formed.
    fuzzing::writeSeed (folder, "truncated", R"(<SNAPSHOT><PARAM id="feedback" value="40"/><PARAM id="mi)");
    // An empty string, which writeSeed turns into a zero-byte file.
    fuzzing::writeSeed (folder, "empty", juce::String());
}

void checkAfter (const char* what)
{
    fuzzing::expectParametersInRange (*processor, what);
    // The undo history is cleared after every check so that edits recorded by one load are not
    // kept across steps and inputs.
    processor->undoManager.clearUndoHistory();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzzing::startJuce();
    processor = new vesk::VeskProcessor();
    processor->prepareToPlay (8000.0, 64);
    auto& presets = processor->presetManager;
    // The user folder is made up front because the listed copy is written into it for every input.
    presets.getUserPresetFolder().createDirectory();
    scratchFile = fuzzing::scratchFolder().getChildFile ("input.orvekpreset");
    listedFile = presets.getUserPresetFolder().getChildFile ("Fuzzed.orvekpreset");
    defaultFile = presets.getRootFolder().getChildFile ("Default.orvekpreset");
    if (const auto folder = fuzzing::seedFolderRequested(); folder != juce::File())
    {
        writeSeeds (folder);
        // Exits with status 0 once the seeds are written, so no fuzzing runs; the atexit handler
        // from startJuce then removes the temporary home.
        std::exit (0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& presets = processor->presetManager;
    auto& tree = processor->apvts;

    fuzzing::writeInput (scratchFile, data, size);
    // A file the reader rejects gives no snapshot; only the range check below then runs for this
    // step.
    if (const auto snapshot = orvek::readPresetFile (scratchFile))
    {
        if (! snapshot->isValid())
            fuzzing::finding ("the preset reader returned an invalid tree");
        // Held over the reset and the apply; the reset first means parameters missing from the
        // file end at their defaults instead of keeping values from earlier steps.
        orvek::ScopedSnapshotApplication applying (tree);
        orvek::resetParametersToDefaults (tree);
        orvek::applySnapshot (tree, *snapshot);
    }
    checkAfter ("after applying what the preset reader returned");

    // The same file as a user preset in the list, loaded as the browser would.
    fuzzing::writeInput (listedFile, data, size);
    // The rescan picks up the file just written; the loop keeps the last user entry named "Fuzzed"
    // and never picks a factory entry of that name.
    presets.rescan();
    int index = -1;
    for (int i = 0; i < (int) presets.entries.size(); ++i)
        if (! presets.entries[(size_t) i].isFactory && presets.entries[(size_t) i].name == "Fuzzed")
            index = i;
    // The entry must be listed whatever the file holds, so a missing entry is a finding even for
    // unreadable input.
    if (index < 0)
        fuzzing::finding ("the rescan did not list the user preset");
    presets.load (index);
    // The result is discarded; the call only runs the modified check on the loaded state.
    juce::ignoreUnused (presets.isModified());
    checkAfter ("after loading the preset from the list");

    // And as the user default.
    fuzzing::writeInput (defaultFile, data, size);
    presets.loadDefault();
    checkAfter ("after loading the user default");
    // Deleted again so the user default exists only during this step.
    defaultFile.deleteFile();

    // The audio check runs once, after all three loads.
    fuzzing::expectFiniteProcessing (*processor, "after the preset loads");
    return 0;
}
