// What the framework writes as XML reads back, whatever text it holds: JUCE
// writes a control character as a character reference, which XML forbids and
// the reader refuses, so such characters are left out when written.
#include "support/PresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using testing_support::PresetTestProcessor;
using testing_support::ScopedPresetHome;

// Characters XML cannot hold, and the ones around them that it can.
const juce::String awkward = juce::String ("a\x01 b\x1f\tc\nd\re") + juce::String::charToString (0xfffe)
                             + juce::String::charToString (0xffff) + juce::String::charToString (0xfffd)
                             + juce::String::charToString (0x1f3b8) + juce::String::charToString (0x7f);
const juce::String awkwardKept = juce::String ("a b\tc\nd\re") + juce::String::charToString (0xfffd)
                                 + juce::String::charToString (0x1f3b8) + juce::String::charToString (0x7f);
} // namespace

TEST (WrittenXmlReadsBack, AStateWhosePresetNameHoldsControlCharactersRestoresWhole)
{
    PresetTestProcessor source;
    source.param ("feedback").setValueNotifyingHost (0.9f);
    source.apvts.state.setProperty (orvek::ids::presetName, awkward, nullptr);
    juce::MemoryBlock block;
    source.getStateInformation (block);
    // The live name stays as it was set.
    EXPECT_EQ (source.apvts.state[orvek::ids::presetName].toString(), awkward);

    PresetTestProcessor restored;
    restored.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_FLOAT_EQ (restored.param ("feedback").getValue(), 0.9f);
    EXPECT_EQ (restored.apvts.state[orvek::ids::presetName].toString(), awkwardKept);
}

TEST (WrittenXmlReadsBack, APresetWhoseDescriptionHoldsControlCharactersReadsBack)
{
    ScopedPresetHome home;
    PresetTestProcessor processor;
    processor.param ("feedback").setValueNotifyingHost (0.9f);
    ASSERT_TRUE (processor.presetManager.saveUserPreset ("Awkward", awkward));

    const auto read = orvek::readPresetFile (home.presets().getChildFile ("Awkward.orvekpreset"));
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ ((*read)[orvek::ids::description].toString(), awkwardKept);
    const auto feedback = read->getChildWithProperty (orvek::ids::id, "feedback");
    EXPECT_FLOAT_EQ ((float) static_cast<double> (feedback[orvek::ids::value]), 90.0f);
}
