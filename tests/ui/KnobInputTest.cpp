/*
 * Exercises the knob's input paths other than dragging: wheel notches and their accumulation, the
 * keyboard table, Ctrl/Alt reset and double-click entry, hover, the context menu with copy and
 * paste, typed text entry and its deferred closing, the accessibility value interface and the
 * eased display value. Most tests build a KnobRig on one Vesk parameter, then read back the
 * parameter and the gesture counter, which records begin/end pairs and nested begins. Feedback
 * runs from 0 to 120 % with a default of 40 %, which is 1/3 normalised.
 */
#include "framework/processor/ParameterMakers.h"
#include "framework/ui/KnobRules.h"
#include "support/KnobTestSupport.h"
#include "support/MessagePump.h"
#include "support/TestProcessors.h"

#include <gtest/gtest.h>

namespace
{
using testing_support::KnobRig;
using Mods = juce::ModifierKeys;
namespace wheel = orvek::wheel;

// Parameter pickers; KnobRig builds its knob and gesture counter on the parameter returned.
juce::RangedAudioParameter& feedback (vesk::VeskProcessor& p) { return *p.feedback; }
juce::RangedAudioParameter& timeL (vesk::VeskProcessor& p) { return *p.timeL; }
juce::RangedAudioParameter& noteL (vesk::VeskProcessor& p) { return *p.noteL; }
juce::RangedAudioParameter& output (vesk::VeskProcessor& p) { return *p.output; }

// Reads the parameter's current value in plain units, for example 45 for feedback at 0.375.
float plainOf (const juce::RangedAudioParameter& p) { return p.convertFrom0to1 (p.getValue()); }

//==============================================================================
TEST (KnobWheel, OneX11ClickIsOneStepAndEachClickAGesture)
{
    KnobRig rig (feedback); // 0..120 %: steps of 5
    // A wheel delta of 50 / 256 counts as a full notch; one notch moves feedback from 40 to 45.
    rig.mouse.wheel (rig.knob, 50.0f / 256.0f);
    EXPECT_NEAR (plainOf (*rig.processor.feedback), 45.0f, 1.0e-3f);
    rig.mouse.wheel (rig.knob, 50.0f / 256.0f);
    rig.mouse.wheel (rig.knob, -50.0f / 256.0f);
    EXPECT_NEAR (plainOf (*rig.processor.feedback), 45.0f, 1.0e-3f);
    // Three wheel events give three separate begin/end pairs, none nested.
    EXPECT_EQ (rig.gestures.begins, 3);
    EXPECT_EQ (rig.gestures.ends, 3);
    EXPECT_EQ (rig.gestures.nestedBegins, 0);
}

TEST (KnobWheel, SmallDeltasAccumulateAndAReversalDropsThem)
{
    KnobRig rig (feedback);
    // A 0.6 notch alone moves nothing and opens no gesture. The second brings the total to 1.2,
    // taking one step and carrying 0.2.
    rig.mouse.wheel (rig.knob, 0.6f * wheel::notch);
    EXPECT_EQ (rig.gestures.begins, 0);
    rig.mouse.wheel (rig.knob, 0.6f * wheel::notch);
    EXPECT_NEAR (plainOf (*rig.processor.feedback), 45.0f, 1.0e-3f);
    EXPECT_EQ (rig.gestures.begins, 1);

    // 0.2 carried up is dropped by the first step down.
    rig.mouse.wheel (rig.knob, -0.6f * wheel::notch);
    // The -0.6 discards the carried 0.2 and takes no step; adding -0.5 reaches -1.1, which is one
    // step down to 40.
    rig.mouse.wheel (rig.knob, -0.5f * wheel::notch);
    EXPECT_NEAR (plainOf (*rig.processor.feedback), 40.0f, 1.0e-3f);
    EXPECT_EQ (rig.gestures.begins, 2);
}

TEST (KnobWheel, NotchCountsCarryTheRemainder)
{
    struct Case
    {
        float delta, remainder;
        int count;
        float carried;
    };
    // The count truncates toward zero and the rest is carried. For example, 0.5 + 0.6 = 1.1 gives
    // 1 and carries 0.1, and -1.2 - 0.9 = -2.1 gives -2 and carries -0.1. A remainder of the
    // opposite sign is dropped, so 0.3 after -0.9 carries 0.3.
    const Case cases[] {
        { 1.0f, 0.0f, 1, 0.0f },     { 0.5f, 0.0f, 0, 0.5f },   { 0.5f, 0.6f, 1, 0.1f }, { -0.5f, 0.6f, 0, -0.5f },
        { 2.5f, 0.0f, 2, 0.5f },     { -1.2f, -0.9f, -2, -0.1f }, { 0.3f, -0.9f, 0, 0.3f },
    };
    for (const auto& c : cases)
    {
        const auto n = orvek::knob::wheelNotches (c.delta, c.remainder, 1.0f);
        EXPECT_EQ (n.count, c.count) << c.delta << " " << c.remainder;
        EXPECT_NEAR (n.remainder, c.carried, 1.0e-5f) << c.delta << " " << c.remainder;
    }
}

TEST (KnobWheel, NoGestureAtAnEndOfTheRange)
{
    KnobRig rig (feedback);
    // At the top a notch up, and at the bottom a notch down, cannot move the value, so neither
    // opens a gesture.
    rig.processor.feedback->setValueNotifyingHost (1.0f);
    rig.mouse.wheel (rig.knob, wheel::notch);
    rig.processor.feedback->setValueNotifyingHost (0.0f);
    rig.mouse.wheel (rig.knob, -wheel::notch);
    EXPECT_EQ (rig.gestures.begins, 0);
}

TEST (KnobWheel, ShiftIsFineAndTimesStepOnTheirGrid)
{
    KnobRig rig (timeL);
    rig.processor.timeL->setValueNotifyingHost (rig.processor.timeL->convertTo0to1 (250.0f));
    // From 250 ms one notch gives 260, and a Shift notch then adds 4 more, reaching 264.
    rig.mouse.wheel (rig.knob, wheel::notch);
    EXPECT_NEAR (plainOf (*rig.processor.timeL), 260.0f, 0.01f);
    rig.mouse.wheel (rig.knob, wheel::notch, Mods::shiftModifier);
    EXPECT_NEAR (plainOf (*rig.processor.timeL), 264.0f, 0.01f);
}

TEST (KnobWheel, WithoutARuleTheKnobStepsByItsStepSize)
{
    KnobRig rig (feedback);
    // With wheelStep cleared, a notch moves 0.04 normalised and a Shift notch 0.005. One Shift
    // notch down from start + 0.04 therefore lands at start + 0.035.
    rig.knob.wheelStep = {};
    const float start = rig.normalised();
    rig.mouse.wheel (rig.knob, wheel::notch);
    EXPECT_NEAR (rig.normalised(), start + 0.04f, 1.0e-5f);
    rig.mouse.wheel (rig.knob, -wheel::notch, Mods::shiftModifier);
    EXPECT_NEAR (rig.normalised(), start + 0.035f, 1.0e-5f);
}

TEST (KnobWheel, TheRuleIsAppliedAgainToGetPastSnapping)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // A 0..1000 range on a grid of 10 and a 0..100000 range on a grid of 1000, built outside Vesk
    // to test steps smaller than the grid.
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "coarse", 1 }, "Coarse",
                                                             juce::NormalisableRange<float> (0.0f, 1000.0f, 10.0f), 50.0f));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "huge", 1 }, "Huge",
                                                             juce::NormalisableRange<float> (0.0f, 100000.0f, 1000.0f), 0.0f));
    testing_support::PassThroughProcessor processor ({ true, true }, std::move (layout));
    auto& coarse = *processor.apvts.getParameter ("coarse");
    auto& huge = *processor.apvts.getParameter ("huge");

    orvek::Knob knob (coarse, nullptr, "Coarse", orvek::Knob::Style::fromStart);
    // A rule of plain steps of 1, finer than the parameter's grid of 10.
    knob.wheelStep = wheel::linear (1.0f);
    testing_support::MouseSynth mouse { knob };
    // 51..54 snap back to 50; 55 snaps to 60.
    mouse.wheel (knob, wheel::notch);
    EXPECT_NEAR (plainOf (coarse), 60.0f, 1.0e-3f);

    // Sixty-four steps of 1 never get past a grid of 1000.
    orvek::Knob stuck (huge, nullptr, "Huge", orvek::Knob::Style::fromStart);
    stuck.wheelStep = wheel::linear (1.0f);
    testing_support::MouseSynth stuckMouse { stuck };
    testing_support::ProcessorGestureCounter gestures { processor };
    // The retries still snap back to 0, so the notch is abandoned with no change and no gesture.
    stuckMouse.wheel (stuck, wheel::notch);
    EXPECT_FLOAT_EQ (plainOf (huge), 0.0f);
    EXPECT_EQ (gestures.begins, 0);
}

