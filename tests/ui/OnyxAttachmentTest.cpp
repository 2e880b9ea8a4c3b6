/*
 * Tests the onyx attachments that bind widgets to processor parameters. ChoiceAttachment drives a
 * GlassDropdown from a choice parameter and a list of per-choice help strings. SwitchAttachment
 * drives a SegmentSwitch, with the parameter counting as on at 0.5 and above. The fixture holds a
 * VeskProcessor and its mode, sync and feedback parameters. GestureCounter listens to one
 * parameter and counts gesture starts, ends and value changes, so tests can check that a user
 * change is one gesture and one undo step, while a host change starts none.
 */
#include "framework/ui/HelpText.h"
#include "framework/ui/onyx/ChoiceAttachment.h"
#include "framework/ui/onyx/SwitchAttachment.h"
#include "product/engine/ParameterIds.h"
#include "product/engine/VeskProcessor.h"

#include <gtest/gtest.h>

using namespace orvek::onyx;

namespace
{
// Counts what a parameter reports to its listeners. It registers on construction and unregisters
// on destruction, so each instance must end before its parameter does.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureCounter() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    // The conditional picks which counter to increment: begins on a gesture start, ends on a
    // gesture end.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }
    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0, changes = 0;
};

struct Fixture : ::testing::Test
{
    vesk::VeskProcessor processor;
    // The mode parameter is taken as a choice parameter so that tests can read its index directly.
    juce::AudioParameterChoice& mode = *dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter (vesk::ids::mode));
    juce::RangedAudioParameter& sync = *processor.apvts.getParameter (vesk::ids::sync);
    juce::RangedAudioParameter& feedback = *processor.apvts.getParameter (vesk::ids::feedback);

    // Flattens a menu's items without entering submenus. The pointers refer into the menu and are
    // valid only while it lives unchanged.
    std::vector<const juce::PopupMenu::Item*> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<const juce::PopupMenu::Item*> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.push_back (&it.getItem());
        return items;
    }
};

using ChoiceAttachmentTest = Fixture;
using SwitchAttachmentTest = Fixture;
} // namespace

// Creating the attachment fills the dropdown at once. It sets the title from the parameter name
// cut to 32 characters, plus the text, index, count and help for the current choice. The built
// menu has every choice enabled and only the current one ticked.
TEST_F (ChoiceAttachmentTest, FillsTheDropdownFromTheParameter)
{
    GlassDropdown dropdown;
    ChoiceAttachment attachment (dropdown, mode, &processor.undoManager, { "Stereo help", "Ping-pong help", "Mono help" });
    EXPECT_EQ (dropdown.getTitle(), mode.getName (32));
    EXPECT_EQ (dropdown.getText(), "Stereo");
    EXPECT_EQ (dropdown.getIndex(), 0);
    EXPECT_EQ (dropdown.getCount(), 3);
    EXPECT_EQ (orvek::findHelp (&dropdown), "Stereo help");
    EXPECT_FALSE (dropdown.getFinish);

    juce::PopupMenu menu;
    dropdown.buildMenu (menu);
    const auto items = itemsOf (menu);
    ASSERT_EQ (items.size(), 3u);
    const char* labels[] = { "Stereo", "Ping-Pong", "Mono" };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (items[i]->text, labels[i]);
        EXPECT_TRUE (items[i]->isEnabled);
        EXPECT_EQ (items[i]->isTicked, i == 0);
    }
}

// A new index makes one gesture and one undo step and updates the text, help and description. The
// same index, or one outside 0 to 2, starts no gesture and leaves the parameter unchanged.
TEST_F (ChoiceAttachmentTest, SetIndexIsOneGestureAndOneUndoStepWithTheItemsHelp)
{
    GlassDropdown dropdown;
    ChoiceAttachment attachment (dropdown, mode, &processor.undoManager, { "Stereo help", "Ping-pong help", "Mono help" });
    GestureCounter gestures (mode);

    dropdown.setIndex (1);
    EXPECT_EQ (mode.getIndex(), 1);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_EQ (dropdown.getText(), "Ping-Pong");
    EXPECT_EQ (orvek::findHelp (&dropdown), "Ping-pong help");
    EXPECT_EQ (dropdown.getDescription(), "Ping-pong help");

    dropdown.setIndex (1); // the same value: no gesture
    EXPECT_EQ (gestures.begins, 1);

    dropdown.setIndex (3); // past the end: nothing
    dropdown.setIndex (-1);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (mode.getIndex(), 1);

    ASSERT_TRUE (processor.undoManager.canUndo());
    processor.undoManager.undo();
    EXPECT_EQ (mode.getIndex(), 0);
    EXPECT_EQ (dropdown.getText(), "Stereo");
    EXPECT_EQ (orvek::findHelp (&dropdown), "Stereo help");
}

// While feedback's gesture is open, the choice adds no undo step of its own, so one undo reverts
// both mode and feedback.
TEST_F (ChoiceAttachmentTest, AChoiceWhileAnotherGestureIsOpenJoinsItsUndoStep)
{
    GlassDropdown dropdown;
    ChoiceAttachment attachment (dropdown, mode, &processor.undoManager, {});
    const float feedbackBefore = feedback.getValue();

    feedback.beginChangeGesture();
    feedback.setValueNotifyingHost (0.9f);
    dropdown.setIndex (2);
    feedback.endChangeGesture();

    processor.undoManager.undo();
    EXPECT_EQ (mode.getIndex(), 0);
    EXPECT_FLOAT_EQ (feedback.getValue(), feedbackBefore);
}

