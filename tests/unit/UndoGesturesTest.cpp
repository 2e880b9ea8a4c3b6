/*
 * Tests how StateTestProcessor turns parameter change gestures into undo steps. Changes between
 * begin and end on the message thread form one named transaction that undo reverts to the value
 * before it. Overlapping gestures merge, a repeated begin on the same parameter closes the open
 * step and starts another, and changes from other threads or outside any gesture record nothing.
 * Later tests cover A/B switches and snapshot application as single named steps, the matched
 * bypass toggle, and when the parameter listener reports latency. SetUp clears the history so each
 * count starts at zero.
 */
#include "framework/processor/Snapshot.h"
#include "support/StateTestProcessor.h"

#include <gtest/gtest.h>

#include <thread>

using testing_support::StateTestProcessor;

namespace
{
int undoSteps (const juce::UndoManager& undo)
{
    // Each undoable transaction has one description, so the array size is the number of steps.
    return undo.getUndoDescriptions().size();
}

class UndoGestures : public ::testing::Test
{
protected:
    void SetUp() override { p.undoManager.clearUndoHistory(); }

    void begin (const char* id) { p.param (id).beginChangeGesture(); }
    void end (const char* id) { p.param (id).endChangeGesture(); }
    // setPlain takes the value in the parameter's own units, for example 40 for mix, rather than
    // the normalised 0 to 1.
    void set (const char* id, float plain) { p.setPlain (id, plain); }

    StateTestProcessor p;
};
} // namespace

TEST_F (UndoGestures, OneGestureWithTwoChangesIsOneStepThatRestoresTheValueBefore)
{
    // Set outside a gesture, so nothing is recorded and 40 is the baseline undo must return to.
    set ("mix", 40.0f);
    begin ("mix");
    set ("mix", 60.0f);
    set ("mix", 70.0f);
    end ("mix");

    // Both changes fold into one step, so a single undo goes back to 40, not 60.
    EXPECT_EQ (undoSteps (p.undoManager), 1);
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_EQ (p.plain ("mix"), 40.0f);
    ASSERT_TRUE (p.undoManager.redo());
    EXPECT_EQ (p.plain ("mix"), 70.0f);
}

TEST_F (UndoGestures, OverlappingGesturesOnTwoParametersAreOneStep)
{
    set ("mix", 10.0f);
    set ("cutoff", 500.0f);
    const float cutoffBefore = p.plain ("cutoff");

    begin ("mix");
    begin ("cutoff");
    set ("mix", 90.0f);
    set ("cutoff", 8000.0f);
    // Mix ends while cutoff is still open; the later change to 9000 still lands in the same step,
    // which closes only when the last gesture ends.
    end ("mix");
    set ("cutoff", 9000.0f);
    end ("cutoff");

    EXPECT_EQ (undoSteps (p.undoManager), 1);
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_EQ (p.plain ("mix"), 10.0f);
    EXPECT_FLOAT_EQ (p.plain ("cutoff"), cutoffBefore); // within a few ulps: plain values pass a log mapping
}

TEST_F (UndoGestures, BeginEndBeginIsTwoSteps)
{
    set ("mix", 10.0f);
    begin ("mix");
    set ("mix", 20.0f);
    end ("mix");
    begin ("mix");
    set ("mix", 30.0f);
    end ("mix");

    // End closes the step and the next begin opens another, so undo walks back 30 to 20 to 10.
    EXPECT_EQ (undoSteps (p.undoManager), 2);
    p.undoManager.undo();
    EXPECT_EQ (p.plain ("mix"), 20.0f);
    p.undoManager.undo();
    EXPECT_EQ (p.plain ("mix"), 10.0f);
}