TEST (KnobWheel, ADisabledKnobLeavesTheWheelToItsParent)
{
    // Records wheel events that reach it, to show the disabled knob passes them on.
    struct Parent : juce::Component
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
        int wheels = 0;
    } parent;
    KnobRig rig (feedback);
    parent.addAndMakeVisible (rig.knob);
    rig.knob.setEnabled (false);
    const float start = rig.normalised();
    rig.mouse.wheel (rig.knob, wheel::notch);
    EXPECT_EQ (parent.wheels, 1);
    EXPECT_FLOAT_EQ (rig.normalised(), start);
}

//==============================================================================
TEST (KnobKeys, TheKeysTable)
{
    struct Case
    {
        const char* name;
        int key;
        Mods mods;
        float from, expected;
    };
    // Feedback's default of 40 on its 0..120 range, in normalised terms.
    const float def = 40.0f / 120.0f;
    // From 0.5: Page keys move 0.1, arrows 0.02 and Shift arrows 0.005, while Home and End jump to
    // the ends. Page Up from 0.95 clamps at 1.
    const Case cases[] {
        { "Backspace resets", juce::KeyPress::backspaceKey, {}, 0.8f, def },
        { "Delete resets", juce::KeyPress::deleteKey, {}, 0.8f, def },
        { "Page Up", juce::KeyPress::pageUpKey, {}, 0.5f, 0.6f },
        { "Page Down", juce::KeyPress::pageDownKey, {}, 0.5f, 0.4f },
        { "End", juce::KeyPress::endKey, {}, 0.5f, 1.0f },
        { "Home", juce::KeyPress::homeKey, {}, 0.5f, 0.0f },
        { "Up", juce::KeyPress::upKey, {}, 0.5f, 0.52f },
        { "Right", juce::KeyPress::rightKey, {}, 0.5f, 0.52f },
        { "Down", juce::KeyPress::downKey, {}, 0.5f, 0.48f },
        { "Left", juce::KeyPress::leftKey, {}, 0.5f, 0.48f },
        { "Shift Up", juce::KeyPress::upKey, Mods::shiftModifier, 0.5f, 0.505f },
        { "Shift Left", juce::KeyPress::leftKey, Mods::shiftModifier, 0.5f, 0.495f },
        { "Page Up past the end", juce::KeyPress::pageUpKey, {}, 0.95f, 1.0f },
    };
    for (const auto& c : cases)
    {
        KnobRig rig (feedback);
        rig.processor.feedback->setValueNotifyingHost (c.from);
        EXPECT_TRUE (rig.knob.keyPressed (juce::KeyPress (c.key, c.mods, 0))) << c.name;
        EXPECT_NEAR (rig.normalised(), c.expected, 1.0e-5f) << c.name;
        // Each handled key is exactly one gesture.
        EXPECT_EQ (rig.gestures.begins, 1) << c.name;
        EXPECT_EQ (rig.gestures.ends, 1) << c.name;
    }
}

