// setStateInformation with any bytes a host might hand back. Beyond the
// sanitizers' own checks: the parameters stay within range, a restored state
// saves the values the parameters hold and the same bytes the second time,
// and the processor still produces finite audio.
#include "FuzzSupport.h"

#include "framework/processor/SafeXml.h"
#include "framework/processor/Snapshot.h"

#include <cstdlib>

namespace
{
// Created once and never deleted; every input uses the same processor.
vesk::VeskProcessor* processor = nullptr;
// State saved just after prepareToPlay, with every parameter still at its default, and restored
// before each input.
juce::MemoryBlock defaults;

// Saves the processor's current state exactly as getStateInformation produces it.
void saveSeed (const juce::File& folder, const juce::String& name)
{
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    fuzzing::writeSeed (folder, name, state.getData(), state.getSize());
}

// XML written by hand, wrapped as the host would store it.
void wrappedSeed (const juce::File& folder, const juce::String& name, const juce::String& xmlText)
{
    // A hand-written seed must parse; one that does not is a finding and ends the seed run.
    auto xml = juce::parseXML (xmlText);
    if (xml == nullptr)
        fuzzing::finding ("a hand-written seed does not parse", name);
    juce::MemoryBlock state;
    // copyXmlToBinary puts JUCE's binary header in front of the XML text.
    juce::AudioProcessor::copyXmlToBinary (*xml, state);
    fuzzing::writeSeed (folder, name, state.getData(), state.getSize());
}

void writeSeeds (const juce::File& folder)
{
    // Fixed seed 1, so the corpus is the same on each run.
    juce::Random random (1);
    saveSeed (folder, "default");
    for (int i = 0; i < 8; ++i)
    {
        fuzzing::randomiseParameters (*processor, random);
        saveSeed (folder, "random-" + juce::String (i));
    }

    // Randomised between the abCompare calls, so the saved state carries compare data with slot 1
    // and then slot 0 selected.
    processor->abCompare.copyToOther();
    fuzzing::randomiseParameters (*processor, random);
    processor->abCompare.select (1);
    fuzzing::randomiseParameters (*processor, random);
    saveSeed (folder, "ab-b-active");
    processor->abCompare.select (0);
    saveSeed (folder, "ab-a-active");

    // Settings that are not parameters, stored with the state: UI scale, finish and preset name.
    processor->setUiScale (1.75f);
    processor->setOnyxFinish (0);
    processor->apvts.state.setProperty (orvek::ids::presetName, "Dub Spiral", nullptr);
    saveSeed (folder, "editor-settings");

    // Hand-written states: no version attributes, odd values and duplicate IDs, broken A/B data,
    // another root tag, and nested or non-element content.
    wrappedSeed (folder, "before-versions",
                 R"(<ORVEK_STATE presetName="Old"><PARAM id="feedback" value="55.0"/><PARAM id="mode" value="1.0"/></ORVEK_STATE>)");
    wrappedSeed (folder, "odd-values",
                 R"(<ORVEK_STATE stateVersion="1" savedBy="1.0.12"><PARAM id="feedback" value="nan"/><PARAM id="timeL" value="inf"/>)"
                 R"(<PARAM id="mix" value="-1e39"/><PARAM id="output" value="abc"/><PARAM id="noteL" value="1e9"/>)"
                 R"(<PARAM id="bypass" value="-0"/><PARAM id="width" value="0x10"/><PARAM id="nonsense" value="3"/>)"
                 R"(<PARAM id="feedback" value="20"/><PARAM value="1"/><AB_COMPARE active="5"><SNAPSHOT><PARAM id="mix" value="70"/></SNAPSHOT></AB_COMPARE></ORVEK_STATE>)");
    wrappedSeed (folder, "ab-odd",
                 R"(<ORVEK_STATE stateVersion="7" uiScale="-3" onyxFinish="99"><AB_COMPARE active="-1"><OTHER><PARAM id="feedback" value="99"/></OTHER>)"
                 R"(<SNAPSHOT/></AB_COMPARE><AB_COMPARE active="1"/></ORVEK_STATE>)");
    wrappedSeed (folder, "other-root", R"(<SOMETHING_ELSE><PARAM id="feedback" value="10"/></SOMETHING_ELSE>)");
    wrappedSeed (folder, "nested",
                 R"(<ORVEK_STATE><PARAM id="feedback" value="10"><PARAM id="mix" value="90"/></PARAM><![CDATA[text]]><!-- c --></ORVEK_STATE>)");
}

// What a host reads from a parameter is what its saved value says.
void expectSavedValuesHeld (const juce::MemoryBlock& saved)
{
    // Read back with the project's binary-XML reader; a saved state that cannot be read is a
    // finding.
    const auto xml = orvek::parseBinaryXmlSafely (saved.getData(), (int) saved.getSize());
    if (xml == nullptr)
        fuzzing::finding ("a restored state saves as no state");
    // Only direct PARAM children are checked; an id the tree does not know gives null from
    // getRawParameterValue and is skipped.
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
    {
        const auto id = child->getStringAttribute ("id");
        // The saved double, cast to float, must equal the held value exactly, with no tolerance,
        // so the saved text has to round-trip to the same float.
        if (auto* held = processor->apvts.getRawParameterValue (id))
            if (static_cast<float> (child->getDoubleAttribute ("value")) != held->load())
                fuzzing::finding ("a restored state saves a value its parameter does not hold",
                                  id + " holds " + juce::String (held->load()) + ", saved as \""
                                      + child->getStringAttribute ("value") + "\"");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzzing::startJuce();
    processor = new vesk::VeskProcessor();
    // A low rate keeps the engine's reset, which every input pays for, cheap.
    processor->prepareToPlay (8000.0, 64);
    // Captured after prepareToPlay, so the defaults come from a prepared processor.
    processor->getStateInformation (defaults);
    if (const auto folder = fuzzing::seedFolderRequested(); folder != juce::File())
    {
        writeSeeds (folder);
        std::exit (0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Every input starts from the defaults, so that a finding replays on its own.
    processor->setStateInformation (defaults.getData(), (int) defaults.getSize());
    // Any bytes, with the size cast to int; setStateInformation has to cope with malformed data on
    // its own.
    processor->setStateInformation (data, (int) size);
    fuzzing::expectParametersInRange (*processor, "after restoring the state");

    juce::MemoryBlock first, second;
    // Save, check, restore that save and save again: a restored state must come back unchanged
    // from restore-then-save.
    processor->getStateInformation (first);
    expectSavedValuesHeld (first);
    processor->setStateInformation (first.getData(), (int) first.getSize());
    processor->getStateInformation (second);
    // On a mismatch both states are printed as text, skipping their first 8 bytes so the text
    // starts past the header.
    if (first != second)
        fuzzing::finding ("a restored state saves as other bytes the second time",
                          juce::String::createStringFromData ((const char*) first.getData() + 8, (int) first.getSize() - 8)
                              + "\n----\n"
                              + juce::String::createStringFromData ((const char*) second.getData() + 8, (int) second.getSize() - 8));

    // The audio check comes last, on the state the round trip left.
    fuzzing::expectFiniteProcessing (*processor, "after restoring the state");
    return 0;
}