// With two help strings for three choices, index 2 has no help, and the dropdown keeps the help it
// already showed.
TEST_F (ChoiceAttachmentTest, HelpBeyondTheListKeepsTheTextItHad)
{
    GlassDropdown dropdown;
    ChoiceAttachment attachment (dropdown, mode, nullptr, { "Stereo help", "Ping-pong help" });
    dropdown.setIndex (1);
    EXPECT_EQ (orvek::findHelp (&dropdown), "Ping-pong help");
    dropdown.setIndex (2);
    EXPECT_EQ (mode.getIndex(), 2);
    EXPECT_EQ (orvek::findHelp (&dropdown), "Ping-pong help");
}

// A host-side change reaches the dropdown through the parameter and sets both the text and the
// matching help string.
TEST_F (ChoiceAttachmentTest, HostChangesReachTheDropdown)
{
    GlassDropdown dropdown;
    ChoiceAttachment attachment (dropdown, mode, nullptr, { "a", "b", "c" });
    mode.setValueNotifyingHost (mode.convertTo0to1 (2.0f));
    EXPECT_EQ (dropdown.getText(), "Mono");
    EXPECT_EQ (orvek::findHelp (&dropdown), "c");
}

// The menu outlives the dropdown and its attachment. An item chosen while they exist acts as one
// gesture; an item chosen after they are gone leaves the parameter alone.
TEST_F (ChoiceAttachmentTest, AMenuItemChosenAfterTheDropdownWentChangesNothing)
{
    juce::PopupMenu menu;
    {
        auto dropdown = std::make_unique<GlassDropdown>();
        ChoiceAttachment attachment (*dropdown, mode, nullptr, {});
        dropdown->buildMenu (menu);
        GestureCounter gestures (mode);
        itemsOf (menu)[1]->action();
        EXPECT_EQ (mode.getIndex(), 1);
        EXPECT_EQ (gestures.begins, 1);
    }
    itemsOf (menu)[2]->action();
    EXPECT_EQ (mode.getIndex(), 1);
}

TEST (SwitchAttachmentRule, HalfIsOn)
{
    struct Case { float value; int segments, index; };
    // Two segments switch at 0.5 inclusive. One segment shows index 0 when on and -1 when off.
    // Three segments still map only to index 0 or 1.
    const Case cases[] = { { 0.0f, 2, 0 }, { 0.49f, 2, 0 }, { 0.5f, 2, 1 }, { 1.0f, 2, 1 },
                           { 0.0f, 1, -1 }, { 0.5f, 1, 0 }, { 1.0f, 3, 1 }, { 0.0f, 3, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (SwitchAttachment::indexForValue (c.value, c.segments), c.index) << c.value << " " << c.segments;
}

// Parameter changes move the switch without starting any gesture, so host values are not reported
// back as user edits.
TEST_F (SwitchAttachmentTest, FollowsTheParameterWithoutReportingBack)
{
    SegmentSwitch sw ({ "OFF", "ON" }, true, "Sync");
    SwitchAttachment attachment (sw, sync, &processor.undoManager);
    EXPECT_EQ (sw.selectedIndex, sync.getValue() >= 0.5f ? 1 : 0);

    GestureCounter gestures (sync);
    sync.setValueNotifyingHost (0.0f);
    EXPECT_EQ (sw.selectedIndex, 0);
    sync.setValueNotifyingHost (1.0f);
    EXPECT_EQ (sw.selectedIndex, 1);
    EXPECT_EQ (gestures.begins, 0);
}

TEST_F (SwitchAttachmentTest, AChangeIsOneGestureAndOneUndoStep)
{
    sync.setValueNotifyingHost (0.0f);
    SegmentSwitch sw ({ "OFF", "ON" }, true, "Sync");
    SwitchAttachment attachment (sw, sync, &processor.undoManager);
    GestureCounter gestures (sync);

    // Return toggles the switch, making one gesture and one undo step.
    sw.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (sw.selectedIndex, 1);
    EXPECT_FLOAT_EQ (sync.getValue(), 1.0f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);

    processor.undoManager.undo();
    EXPECT_FLOAT_EQ (sync.getValue(), 0.0f);
    EXPECT_EQ (sw.selectedIndex, 0);
}

// A one-segment switch selects segment 0 when on and nothing (index -1) when off. Selecting 0 sets
// the parameter to 1.
TEST_F (SwitchAttachmentTest, AOneSegmentSwitchIsOnAtIndexZero)
{
    sync.setValueNotifyingHost (0.0f);
    SegmentSwitch sw ({ "SYNC" }, true, "Sync");
    SwitchAttachment attachment (sw, sync, nullptr);
    EXPECT_EQ (sw.selectedIndex, -1);
    sw.select (0);
    EXPECT_FLOAT_EQ (sync.getValue(), 1.0f);
    sync.setValueNotifyingHost (0.0f);
    EXPECT_EQ (sw.selectedIndex, -1);
}

TEST (SwitchAttachmentHalf, AValueOfExactlyHalfTurnsABoundSwitchOn)
{
    juce::AudioParameterFloat level ("level", "Level", 0.0f, 1.0f, 0.0f);
    SegmentSwitch sw ({ "OFF", "ON" }, true, "Level");
    SwitchAttachment attachment (sw, level, nullptr);
    EXPECT_EQ (sw.selectedIndex, 0);
    level.setValueNotifyingHost (0.5f);
    EXPECT_EQ (sw.selectedIndex, 1);
    level.setValueNotifyingHost (0.49f);
    EXPECT_EQ (sw.selectedIndex, 0);
}