TEST (KnobKeys, ReturnOpensTheEntryOtherKeysAndDisabledKnobsAreLeftAlone)
{
    KnobRig rig (feedback);
    // Unhandled keys return false, so JUCE can offer them to other components.
    EXPECT_FALSE (rig.knob.keyPressed (juce::KeyPress ('a')));
    EXPECT_FALSE (rig.knob.keyPressed (juce::KeyPress (juce::KeyPress::tabKey)));
    EXPECT_TRUE (rig.knob.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (rig.knob.isTextEntryOpen());
    // The entry opens holding the parameter's current text.
    EXPECT_EQ (rig.knob.getTextEntry()->getText(), "40%");

    // Disabling closes an open entry and stops keys from editing.
    rig.knob.setEnabled (false);
    EXPECT_FALSE (rig.knob.isTextEntryOpen());
    EXPECT_FALSE (rig.knob.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (rig.gestures.begins, 0);
}

TEST (KnobPointer, CtrlOrAltClickResetsAndADoubleClickWithCtrlOpensNoEntry)
{
    KnobRig rig (feedback);
    for (const auto modifier : { Mods::ctrlModifier, Mods::altModifier })
    {
        rig.processor.feedback->setValueNotifyingHost (0.9f);
        rig.mouse.press (rig.knob, { 40.0f, 60.0f }, Mods (Mods::leftButtonModifier | modifier));
        EXPECT_NEAR (rig.normalised(), 40.0f / 120.0f, 1.0e-5f);
        // A double click carrying Ctrl or Alt belongs to a reset and must not open the entry; a
        // plain double click does.
        rig.knob.mouseDoubleClick (rig.mouse.at ({ 40.0f, 60.0f }, Mods (Mods::leftButtonModifier | modifier), 2));
        EXPECT_FALSE (rig.knob.isTextEntryOpen());
    }
    rig.knob.mouseDoubleClick (rig.mouse.at ({ 40.0f, 60.0f }, Mods::leftButtonModifier, 2));
    EXPECT_TRUE (rig.knob.isTextEntryOpen());
}

TEST (KnobPointer, HoverFollowsThePointerOnEnabledKnobsOnly)
{
    KnobRig rig (feedback);
    // The hover target is 1 while the pointer is over an enabled knob and 0 after exit. It stays 0
    // for a disabled knob.
    rig.knob.mouseEnter (rig.mouse.at ({ 40.0f, 60.0f }));
    EXPECT_FLOAT_EQ (rig.knob.getHover().target, 1.0f);
    rig.knob.mouseExit (rig.mouse.at ({ 40.0f, 60.0f }));
    EXPECT_FLOAT_EQ (rig.knob.getHover().target, 0.0f);
    rig.knob.setEnabled (false);
    rig.knob.mouseEnter (rig.mouse.at ({ 40.0f, 60.0f }));
    EXPECT_FLOAT_EQ (rig.knob.getHover().target, 0.0f);
}

//==============================================================================
struct MenuItem
{
    int id;
    juce::String text;
    bool enabled;
};

// Flattens a menu into its items with non-zero ids, leaving out id 0 entries such as headers. When
// header is given, it receives the text of the last section header met.
std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu, juce::String* header = nullptr)
{
    std::vector<MenuItem> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader && header != nullptr)
            *header = item.text;
        if (item.itemID != 0)
            items.push_back ({ item.itemID, item.text, item.isEnabled });
    }
    return items;
}