TEST_F (UndoGestures, ASecondBeginOnTheSameParameterStartsANewStep)
{
    // A control that restarts its gesture without ending it; the listener is
    // called directly because JUCE's debug build refuses a second begin.
    const int mix = p.indexOf ("mix");
    set ("mix", 10.0f);
    // Calling the listener directly simulates a begin without going through the parameter.
    p.audioProcessorParameterChangeGestureBegin (&p, mix);
    set ("mix", 20.0f);
    // A second begin without an end closes the step holding 10 to 20 and opens one for 20 to 30.
    p.audioProcessorParameterChangeGestureBegin (&p, mix);
    set ("mix", 30.0f);
    p.audioProcessorParameterChangeGestureEnd (&p, mix);

    EXPECT_EQ (undoSteps (p.undoManager), 2);
    p.undoManager.undo();
    EXPECT_EQ (p.plain ("mix"), 20.0f);
}

TEST_F (UndoGestures, ASecondBeginOnTheSameParameterEndsTheJoinedStepToo)
{
    const int mix = p.indexOf ("mix"), time = p.indexOf ("time");
    set ("mix", 10.0f);
    set ("time", 100.0f);
    p.audioProcessorParameterChangeGestureBegin (&p, mix);
    p.audioProcessorParameterChangeGestureBegin (&p, time);
    set ("mix", 20.0f);
    set ("time", 200.0f);
    // Restarting mix also closes the step that time had joined.
    p.audioProcessorParameterChangeGestureBegin (&p, mix);
    set ("mix", 30.0f);
    // "time" is no longer counted as open: its changes are not recorded.
    set ("time", 300.0f);
    // The value is read back rather than compared with 300 so the check does not depend on how 300
    // maps into the range.
    const float timeNow = p.plain ("time");

    EXPECT_EQ (undoSteps (p.undoManager), 2);
    p.undoManager.undo();
    EXPECT_EQ (p.plain ("mix"), 20.0f);
    EXPECT_EQ (p.plain ("time"), timeNow);
}

