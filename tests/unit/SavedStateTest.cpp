/*
 * Drives a StateTestProcessor through getStateInformation and setStateInformation to pin down the
 * layout of the saved state and what a load does with it. A save writes an ORVEK_STATE element
 * whose attributes are the preset name, the editor settings, stateVersion and savedBy. Under it go
 * one PARAM child per parameter and, last, an AB_COMPARE element holding the inactive slot. A load
 * replaces the values, the name, the editor settings and the A/B store, calls upgradeState for a
 * missing or old version, and clears the undo history. Bytes that are not a readable state of this
 * plugin leave all of these untouched.
 */
#include "framework/processor/ExactNormalisedValue.h"
#include "framework/processor/Snapshot.h"
#include "support/StateTestProcessor.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace juce
{
// JUCE's own step of its message loop (defined by its Linux messaging code).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

using testing_support::StateTestProcessor;

namespace
{
// Returns the bytes getStateInformation writes, so tests can compare whole saves with ==.
juce::MemoryBlock save (juce::AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void load (juce::AudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// Raw state bytes around any text, as JUCE's binary wrapping lays them out.
juce::MemoryBlock wrap (const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    // The stored length is the UTF-8 byte count, matching the bytes written on the next line.
    out.writeInt (static_cast<int> (text.getNumBytesAsUTF8()));
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& block)
{
    // Unwraps with JUCE's own reader rather than the plugin's, so the saved layout is checked
    // apart from the plugin's reading code.
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
}

juce::StringArray attributeNames (const juce::XmlElement& e)
{
    juce::StringArray names;
    // Keeps the names in stored order, so tests can check the order of the attributes as well as
    // which ones are present.
    for (int i = 0; i < e.getNumAttributes(); ++i)
        names.add (e.getAttributeName (i));
    return names;
}

std::vector<float> normalisedValues (juce::AudioProcessor& p)
{
    std::vector<float> values;
    // One normalised value per parameter in getParameters order; the round-trip test relies on
    // bypass being the last entry.
    for (auto* param : p.getParameters())
        values.push_back (param->getValue());
    return values;
}

juce::String presetNameOf (StateTestProcessor& p)
{
    // Falls back to "Default" when the tree holds no preset name.
    return p.apvts.state.getProperty (orvek::ids::presetName, "Default").toString();
}

// A processor set up away from every default, with B active and A different.
void makeDistinct (StateTestProcessor& p)
{
    // These first values land in slot A while it is active, and bypass is set once for both slots.
    p.param ("mix").setValueNotifyingHost (0.333f);
    p.param ("cutoff").setValueNotifyingHost (0.37f);
    p.param ("time").setValueNotifyingHost (0.61f);
    p.setPlain ("mode", 1.0f);
    p.param ("bypass").setValueNotifyingHost (1.0f);
    p.apvts.state.setProperty (orvek::ids::presetName, "Tape Room", nullptr);
    // After switching to B, mix, cutoff and freeze are changed, so the two slots differ and A
    // stays in the store.
    p.abCompare.select (1);
    p.param ("mix").setValueNotifyingHost (0.9f);
    p.param ("cutoff").setValueNotifyingHost (0.123f);
    p.setPlain ("freeze", 1.0f);
    // Both editor settings move away from their fresh values of 1.0 and 1.
    p.setUiScale (1.25f);
    p.setOnyxFinish (0);
}

// Records each stored version that upgradeState is called with, instead of changing the tree, so
// tests can count the calls.
class UpgradeRecorder : public StateTestProcessor
{
public:
    std::vector<int> versions;

protected:
    void upgradeState (juce::ValueTree&, int storedVersion) override { versions.push_back (storedVersion); }
};

// Valid values for all six parameters, reused as the body of hand-built states.
const char* const paramsText = "<PARAM id=\"mix\" value=\"10.0\"/><PARAM id=\"cutoff\" value=\"500.0\"/>"
                               "<PARAM id=\"time\" value=\"100.0\"/><PARAM id=\"mode\" value=\"2.0\"/>"
                               "<PARAM id=\"freeze\" value=\"1.0\"/><PARAM id=\"bypass\" value=\"0.0\"/>";
} // namespace

TEST (SavedState, ARoundTripRestoresValuesNameEditorSettingsAndBothSlots)
{
    StateTestProcessor source;
    makeDistinct (source);
    // Reads B, switches to A to read it, then goes back to B, so B is the active slot at save
    // time.
    const auto onB = normalisedValues (source);
    source.abCompare.select (0);
    const auto onA = normalisedValues (source);
    source.abCompare.select (1);
    const auto saved = save (source);

    StateTestProcessor target;
    load (target, saved);
    EXPECT_EQ (normalisedValues (target), onB);
    EXPECT_EQ (presetNameOf (target), "Tape Room");
    EXPECT_EQ (target.getUiScale(), 1.25f);
    EXPECT_EQ (target.getOnyxFinish(), 0);
    // Only the inactive slot, A, is held in the store; the active slot's values live in the
    // parameters.
    EXPECT_EQ (target.abCompare.active.load(), 1);
    EXPECT_TRUE (target.abCompare.slots[0].isValid());
    EXPECT_FALSE (target.abCompare.slots[1].isValid());

    // Changing time on B before switching away shows that leaving B stores B's current values, not
    // the ones loaded.
    target.param ("time").setValueNotifyingHost (0.2f);
    const auto afterReload = normalisedValues (target);
    target.abCompare.select (0);
    auto expectedA = onA;
    expectedA.back() = 1.0f; // "bypass" is not part of a slot
    EXPECT_EQ (normalisedValues (target), expectedA);
    target.abCompare.select (1);
    EXPECT_EQ (normalisedValues (target), afterReload);
}

TEST (SavedState, ASecondSaveAfterARestoreGivesTheSameBytes)
{
    StateTestProcessor source;
    makeDistinct (source);
    const auto saved = save (source);

    StateTestProcessor target;
    load (target, saved);
    // Restoring and then saving must reproduce the bytes exactly, including attribute order and
    // number text; the third processor shows that nothing drifts over repeated rounds.
    EXPECT_EQ (save (target), saved);

    StateTestProcessor third;
    load (third, save (target));
    EXPECT_EQ (save (third), saved);
}

TEST (SavedState, AStoredValueAParameterCannotHoldIsSavedAgainAsItIsHeld)
{
    // What each parameter holds after a restore of the stored text (nullptr:
    // a child without a value); "time" is 1 to 2000, so 0 is outside it.
    struct Row
    {
        const char* stored;
        float freeze, mode, mix, time;
    };
    // With "0.7", freeze reads as on, mode rounds to 1, mix keeps 0.7 and time clamps to 1; "1e30"
    // takes each parameter to its top; with no value, each parameter takes its default of 0, 0, 50
    // or 400.
    const Row rows[] = {
        { "0.7", 1, 1, 0.7f, 1 }, { "0.3", 0, 0, 0.3f, 1 }, { "abc", 0, 0, 0, 1 },       { "nan", 0, 0, 0, 1 },
        { "2", 1, 2, 2, 2 },      { "-1", 0, 0, 0, 1 },     { "1e30", 1, 2, 100, 2000 }, { nullptr, 0, 0, 50, 400 },
    };
    struct Column
    {
        const char* id;
        float Row::*expected;
        float other; // a held value to restore over, unless it is the expected one
        float otherStill;
    };
    const Column columns[] = {
        { "freeze", &Row::freeze, 1, 0 },
        { "mode", &Row::mode, 1, 2 },
        { "mix", &Row::mix, 50, 20 },
        { "time", &Row::time, 400, 900 },
    };

    for (const auto& column : columns)
        for (const auto& row : rows)
            for (const bool heldAsItReads : { true, false })
            {
                const float expected = row.*column.expected;
                // When the expected value equals other, otherStill is used instead: for mix with
                // no stored value, 50 equals other, so mix starts at 20 and the load must move it
                // to 50.
                const float heldBefore = heldAsItReads ? expected : (column.other != expected ? column.other : column.otherStill);
                const auto what = juce::String (column.id) + " = " + (row.stored != nullptr ? row.stored : "(none)")
                                  + " over " + juce::String (heldBefore);

                StateTestProcessor p;
                // Starts from this processor's own save, so every other child is valid and only
                // the value under test is odd.
                auto xml = xmlOf (save (p));
                ASSERT_NE (xml, nullptr);
                auto* child = xml->getChildByAttribute ("id", column.id);
                if (row.stored != nullptr)
                    child->setAttribute ("value", row.stored);
                else
                    child->removeAttribute ("value");
                // An unknown PARAM with a non-numeric value, and a slot PARAM whose value freeze
                // would round, are added to show that the later save copies them as they are.
                xml->createNewChildElement ("PARAM")->setAttribute ("id", "unknown");
                xml->getChildByAttribute ("id", "unknown")->setAttribute ("value", "abc");
                auto* slot = xml->getChildByName ("AB_COMPARE")->createNewChildElement ("SNAPSHOT")->createNewChildElement ("PARAM");
                slot->setAttribute ("id", "freeze");
                slot->setAttribute ("value", "0.7");

                auto& parameter = p.param (column.id);
                // exactNormalisedValue puts the plain value on heldBefore within 1e-3, which the
                // next line checks.
                parameter.setValueNotifyingHost (orvek::exactNormalisedValue (parameter, heldBefore));
                ASSERT_NEAR (p.plain (column.id), heldBefore, 1.0e-3f) << what;
                save (p); // the tree has caught up with it, as the tree's timer does
                juce::MemoryBlock stored;
                juce::AudioProcessor::copyXmlToBinary (*xml, stored);
                load (p, stored);

                // Reads the value the audio side sees, then requires plain() to agree with it
                // exactly.
                const float held = p.apvts.getRawParameterValue (column.id)->load();
                EXPECT_NEAR (held, expected, 1.0e-3f) << what;
                EXPECT_EQ (p.plain (column.id), held) << what;

                const auto first = save (p);
                const auto saved = xmlOf (first);
                ASSERT_NE (saved, nullptr);
                // The saved text is the held value formatted as a double var, so "abc" for time is
                // saved as 1 and "1e30" as 2000, not as the text that was stored.
                EXPECT_EQ (saved->getChildByAttribute ("id", column.id)->getStringAttribute ("value"),
                           juce::var (static_cast<double> (held)).toString())
                    << what;
                // Only the parameters' own values are rewritten.
                EXPECT_EQ (saved->getChildByAttribute ("id", "unknown")->getStringAttribute ("value"), "abc") << what;
                EXPECT_EQ (saved->getChildByName ("AB_COMPARE")->getChildByName ("SNAPSHOT")->getChildByName ("PARAM")->getStringAttribute ("value"), "0.7") << what;

                // Reloading that save and saving again gives the same bytes, so the corrected
                // value stays put.
                load (p, first);
                EXPECT_EQ (save (p), first) << what;
            }
}

TEST (SavedState, SavedXmlEndsWithVersionAndWriterAndHoldsTheInactiveSlotLast)
{
    StateTestProcessor p;
    makeDistinct (p);
    const auto xml = xmlOf (save (p));
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("ORVEK_STATE"));
    // The preset name and editor settings come first, and stateVersion and savedBy always close
    // the list.
    EXPECT_EQ (attributeNames (*xml), juce::StringArray ({ "presetName", "uiScale", "onyxFinish", "stateVersion", "savedBy" }));
    EXPECT_EQ (xml->getStringAttribute ("stateVersion"), "1");
    EXPECT_EQ (xml->getStringAttribute ("savedBy"), "1.0.12");
    EXPECT_EQ (xml->getStringAttribute ("uiScale"), "1.25");
    EXPECT_EQ (xml->getStringAttribute ("onyxFinish"), "0");

    // Six PARAM children, one per parameter, then AB_COMPARE as the seventh.
    ASSERT_EQ (xml->getNumChildElements(), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE (xml->getChildElement (i)->hasTagName ("PARAM"));
    const auto* ab = xml->getChildElement (6);
    ASSERT_TRUE (ab->hasTagName ("AB_COMPARE"));
    EXPECT_EQ (attributeNames (*ab), juce::StringArray ({ "active" }));
    // active is 1 because makeDistinct ends on B, so the single SNAPSHOT held is slot A.
    EXPECT_EQ (ab->getStringAttribute ("active"), "1");
    ASSERT_EQ (ab->getNumChildElements(), 1);
    const auto* slot = ab->getChildElement (0);
    EXPECT_TRUE (slot->hasTagName ("SNAPSHOT"));
    // Five children, because a slot holds every parameter except bypass.
    EXPECT_EQ (slot->getNumChildElements(), 5);
    EXPECT_EQ (slot->getChildByAttribute ("id", "bypass"), nullptr);
}

TEST (SavedState, AFreshProcessorSavesNoEditorSettingsAndAnEmptyStore)
{
    StateTestProcessor p;
    EXPECT_EQ (p.getUiScale(), 1.0f);
    EXPECT_EQ (p.getOnyxFinish(), 1);
    const auto xml = xmlOf (save (p));
    ASSERT_NE (xml, nullptr);
    // A fresh processor writes only stateVersion and savedBy: no preset name and no editor
    // setting, since none has been set.
    EXPECT_EQ (attributeNames (*xml), juce::StringArray ({ "stateVersion", "savedBy" }));
    const auto* ab = xml->getChildByName ("AB_COMPARE");
    ASSERT_NE (ab, nullptr);
    EXPECT_EQ (ab, xml->getChildElement (xml->getNumChildElements() - 1));
    // The fallback of -1 tells a missing attribute apart from a stored 0.
    EXPECT_EQ (ab->getIntAttribute ("active", -1), 0);
    EXPECT_EQ (ab->getNumChildElements(), 0);
}

TEST (SavedState, EditorSettingsAreWrittenAtSaveTimeInTheOrderFirstSet)
{
    StateTestProcessor p;
    p.setOnyxFinish (1);
    p.setUiScale (2.0f);
    p.setUiScale (1.5f);
    EXPECT_FALSE (p.apvts.state.hasProperty (orvek::ids::uiScale)); // the live tree is left alone
    EXPECT_FALSE (p.apvts.state.hasProperty (orvek::ids::onyxFinish));

    const auto xml = xmlOf (save (p));
    ASSERT_NE (xml, nullptr);
    // onyxFinish comes first because it was set first; setting uiScale a second time keeps its
    // place and takes the newer value.
    EXPECT_EQ (attributeNames (*xml), juce::StringArray ({ "onyxFinish", "uiScale", "stateVersion", "savedBy" }));
    EXPECT_EQ (xml->getStringAttribute ("uiScale"), "1.5");

    StateTestProcessor target;
    // target set uiScale before the load, yet afterwards the order follows the loaded state, with
    // onyxFinish first.
    target.setUiScale (0.75f);
    load (target, save (p));
    target.setUiScale (1.75f);
    const auto again = xmlOf (save (target));
    EXPECT_EQ (attributeNames (*again), juce::StringArray ({ "onyxFinish", "uiScale", "stateVersion", "savedBy" }));
    EXPECT_EQ (again->getStringAttribute ("uiScale"), "1.75");
}

TEST (SavedState, AStateWithoutEditorSettingsResetsThem)
{
    StateTestProcessor p;
    p.setUiScale (2.0f);
    p.setOnyxFinish (0);
    // The state has parameters but no uiScale or onyxFinish, so both return to their fresh values
    // instead of keeping 2.0 and 0.
    load (p, wrap (juce::String ("<ORVEK_STATE stateVersion=\"1\">") + paramsText + "</ORVEK_STATE>"));
    EXPECT_EQ (p.getUiScale(), 1.0f);
    EXPECT_EQ (p.getOnyxFinish(), 1);
}

TEST (SavedState, AMissingParamTakesItsDefaultAndTheRestApply)
{
    StateTestProcessor p;
    // time and mix are moved first, so a parameter that the state leaves out visibly returns to
    // its default instead of keeping 1500.
    p.setPlain ("time", 1500.0f);
    p.setPlain ("mix", 80.0f);
    load (p, wrap ("<ORVEK_STATE stateVersion=\"1\"><PARAM id=\"mix\" value=\"10.0\"/><PARAM id=\"mode\" value=\"2.0\"/>"
                   "<PARAM id=\"unknown\" value=\"3.0\"/></ORVEK_STATE>"));
    EXPECT_EQ (p.plain ("mix"), 10.0f);
    EXPECT_EQ (p.plain ("mode"), 2.0f);
    EXPECT_NEAR (p.plain ("time"), 400.0f, 1.0e-3f);
    EXPECT_NEAR (p.plain ("cutoff"), 1000.0f, 0.01f);
    // The unknown child stays in the live tree even though no parameter reads it.
    EXPECT_TRUE (p.apvts.state.getChildWithProperty (orvek::ids::id, "unknown").isValid());
}

TEST (SavedState, UpgradeIsCalledOnceWithZeroForStatesBeforeTheVersionExisted)
{
    struct Case
    {
        const char* versionAttribute;
        std::vector<int> calls;
    };
    // A missing attribute, 0, negative numbers and unreadable text each lead to exactly one call
    // with 0; version 1 and the largest int lead to no call.
    const Case cases[] = {
        { "", { 0 } },
        { " stateVersion=\"0\"", { 0 } },
        { " stateVersion=\"1\"", {} },
        { " stateVersion=\"2147483647\"", {} },
        { " stateVersion=\"-5\"", { 0 } },
        { " stateVersion=\"-2147483648\"", { 0 } },
        { " stateVersion=\"nan\"", { 0 } },
    };
    for (const auto& c : cases)
    {
        UpgradeRecorder p;
        load (p, wrap (juce::String ("<ORVEK_STATE") + c.versionAttribute + ">" + paramsText + "</ORVEK_STATE>"));
        EXPECT_EQ (p.versions, c.calls) << c.versionAttribute;
        // mix is checked in every case to show the parameters are applied whether or not an
        // upgrade ran.
        EXPECT_EQ (p.plain ("mix"), 10.0f) << c.versionAttribute;
    }
}

TEST (SavedState, TheActiveSlotIsClampedAndTheSavedSlotIsTheOtherOne)
{
    struct Case
    {
        const char* active;
        int expected;
    };
    // Values outside 0 to 1 clamp to the nearer slot, and "nan" reads as 0.
    const Case cases[] = { { "5", 1 }, { "-1", 0 }, { "1", 1 }, { "0", 0 }, { "nan", 0 } };
    for (const auto& c : cases)
    {
        StateTestProcessor p;
        load (p, wrap (juce::String ("<ORVEK_STATE stateVersion=\"1\">") + paramsText + "<AB_COMPARE active=\"" + c.active
                       + "\"><SNAPSHOT><PARAM id=\"mix\" value=\"66.0\"/></SNAPSHOT></AB_COMPARE></ORVEK_STATE>"));
        EXPECT_EQ (p.abCompare.active.load(), c.expected) << c.active;
        // The stored SNAPSHOT goes to the slot that is not active, and selecting that slot applies
        // its mix of 66.
        EXPECT_TRUE (p.abCompare.slots[1 - c.expected].isValid()) << c.active;
        p.abCompare.select (1 - c.expected);
        EXPECT_EQ (p.plain ("mix"), 66.0f) << c.active;
    }
}

TEST (SavedState, AStateWithoutABDataEmptiesTheStoreAndExtraABChildrenAreDropped)
{
    StateTestProcessor p;
    // The store is filled before the load, so a load that empties it shows.
    p.abCompare.select (1);
    p.abCompare.copyToOther();
    load (p, wrap (juce::String ("<ORVEK_STATE stateVersion=\"1\">") + paramsText + "</ORVEK_STATE>"));
    EXPECT_EQ (p.abCompare.active.load(), 0);
    EXPECT_FALSE (p.abCompare.slots[0].isValid());
    EXPECT_FALSE (p.abCompare.slots[1].isValid());

    load (p, wrap (juce::String ("<ORVEK_STATE stateVersion=\"1\"><AB_COMPARE active=\"1\"/>") + paramsText
                   + "<AB_COMPARE active=\"0\"/><AB_COMPARE/></ORVEK_STATE>"));
    EXPECT_EQ (p.abCompare.active.load(), 1); // the first one counts
    // AB_COMPARE is taken out of the live tree on load, and a save writes exactly one again.
    EXPECT_FALSE (p.apvts.state.getChildWithName (orvek::ids::abCompare).isValid());
    const auto xml = xmlOf (save (p));
    int abChildren = 0;
    for (auto* child : xml->getChildIterator())
        abChildren += child->hasTagName ("AB_COMPARE") ? 1 : 0;
    EXPECT_EQ (abChildren, 1);
}

TEST (SavedState, LoadingAStateClearsTheUndoHistory)
{
    StateTestProcessor p;
    const auto saved = save (p);
    // Wrapping the change in a gesture puts it in the undo history, which the load must then
    // clear.
    p.param ("mix").beginChangeGesture();
    p.setPlain ("mix", 90.0f);
    p.param ("mix").endChangeGesture();
    ASSERT_TRUE (p.undoManager.canUndo());

    load (p, saved);
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ (p.plain ("mix"), 50.0f);
}

TEST (SavedState, ALoadOnTheHostsThreadClearsTheUndoHistoryOnTheMessageThread)
{
    StateTestProcessor p;
    const auto saved = save (p);
    p.param ("mix").beginChangeGesture();
    p.setPlain ("mix", 90.0f);
    p.param ("mix").endChangeGesture();

    // The load runs on another thread: the values apply there at once, and the undo history is
    // cleared on the message thread.
    std::thread host ([&] { load (p, saved); });
    host.join();
    EXPECT_EQ (p.plain ("mix"), 50.0f);
    // Dispatches up to 100 pending messages, stopping once the history is empty, so the clearing
    // posted by the load can run.
    for (int i = 0; i < 100 && p.undoManager.canUndo(); ++i)
        juce::dispatchNextMessageOnSystemQueue (true);
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST (SavedState, BytesThatAreNotAStateOfThisPluginChangeNothing)
{
    // The fixed seed gives the same random bytes on every run.
    const auto junk = []
    {
        juce::MemoryBlock block (4096);
        juce::Random random (1234);
        random.fillBitsRandomly (block.getData(), block.getSize());
        return block;
    }();
    // 100000 PARAM tags that are never closed, giving deep nesting and an unfinished document.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<PARAM>";

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    const Case cases[] = {
        { "random bytes", junk },
        { "empty", {} },
        { "header only", juce::MemoryBlock ("\x56\x43\x32\x21\x10\x00\x00\x00", 8) },
        { "not xml", wrap ("this is no xml") },
        { "wrong root", wrap (juce::String ("<OTHER_STATE stateVersion=\"1\">") + paramsText + "</OTHER_STATE>") },
        { "snapshot root", wrap (juce::String ("<SNAPSHOT>") + paramsText + "</SNAPSHOT>") },
        { "recursive doctype", wrap ("<!DOCTYPE ORVEK_STATE [<!ENTITY a \"X&a;\">]><ORVEK_STATE presetName=\"&a;\"/>") },
        { "deep nesting", wrap ("<ORVEK_STATE>" + deep) },
        { "truncated", wrap (juce::String ("<ORVEK_STATE stateVersion=\"1\">") + paramsText) },
    };
    for (const auto& c : cases)
    {
        // Each case starts from a changed value, preset name, active slot and undo history, so any
        // partial load would show in the checks below.
        StateTestProcessor p;
        p.setPlain ("mix", 42.0f);
        p.apvts.state.setProperty (orvek::ids::presetName, "Kept", nullptr);
        p.abCompare.select (1);
        p.param ("time").beginChangeGesture();
        p.setPlain ("time", 700.0f);
        p.param ("time").endChangeGesture();
        const auto before = normalisedValues (p);

        p.setStateInformation (c.bytes.getData(), static_cast<int> (c.bytes.getSize()));
        EXPECT_EQ (normalisedValues (p), before) << c.what;
        EXPECT_EQ (presetNameOf (p), "Kept") << c.what;
        EXPECT_EQ (p.abCompare.active.load(), 1) << c.what;
        // The undo history survives as well, so rejected bytes clear nothing.
        EXPECT_TRUE (p.undoManager.canUndo()) << c.what;
    }
}

TEST (SavedState, ValuesThatAreNotFiniteNumbersReadAsZeroThenClamp)
{
    StateTestProcessor p;
    load (p, wrap ("<ORVEK_STATE uiScale=\"nan\" onyxFinish=\"nan\" stateVersion=\"1\">"
                   "<PARAM id=\"mix\" value=\"nan\"/><PARAM id=\"cutoff\" value=\"inf\"/>"
                   "<PARAM id=\"time\" value=\"-inf\"/><PARAM id=\"mode\" value=\"1e999\"/>"
                   "<PARAM id=\"freeze\" value=\"NaN\"/><PARAM id=\"bypass\" value=\"nan\"/>"
                   "<AB_COMPARE active=\"nan\"><SNAPSHOT><PARAM id=\"mix\" value=\"nan\"/></SNAPSHOT></AB_COMPARE>"
                   "</ORVEK_STATE>"));
    // Each non-finite value reads as zero and then clamps into range: mix stays 0, cutoff rises to
    // its floor of 20, and time rises to 1.
    EXPECT_EQ (p.plain ("mix"), 0.0f);
    EXPECT_EQ (p.plain ("cutoff"), 20.0f);
    EXPECT_EQ (p.plain ("time"), 1.0f);
    EXPECT_EQ (p.plain ("mode"), 0.0f);
    EXPECT_EQ (p.plain ("freeze"), 0.0f);
    EXPECT_EQ (p.param ("bypass").getValue(), 0.0f);
    EXPECT_EQ (p.getUiScale(), 1.0f);
    EXPECT_EQ (p.getOnyxFinish(), 0);
    EXPECT_EQ (p.abCompare.active.load(), 0);

    const auto xml = xmlOf (save (p));
    ASSERT_NE (xml, nullptr);
    // After such a load every saved value is finite, and cutoff is written at its clamped floor.
    for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
        EXPECT_TRUE (std::isfinite (param->getDoubleAttribute ("value"))) << param->getStringAttribute ("id");
    EXPECT_EQ (xml->getChildByAttribute ("id", "cutoff")->getStringAttribute ("value"), "20.0");

    // Slot B held a "nan" mix; setting A's mix to 50 first shows that the switch really applies
    // B's value of 0.
    p.setPlain ("mix", 50.0f);
    p.abCompare.select (1);
    EXPECT_EQ (p.plain ("mix"), 0.0f);
}
