// The plates following Sync, Link, Mode and Freeze, whoever changed them, and
// every help text the plates carry.
#include "ProductEditorFixture.h"
#include "support/KnobTestSupport.h"
#include "support/MouseEvents.h"

using namespace product_editor_test;
namespace ids = vesk::ids;

// Sync is set through the processor, as the host would set it, so the plates see the change only
// at timerCallback. The unsynced knobs' bounds and help are captured first, so the checks after
// the tick can show that the synced pair takes the same place, help, labels and visibility while
// reading and driving noteL and noteR instead of timeL and timeR.
TEST_F (ProductEditorTest, SyncFromTheHostRebindsTheTimeKnobsAtTheNextTick)
{
    auto& p = plates();
    processor.setPlain (ids::sync, 0.0f);
    processor.setPlain (ids::timeL, 250.0f);
    // timeL and noteL get different plain values so that the value-text checks can tell which of
    // the two parameters a knob is showing.
    processor.setPlain (ids::noteL, 7.0f);
    p.timerCallback();
    EXPECT_FALSE (p.syncShown);
    // Kept to show the knob is still the same object between the host change and the tick.
    auto* oldLeft = p.timeLKnob.get();
    const auto leftBounds = p.timeLKnob->getBounds(), rightBounds = p.timeRKnob->getBounds();
    const auto leftHelp = orvek::findHelp (p.timeLKnob.get()), rightHelp = orvek::findHelp (p.timeRKnob.get());
    EXPECT_EQ (p.timeLKnob->getValueText(), processor.param (ids::timeL).getCurrentValueAsText());

    processor.setPlain (ids::sync, 1.0f);
    EXPECT_EQ (p.timeLKnob.get(), oldLeft); // nothing happens before the tick
    p.timerCallback();

    ASSERT_NE (p.timeLKnob, nullptr);
    ASSERT_NE (p.timeRKnob, nullptr);
    EXPECT_TRUE (p.syncShown);
    EXPECT_EQ (p.timeLKnob->getValueText(), processor.param (ids::noteL).getCurrentValueAsText());
    EXPECT_EQ (p.timeRKnob->getValueText(), processor.param (ids::noteR).getCurrentValueAsText());
    EXPECT_EQ (p.timeLKnob->getBounds(), leftBounds);
    EXPECT_EQ (p.timeRKnob->getBounds(), rightBounds);
    EXPECT_EQ (orvek::findHelp (p.timeLKnob.get()), leftHelp);
    EXPECT_EQ (orvek::findHelp (p.timeRKnob.get()), rightHelp);
    EXPECT_EQ (p.timeLKnob->label, "Time L");
    EXPECT_EQ (p.timeRKnob->label, "Time R");
    EXPECT_TRUE (p.timeLKnob->isVisible());
    // The right knob ends as the last child, which in JUCE's child order is the front-most one.
    EXPECT_EQ (p.getIndexOfChildComponent (p.timeRKnob.get()), p.getNumChildComponents() - 1);

    // The knob moves the note parameter, not the time.
    const float timeBefore = processor.plain (ids::timeL);
    // Driving the left knob to the top of its range must land on noteL (normalised 1) and leave
    // timeL's plain value as it was; the right knob is then checked at the bottom of noteR's
    // range.
    p.timeLKnob->setNormalisedValue (1.0f, false);
    EXPECT_FLOAT_EQ (processor.param (ids::noteL).getValue(), 1.0f);
    EXPECT_FLOAT_EQ (processor.plain (ids::timeL), timeBefore);
    p.timeRKnob->setNormalisedValue (0.0f, false);
    EXPECT_FLOAT_EQ (processor.param (ids::noteR).getValue(), 0.0f);

    // Turning Sync off again brings back the time binding in the same bounds, again only after the
    // tick.
    processor.setPlain (ids::sync, 0.0f);
    p.timerCallback();
    EXPECT_FALSE (p.syncShown);
    EXPECT_EQ (p.timeLKnob->getValueText(), processor.param (ids::timeL).getCurrentValueAsText());
    EXPECT_EQ (p.timeLKnob->getBounds(), leftBounds);
}

// A drag on the unsynced left knob, 20 px upward from (40, 50), opens exactly one gesture on
// timeL. Rebuilding the knob at the tick has to close it: nothing left open on timeL or anywhere
// else, no begin nested inside another, and the new knob not dragging.
TEST_F (ProductEditorTest, ATimeKnobRebuiltMidDragEndsItsGesture)
{
    auto& p = plates();
    processor.setPlain (ids::sync, 0.0f);
    p.timerCallback();
    auto& knob = *p.timeLKnob;
    // gestures.open is indexed by the slot that indexOf gives for a parameter ID.
    const int timeL = indexOf (ids::timeL);
    testing_support::MouseSynth mouse (knob);
    mouse.press (knob, { 40, 50 });
    mouse.dragTo (knob, { 40, 30 });
    ASSERT_TRUE (knob.isDragging());
    EXPECT_EQ (gestures.open[timeL], 1);

    processor.setPlain (ids::sync, 1.0f);
    p.timerCallback();
    EXPECT_EQ (gestures.open[timeL], 0);
    EXPECT_EQ (gestures.openCount(), 0);
    EXPECT_EQ (gestures.nestedBegins, 0);
    EXPECT_FALSE (p.timeLKnob->isDragging());
}