TEST (KnobMenu, ItemsAndWhenPasteIsEnabled)
{
    KnobRig rig (feedback);
    juce::String header;
    rig.clipboard.contents = "55%";
    const auto items = itemsOf (rig.knob.createMenu(), &header);
    EXPECT_EQ (header, "Feedback");
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[0].text, "Reset to default");
    EXPECT_EQ (items[1].text, "Enter value...");
    EXPECT_EQ (items[2].text, "Copy value");
    EXPECT_EQ (items[3].text, "Paste value");
    for (const auto& item : items)
        EXPECT_TRUE (item.enabled) << item.text;

    struct Case
    {
        const char* clipboard;
        bool enabled;
    };
    // Paste is enabled only for clipboard text that holds a number. Padded digits pass, letters
    // and empty text fail, and length is capped: 23 digits pass while 24 fail.
    const Case cases[] {
        { "abc", false }, { "", false }, { "\xe2\x88\x9e", false }, { "  12  ", true },
        { "12345678901234567890123", true }, { "123456789012345678901234", false },
    };
    for (const auto& c : cases)
    {
        rig.clipboard.contents = juce::CharPointer_UTF8 (c.clipboard);
        EXPECT_EQ (itemsOf (rig.knob.createMenu())[3].enabled, c.enabled) << c.clipboard;
    }

    // A custom default changes the first item's label to plain Reset.
    rig.knob.defaultValue = [] { return 100.0f; };
    EXPECT_EQ (itemsOf (rig.knob.createMenu())[0].text, "Reset");
}