TEST_F (UndoGestures, HostAutomationOutsideAGestureAddsNothing)
{
    // Automation from a thread other than the message thread, with no gesture open.
    std::thread host ([this]
                      {
                          for (int i = 0; i < 50; ++i)
                              p.param ("mix").setValueNotifyingHost (static_cast<float> (i) / 50.0f);
                      });
    host.join();
    set ("time", 900.0f); // on the message thread, outside a gesture
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST_F (UndoGestures, AutomationOnAnotherThreadDuringAGestureIsNotRecorded)
{
    set ("mix", 10.0f);
    begin ("mix");
    // Changed off the message thread while the gesture is open, so end finds nothing recorded and
    // no step is added.
    std::thread host ([this] { p.setPlain ("mix", 55.0f); });
    host.join();
    end ("mix");
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST_F (UndoGestures, AStepRestoresTheValueAtItsBeginEvenAfterUnflushedAutomation)
{
    set ("mix", 10.0f);
    begin ("mix");
    set ("mix", 20.0f);
    end ("mix");

    // The off-thread 77 is not recorded, yet the next step starts from the live value at its
    // begin, so undo gives 77 rather than 20.
    std::thread host ([this] { p.setPlain ("mix", 77.0f); });
    host.join();

    begin ("mix");
    set ("mix", 30.0f);
    end ("mix");
    p.undoManager.undo();
    EXPECT_EQ (p.plain ("mix"), 77.0f);
}

TEST_F (UndoGestures, RecordedValueIsTheStoredPlainValueOnALogRange)
{
    begin ("cutoff");
    // A normalised value on the log range; the tree must store exactly the plain value the
    // processor holds.
    p.param ("cutoff").setValueNotifyingHost (0.37f);
    end ("cutoff");

    const auto child = p.apvts.state.getChildWithProperty (orvek::ids::id, "cutoff");
    EXPECT_EQ (static_cast<float> (child[orvek::ids::value]), p.apvts.getRawParameterValue ("cutoff")->load());
    EXPECT_EQ (undoSteps (p.undoManager), 1);
}

TEST_F (UndoGestures, AnABSwitchIsOneNamedStepThatRestoresEveryParameter)
{
    set ("mix", 10.0f);
    set ("cutoff", 200.0f);
    set ("mode", 1.0f);
    // Slot A keeps the first values; the changes below go to slot B.
    p.abCompare.select (1);
    set ("mix", 80.0f);
    set ("cutoff", 12000.0f);
    set ("time", 1500.0f);
    set ("mode", 2.0f);
    set ("freeze", 1.0f);
    const auto onB = orvek::captureSnapshot (p.apvts);
    // Cleared so the switch is the only step counted.
    p.undoManager.clearUndoHistory();

    p.abCompare.select (0);
    EXPECT_EQ (p.plain ("mix"), 10.0f);
    EXPECT_EQ (undoSteps (p.undoManager), 1);
    EXPECT_EQ (p.undoManager.getUndoDescription(), "A/B switch");

    ASSERT_TRUE (p.undoManager.undo());
    // One undo brings back all five of B's values together.
    EXPECT_TRUE (orvek::captureSnapshot (p.apvts).isEquivalentTo (onB));
    EXPECT_EQ (p.abCompare.active.load(), 0); // undo does not move the store
}

TEST_F (UndoGestures, ANamedSnapshotApplicationIsOneStepUnderItsName)
{
    // A snapshot tree built by hand, each param child holding an id and a plain value.
    juce::ValueTree preset (orvek::ids::snapshot);
    const std::pair<const char*, double> values[] = { { "mix", 5.0 }, { "cutoff", 300.0 }, { "time", 50.0 }, { "mode", 2.0 }, { "freeze", 1.0 } };
    for (const auto& [id, value] : values)
        preset.appendChild (juce::ValueTree (orvek::ids::param, { { orvek::ids::id, id }, { orvek::ids::value, value } }), nullptr);
    const auto before = orvek::captureSnapshot (p.apvts);

    {
        // Both the scoped guard and the named transaction cover the whole application, so every
        // change lands in one step called "Load preset".
        const orvek::ScopedSnapshotApplication applying (p.apvts);
        p.undoManager.beginNewTransaction ("Load preset");
        orvek::applySnapshot (p.apvts, preset);
    }
    EXPECT_EQ (undoSteps (p.undoManager), 1);
    EXPECT_EQ (p.undoManager.getUndoDescription(), "Load preset");
    p.undoManager.undo();
    EXPECT_TRUE (orvek::captureSnapshot (p.apvts).isEquivalentTo (before));
}

TEST_F (UndoGestures, BypassFromTheMatchedBypassIsAnUndoableChangeOfBypassOnly)
{
    // Starts with matching off to show the toggle turns it on.
    p.matchOn.store (false);
    p.toggleMatchedBypass();
    EXPECT_EQ (p.param ("bypass").getValue(), 1.0f);
    EXPECT_TRUE (p.matchOn.load());

    EXPECT_EQ (undoSteps (p.undoManager), 1);
    // Undo reverts bypass only; matching stays on.
    p.undoManager.undo();
    EXPECT_EQ (p.param ("bypass").getValue(), 0.0f);
    EXPECT_TRUE (p.matchOn.load());
}

namespace
{
class LatencyProcessor : public StateTestProcessor
{
public:
    // The value computeLatencySamples reports; the test sets it to -1 to show that this value
    // leaves the reported latency unchanged.
    int latency = -1;

protected:
    int computeLatencySamples() override { return latency; }
};
} // namespace

TEST (ParameterListener, ReportsAChangedLatencyOnlyWhenPreparedAndOnTheMessageThread)
{
    LatencyProcessor p;
    p.latency = 64;
    p.setPlain ("mix", 20.0f);
    // The change comes before prepareToPlay, so the latency stays 0.
    EXPECT_EQ (p.getLatencySamples(), 0); // not prepared yet

    p.prepareToPlay (48000.0, 256);
    p.setPlain ("mix", 30.0f);
    EXPECT_EQ (p.getLatencySamples(), 64);

    p.latency = 128;
    // Because the change comes from another thread, 128 is not reported.
    std::thread other ([&p] { p.setPlain ("mix", 40.0f); });
    other.join();
    EXPECT_EQ (p.getLatencySamples(), 64);

    p.latency = -1;
    // A latency of -1 is not applied, so 64 remains.
    p.setPlain ("mix", 50.0f);
    EXPECT_EQ (p.getLatencySamples(), 64);
}