// Each row sets Mode and Link and ticks; only Mode 0 with Link 0 leaves Time R enabled, and Time L
// stays enabled in every row.
TEST_F (ProductEditorTest, TimeRIsLiveOnlyInStereoWithLinkOff)
{
    auto& p = plates();
    struct Case
    {
        float mode, link;
        bool enabled;
    };
    // The last row repeats the first, so Time R must come back to enabled after five rows that
    // greyed it.
    const Case cases[] = {
        { 0, 0, true }, { 0, 1, false }, { 1, 0, false }, { 1, 1, false }, { 2, 0, false }, { 2, 1, false }, { 0, 0, true },
    };
    for (const auto& c : cases)
    {
        processor.setPlain (ids::mode, c.mode);
        processor.setPlain (ids::link, c.link);
        p.timerCallback();
        EXPECT_EQ (p.timeRKnob->isEnabled(), c.enabled) << c.mode << " " << c.link;
        EXPECT_TRUE (p.timeLKnob->isEnabled());
    }

    // A rebuild keeps the state the parameters ask for.
    processor.setPlain (ids::link, 1.0f);
    // Sync on forces a rebuild at the next tick while Link is on; the rebuilt Time R must come up
    // greyed as well.
    processor.setPlain (ids::sync, 1.0f);
    p.timerCallback();
    EXPECT_FALSE (p.timeRKnob->isEnabled());
}

// A click on the Freeze key changes the parameter and the key at once, inside one complete
// begin/end gesture, while the Feedback knob follows only at the next tick.
TEST_F (ProductEditorTest, FreezeGreysFeedbackAndTheKeyIsOneUndoStep)
{
    auto& p = plates();
    ASSERT_FALSE (p.isFrozen());
    EXPECT_TRUE (p.feedbackKnob().isEnabled());

    // (15, 15) lies inside the key's 31 by 31 bounds.
    orvek::test::clickAt (p.freezeKey, { 15, 15 });
    EXPECT_TRUE (p.isFrozen());
    EXPECT_TRUE (p.freezeKey.isOn());
    EXPECT_FLOAT_EQ (processor.plain (ids::freeze), 1.0f);
    const int freeze = indexOf (ids::freeze);
    // One begin, one end and nothing left open on freeze: the click is a closed gesture, which is
    // what makes it a step of its own for undo.
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_EQ (gestures.open[freeze], 0);
    p.timerCallback();
    EXPECT_FALSE (p.feedbackKnob().isEnabled());

    orvek::test::clickAt (p.freezeKey, { 15, 15 });
    EXPECT_FALSE (p.isFrozen());
    // The second click opens a second gesture of its own.
    EXPECT_EQ (gestures.begins, 2);
    p.timerCallback();
    EXPECT_TRUE (p.feedbackKnob().isEnabled());

    // Each click is a step of its own: one undo brings Freeze back on, the next off.
    processor.undoManager.undo();
    EXPECT_FLOAT_EQ (processor.plain (ids::freeze), 1.0f);
    EXPECT_TRUE (p.isFrozen());
    processor.undoManager.undo();
    EXPECT_FLOAT_EQ (processor.plain (ids::freeze), 0.0f);
    // Two undos empty the history, so the two clicks made exactly two steps.
    EXPECT_FALSE (processor.undoManager.canUndo());

    // Freeze from the host lights the key at once, greys Feedback at the tick.
    processor.setPlain (ids::freeze, 1.0f);
    // The key lights without a tick; only the Feedback greying waits for timerCallback.
    EXPECT_TRUE (p.isFrozen());
    p.timerCallback();
    EXPECT_FALSE (p.feedbackKnob().isEnabled());
}

// Before any choice the box carries the general Mode help; once an item is chosen, both its help
// property and its description become that item's own text.
TEST_F (ProductEditorTest, TheModeDropdownShowsTheChosenItemsHelp)
{
    auto& box = plates().modeBox;
    EXPECT_EQ (orvek::findHelp (&box), "Mode: Stereo independent L/R, Ping-Pong bounces side to side, Mono");
    EXPECT_EQ (box.getText(), "Stereo");

    struct Case
    {
        int index;
        const char* text;
        const char* help;
    };
    // The order 1, 2, 0 ends on Stereo, so coming back to the first item must give its item text
    // rather than the general one the box started with.
    const Case cases[] = {
        { 1, "Ping-Pong", "Mode Ping-Pong: repeats bounce from side to side (Time L sets the pace)" },
        { 2, "Mono", "Mode Mono: one delay, centred" },
        { 0, "Stereo", "Mode Stereo: independent left and right delays" },
    };
    for (const auto& c : cases)
    {
        box.setIndex (c.index);
        EXPECT_EQ (juce::roundToInt (processor.plain (ids::mode)), c.index);
        EXPECT_EQ (box.getText(), c.text);
        EXPECT_EQ (orvek::findHelp (&box), c.help);
        EXPECT_EQ (box.getDescription(), c.help);
    }
    // The host's change too.
    processor.setPlain (ids::mode, 2.0f);
    // The host's change reaches the box once pending work is pumped; no timerCallback is used
    // here.
    orvek::test::pumpPending();
    EXPECT_EQ (orvek::findHelp (&box), "Mode Mono: one delay, centred");
}