TEST (KnobMenu, Actions)
{
    KnobRig rig (feedback);
    rig.processor.feedback->setValueNotifyingHost (0.9f);
    // Ids as used here: 1 resets, 2 opens the entry, 3 copies and 4 pastes. Reset goes to
    // feedback's default of 40 / 120.
    rig.knob.menuItemChosen (1);
    EXPECT_NEAR (rig.normalised(), 40.0f / 120.0f, 1.0e-5f);

    // With defaultValue set, reset uses its plain result, 60, instead.
    rig.knob.defaultValue = [] { return 60.0f; };
    rig.knob.menuItemChosen (1);
    EXPECT_NEAR (plainOf (*rig.processor.feedback), 60.0f, 1.0e-3f);

    // Copy takes the parameter's own text, whatever the knob shows.
    rig.knob.valueText = [] { return juce::String ("shown"); };
    EXPECT_EQ (rig.knob.getValueText(), "shown");
    rig.knob.menuItemChosen (3);
    EXPECT_EQ (rig.clipboard.contents, "60%");

    rig.clipboard.contents = "75";
    rig.knob.menuItemChosen (4);
    EXPECT_NEAR (plainOf (*rig.processor.feedback), 75.0f, 1.0e-3f);

    // A clipboard that no longer holds a value when the item is chosen.
    const int begins = rig.gestures.begins;
    rig.clipboard.contents = "no value";
    rig.knob.menuItemChosen (4);
    EXPECT_NEAR (plainOf (*rig.processor.feedback), 75.0f, 1.0e-3f);
    EXPECT_EQ (rig.gestures.begins, begins);

    // Opening the entry from the menu must not nest a gesture.
    rig.knob.menuItemChosen (2);
    EXPECT_TRUE (rig.knob.isTextEntryOpen());
    EXPECT_EQ (rig.gestures.nestedBegins, 0);
}

TEST (KnobMenu, PastingATimeOnATimeKnob)
{
    KnobRig rig (timeL);
    // Pasted text goes through the parameter's own parsing, so a unit such as ms is accepted, and
    // the paste is one gesture.
    rig.clipboard.contents = "250 ms";
    rig.knob.menuItemChosen (4);
    EXPECT_NEAR (plainOf (*rig.processor.timeL), 250.0f, 0.01f);
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_EQ (rig.gestures.ends, 1);
}

//==============================================================================
TEST (KnobText, ApplyTextRefusesWhatHoldsNoValue)
{
    struct Case
    {
        juce::RangedAudioParameter& (*pick) (vesk::VeskProcessor&);
        const char* text;
        bool applied;
        float plain; // the plain value afterwards
    };
    // Text is trimmed before use. Refused text leaves the value and gesture count untouched, and
    // each accepted text is a single gesture.
    const Case cases[] {
        { feedback, "abc", false, 40.0f },
        { feedback, "", false, 40.0f },
        { feedback, "   ", false, 40.0f },
        { feedback, " 55 ", true, 55.0f },
        { feedback, "inf", true, 0.0f }, // the parameter's own parser reads it
        { timeL, "250 ms", true, 250.0f },
        { timeL, "1.5 s", true, 1500.0f },
        { output, "-3 dB", true, -3.0f },
        // Choices: matched trimmed and ignoring case, else refused.
        { noteL, "12.5 ms", false, 10.0f },
        { noteL, "1/8d", true, 10.0f },
        { noteL, " 1/4 ", true, 11.0f },
        { noteL, "1/16t", true, 3.0f },
        { noteL, "1/3", false, 10.0f },
    };
    for (const auto& c : cases)
    {
        KnobRig rig (c.pick);
        auto& parameter = c.pick (rig.processor);
        // The choice parameter starts at 7, so an accepted choice visibly changes it.
        if (&parameter == rig.processor.noteL)
            parameter.setValueNotifyingHost (parameter.convertTo0to1 (7.0f));
        const float before = parameter.getValue();
        EXPECT_EQ (rig.knob.applyText (juce::CharPointer_UTF8 (c.text)), c.applied) << c.text;
        if (c.applied)
            EXPECT_NEAR (plainOf (parameter), c.plain, 0.01f) << c.text;
        else
            EXPECT_FLOAT_EQ (parameter.getValue(), before) << c.text;
        EXPECT_EQ (rig.gestures.begins, c.applied ? 1 : 0) << c.text;
    }
}

TEST (KnobText, ADisabledKnobAppliesNoText)
{
    KnobRig rig (feedback);
    rig.knob.setEnabled (false);
    EXPECT_FALSE (rig.knob.applyText ("55"));
}

TEST (KnobText, ValueFilterReshapesChangesAndResultsAreClamped)
{
    KnobRig rig (feedback);
    // The filter receives the proposed value and doubles it, and the result is clamped: 0.25 gives
    // 0.5, 0.8 gives 1.6 and then 1, and -3 gives -6 and then 0. onChange fires for each of the
    // three calls.
    rig.knob.valueFilter = [] (float proposed, float) { return proposed * 2.0f; };
    int changes = 0;
    rig.knob.onChange = [&changes] { ++changes; };
    rig.knob.setNormalisedValue (0.25f, false);
    EXPECT_NEAR (rig.normalised(), 0.5f, 1.0e-5f);
    rig.knob.setNormalisedValue (0.8f, false);
    EXPECT_FLOAT_EQ (rig.normalised(), 1.0f);
    rig.knob.setNormalisedValue (-3.0f, false);
    EXPECT_FLOAT_EQ (rig.normalised(), 0.0f);
    EXPECT_EQ (changes, 3);
}

TEST (KnobText, TypedEntryAppliesOnReturnAndClosesLater)
{
    KnobRig rig (timeL);
    ASSERT_TRUE (rig.knob.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    auto* entry = rig.knob.getTextEntry();
    ASSERT_NE (entry, nullptr);
    // The entry opens with timeL's current text, all of it selected, so typing replaces it.
    EXPECT_EQ (entry->getText(), "375 ms");
    EXPECT_EQ (entry->getHighlightedRegion().getLength(), entry->getText().length());
    EXPECT_EQ (entry->getBounds(), juce::Rectangle<int> (0, 99, 80, 20));

    entry->setText ("250 ms");
    // Return applies the text at once but only queues the close; pumpPending runs it.
    entry->onReturnKey();
    EXPECT_NEAR (plainOf (*rig.processor.timeL), 250.0f, 0.01f);
    EXPECT_TRUE (rig.knob.isTextEntryOpen()); // never deleted inside its own callback
    orvek::test::pumpPending();
    EXPECT_FALSE (rig.knob.isTextEntryOpen());

    // "abc" on Return: nothing applied, the entry still closes.
    ASSERT_TRUE (rig.knob.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    rig.knob.getTextEntry()->setText ("abc");
    rig.knob.getTextEntry()->onReturnKey();
    orvek::test::pumpPending();
    EXPECT_FALSE (rig.knob.isTextEntryOpen());
    EXPECT_NEAR (plainOf (*rig.processor.timeL), 250.0f, 0.01f);
    // Only the valid entry produced a gesture; the refused abc did not.
    EXPECT_EQ (rig.gestures.begins, 1);
}

TEST (KnobText, AStaleCloseRequestLeavesANewerEntryOpen)
{
    KnobRig rig (feedback);
    ASSERT_TRUE (rig.knob.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    rig.knob.getTextEntry()->onEscapeKey(); // a close is now on its way
    // Closing now and then reopening makes the earlier queued close stale; pumping it must not
    // close the new entry.
    rig.knob.closeTextEntry();
    ASSERT_TRUE (rig.knob.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    orvek::test::pumpPending();
    EXPECT_TRUE (rig.knob.isTextEntryOpen());

    rig.knob.getTextEntry()->onEscapeKey();
    orvek::test::pumpPending();
    EXPECT_FALSE (rig.knob.isTextEntryOpen());
}

TEST (KnobText, CloseRequestsAfterTheKnobIsGoneAreIgnored)
{
    auto rig = std::make_unique<KnobRig> (feedback);
    ASSERT_TRUE (rig->knob.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    rig->knob.getTextEntry()->onEscapeKey();
    // The rig and its knob are gone while the close is still queued. The test passes as long as
    // handling that close does not touch the destroyed knob.
    rig.reset();
    orvek::test::pumpPending();
}

//==============================================================================
TEST (KnobAccessibility, RoleRangeStepAndValue)
{
    // Screen readers see a slider over 0..1 with interval 0.01, the parameter's text and a menu
    // action.
    KnobRig rig (feedback, "Feedback");
    auto handler = rig.knob.createAccessibilityHandler();
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::slider);
    EXPECT_EQ (rig.knob.getTitle(), "Feedback");
    auto* value = handler->getValueInterface();
    ASSERT_NE (value, nullptr);
    EXPECT_FALSE (value->isReadOnly());
    const auto range = value->getRange();
    EXPECT_TRUE (range.isValid());
    EXPECT_EQ (range.getMinimumValue(), 0.0);
    EXPECT_EQ (range.getMaximumValue(), 1.0);
    EXPECT_EQ (range.getInterval(), 0.01);
    EXPECT_EQ (value->getCurrentValueAsString(), "40%");
    // 40 of 120 is 1/3 normalised.
    EXPECT_NEAR (value->getCurrentValue(), 1.0 / 3.0, 1.0e-6);
    EXPECT_TRUE (handler->getActions().contains (juce::AccessibilityActionType::showMenu));

    // setValue takes normalised 0.5, which is 60; setValueAsString parses 90%. Each is its own
    // gesture.
    value->setValue (0.5);
    EXPECT_NEAR (plainOf (*rig.processor.feedback), 60.0f, 1.0e-3f);
    value->setValueAsString ("90%");
    EXPECT_NEAR (plainOf (*rig.processor.feedback), 90.0f, 1.0e-3f);
    EXPECT_EQ (rig.gestures.begins, 2);
    EXPECT_EQ (rig.gestures.ends, 2);
}

TEST (KnobSetup, FocusTraversalButNoFocusOnClickAndANewKnobDoesNotAnimate)
{
    KnobRig rig (feedback);
    // Tab traversal reaches the knob, but a click does not take keyboard focus. A new knob shows
    // its value already settled, so the first frame has nothing to animate.
    EXPECT_TRUE (rig.knob.getWantsKeyboardFocus());
    EXPECT_FALSE (rig.knob.getMouseClickGrabsKeyboardFocus());
    EXPECT_FLOAT_EQ (rig.knob.getDisplayValue().current, rig.normalised());
    EXPECT_FALSE (rig.knob.advanceFrame (1.0));
}

TEST (KnobSetup, TheFaceEasesTowardHostChangesButFollowsADragAtOnce)
{
    KnobRig rig (feedback);
    // A host change sets the target at once, while the shown value eases toward it from the old
    // 1/3.
    rig.processor.feedback->setValueNotifyingHost (1.0f);
    EXPECT_FLOAT_EQ (rig.knob.getDisplayValue().target, 1.0f);
    EXPECT_LT (rig.knob.getDisplayValue().current, 0.5f);
    EXPECT_TRUE (rig.knob.advanceFrame (10.0));    // first frame: 1/60 s
    // The argument is an absolute time in seconds, and the gap since the previous call drives the
    // easing.
    EXPECT_TRUE (rig.knob.advanceFrame (10.045)); // one time constant
    EXPECT_GT (rig.knob.getDisplayValue().current, 0.6f);
    EXPECT_LT (rig.knob.getDisplayValue().current, 0.95f);
    EXPECT_TRUE (rig.knob.advanceFrame (20.0)); // clamped to 0.1 s
    // Even after a long gap the face is still short of 1.
    EXPECT_LT (rig.knob.getDisplayValue().current, 1.0f);

    // 3 px up opens the drag, and 110 px down from that anchor gives 1 - 110 / 220 = 0.5. During a
    // drag the face shows this value with no easing.
    rig.mouse.press (rig.knob, { 40.0f, 60.0f });
    rig.mouse.dragTo (rig.knob, { 40.0f, 57.0f });
    rig.mouse.dragTo (rig.knob, { 40.0f, 167.0f });
    EXPECT_FLOAT_EQ (rig.knob.getDisplayValue().current, rig.normalised());
}
} // namespace