// Each control must hold the same text both under orvek::helpProperty and as its description; the
// last three controls belong to the editor rather than to the plates.
TEST_F (ProductEditorTest, EveryControlOnThePlatesCarriesItsHelp)
{
    auto& p = plates();
    struct Case
    {
        juce::Component* control;
        const char* help;
    };
    const Case cases[] = {
        { &p.modeBox, "Mode: Stereo independent L/R, Ping-Pong bounces side to side, Mono" },
        { &p.syncSwitch, "Sync: lock delay times to the host tempo" },
        { &p.linkSwitch, "Link L/R: the right delay time follows the left" },
        { &p.freezeKey, "Freeze: loops the current echoes forever and ignores new input" },
        { p.timeLKnob.get(), "Time L: left delay time (both sides in Ping-Pong, Mono or Link). Drag TIME L on the screen too" },
        { p.timeRKnob.get(), "Time R: right delay time. Drag TIME R on the screen too" },
        { &p.knobs[0], "Feedback: how many repeats. Above 100% it grows, tamed by saturation" },
        { &p.knobs[1], "Low Cut: in the feedback loop, so each repeat gets thinner. At 20 Hz it is off" },
        { &p.knobs[2], "High Cut: in the feedback loop, so each repeat gets darker. At 20 kHz it is off" },
        { &p.knobs[3], "Drive: saturates the repeats. At 0% they stay clean" },
        { &p.knobs[4], "Diffusion: smears every repeat, the first one too, into a reverb-like wash; with Feedback it grows on each pass" },
        { &p.knobs[5], "Mod Rate: speed of the pitch wobble (wow, flutter, chorus)" },
        { &p.knobs[6], "Mod Depth: amount of pitch wobble on the repeats" },
        { &p.knobs[7], "Ducking: echoes dip while the input plays and bloom in the gaps" },
        { &p.knobs[8], "Width: stereo width of the echoes" },
        { &p.knobs[9], "Mix: dry/wet balance. Dry stays at full level up to 50%" },
        { &editor->outputKnob, "Output: level after the mix (0 dB = as before)" },
        { &editor->tapChip, "Tap: click on the beat to set Time L in ms (turns Sync off)" },
        { &editor->extScChip, "Ext SC: Ducking listens to the sidechain input (e.g. the vocal feeding this send) instead of the "
                              "effect's input; with nothing routed it uses the input" },
    };
    for (const auto& c : cases)
    {
        // A time knob that was never built shows up here as null instead of a crash.
        ASSERT_NE (c.control, nullptr);
        EXPECT_EQ (c.control->getProperties()[orvek::helpProperty].toString(), c.help);
        EXPECT_EQ (c.control->getDescription(), c.help);
    }
}

// The ten plate knobs, in order, must carry these labels, the fromStart style and their own
// parameter; the editor's Output knob is the fromCentre one.
TEST_F (ProductEditorTest, TheKnobsAreOnTheirParametersWithTheirLabels)
{
    auto& p = plates();
    const std::pair<const juce::String*, const char*> expected[] = {
        { &ids::feedback, "Feedback" }, { &ids::lowCut, "Low Cut" },   { &ids::highCut, "High Cut" },   { &ids::drive, "Drive" },
        { &ids::diffusion, "Diffusion" }, { &ids::modRate, "Mod Rate" }, { &ids::modDepth, "Mod Depth" }, { &ids::ducking, "Ducking" },
        { &ids::width, "Width" },       { &ids::mix, "Mix" },
    };
    for (size_t i = 0; i < p.knobs.size(); ++i)
    {
        auto& knob = p.knobs[i];
        EXPECT_EQ (knob.label, expected[i].second);
        EXPECT_EQ (knob.style, orvek::Knob::Style::fromStart);
        // Moving the knob moves its parameter.
        auto& parameter = processor.param (*expected[i].first);
        knob.setNormalisedValue (0.25f, false);
        // 0.02 lets the parameter's normalised value differ a little from the requested 0.25; the
        // value text must then equal the parameter's own text exactly.
        EXPECT_NEAR (parameter.getValue(), 0.25f, 0.02f) << expected[i].second;
        EXPECT_EQ (knob.getValueText(), parameter.getCurrentValueAsText()) << expected[i].second;
    }
    EXPECT_EQ (editor->outputKnob.label, "Output");
    EXPECT_EQ (editor->outputKnob.style, orvek::Knob::Style::fromCentre);
}
