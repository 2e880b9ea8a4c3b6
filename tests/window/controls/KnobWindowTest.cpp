// Knobs in a real window under Xvfb, driven by the real pointer and keyboard
// through the X server's test extension (xdotool).
#include "support/KnobTestSupport.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace
{
int ignoreXError (Display*, XErrorEvent*) { return 0; }

// Before main: Xlib must be thread-safe and forgiving before any window opens.
const bool x11Prepared = (XInitThreads(), XSetErrorHandler (ignoreXError), true);

using orvek::test::pumpUntil;
using testing_support::ProcessorGestureCounter;

float plainOf (const juce::RangedAudioParameter& p) { return p.convertFrom0to1 (p.getValue()); }

// A top-level window holding a focusable placeholder (where keyboard focus
// starts) and two knobs.
struct KnobWindow : juce::Component
{
    KnobWindow()
        : feedback (*processor.feedback, &processor.undoManager, "Feedback", orvek::Knob::Style::fromStart),
          time (*processor.timeL, &processor.undoManager, "Time", orvek::Knob::Style::fromStart)
    {
        start.setWantsKeyboardFocus (true);
        for (auto* c : std::initializer_list<juce::Component*> { &start, &feedback, &time })
            addAndMakeVisible (c);
        start.setBounds (0, 0, 20, 20);
        feedback.setBounds (40, 20, 80, 118);
        time.setBounds (140, 20, 80, 118);
        setOpaque (true);
        setBounds (200, 200, 260, 160);
        addToDesktop (0);
        setVisible (true);
        toFront (true);
    }
    ~KnobWindow() override { removeFromDesktop(); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    juce::Point<int> screenCentreOf (const orvek::Knob& knob) const
    {
        return knob.localPointToGlobal (knob.getFaceArea().getCentre()).roundToInt();
    }

    testing_support::ScopedSkin skin { orvek::Skin::onyx };
    vesk::VeskProcessor processor;
    ProcessorGestureCounter gestures { processor };
    juce::Component start;
    orvek::Knob feedback, time;
};

// Runs xdotool with the arguments and keeps the message loop going until it
// has finished and the condition holds.
bool xdotoolThen (const juce::StringArray& args, const std::function<bool()>& done)
{
    juce::ChildProcess process;
    juce::StringArray command { "xdotool" };
    command.addArray (args);
    if (! process.start (command, 0))
        return false;
    return pumpUntil ([&] { return ! process.isRunning() && done(); }, 10000.0);
}

juce::StringArray moveTo (juce::Point<int> p)
{
    return { "mousemove", "--sync", juce::String (p.x), juce::String (p.y) };
}

// From outside the window to the point, so that the pointer enters the
// window as a user's would.
juce::StringArray enterAt (juce::Point<int> p)
{
    auto args = moveTo ({ 5, 5 });
    args.addArray (moveTo (p));
    return args;
}

bool windowIsUp (KnobWindow& window)
{
    return pumpUntil ([&] { return window.isShowing() && window.getPeer() != nullptr; }, 10000.0);
}

TEST (KnobWindow, ARealDragUpChangesTheParameterWithOneGesture)
{
    KnobWindow window;
    ASSERT_TRUE (windowIsUp (window));
    const auto centre = window.screenCentreOf (window.feedback);
    const float start = plainOf (*window.processor.feedback);

    juce::StringArray args = enterAt (centre);
    args.addArray ({ "mousedown", "1" });
    for (int dy = 5; dy <= 60; dy += 5)
        args.addArray (moveTo (centre.translated (0, -dy)));
    args.addArray ({ "mouseup", "1" });
    ASSERT_TRUE (xdotoolThen (args, [&] { return window.gestures.ends > 0; }));

    // 60 px up, less the first step that opens the drag: 55 / 220 of 120 %.
    EXPECT_NEAR (plainOf (*window.processor.feedback), start + 120.0f * 55.0f / 220.0f, 1.0f);
    EXPECT_EQ (window.gestures.begins, 1);
    EXPECT_EQ (window.gestures.ends, 1);
    EXPECT_FALSE (window.feedback.isDragging());
    // The pointer comes back over the face.
    EXPECT_TRUE (pumpUntil ([&] {
        return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt().getDistanceFrom (centre) <= 1;
    }, 3000.0));
}

TEST (KnobWindow, ThreeRealWheelClicksMakeThreeSteps)
{
    KnobWindow window;
    ASSERT_TRUE (windowIsUp (window));
    juce::StringArray args = enterAt (window.screenCentreOf (window.feedback));
    args.addArray ({ "click", "--repeat", "3", "--delay", "50", "4" });
    // Feedback steps by 5 % a notch.
    ASSERT_TRUE (xdotoolThen (args, [&] { return window.gestures.ends >= 3; }));
    EXPECT_NEAR (plainOf (*window.processor.feedback), 55.0f, 1.0e-3f);
    EXPECT_EQ (window.gestures.begins, 3);
}

TEST (KnobWindow, TabGivesTheKnobTheFocusAndUpChangesIt)
{
    KnobWindow window;
    ASSERT_TRUE (windowIsUp (window));
    window.start.grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return window.start.hasKeyboardFocus (false); }));
    const float start = window.processor.feedback->get();

    ASSERT_TRUE (xdotoolThen ({ "key", "--delay", "50", "Tab" }, [&] { return window.feedback.hasKeyboardFocus (false); }));
    ASSERT_TRUE (xdotoolThen ({ "key", "Up" }, [&] { return window.gestures.ends == 1; }));
    EXPECT_NEAR (window.feedback.getValue(), window.processor.feedback->convertTo0to1 (start) + 0.02f, 1.0e-5f);
}

TEST (KnobWindow, TypedEntryThroughTheKeyboardSetsTheTime)
{
    KnobWindow window;
    ASSERT_TRUE (windowIsUp (window));
    window.start.grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return window.start.hasKeyboardFocus (false); }));

    ASSERT_TRUE (xdotoolThen ({ "key", "--delay", "50", "Tab", "Tab", "Return" }, [&] { return window.time.isTextEntryOpen(); }));
    ASSERT_TRUE (pumpUntil ([&] { return window.time.getTextEntry()->hasKeyboardFocus (false); }));
    ASSERT_TRUE (xdotoolThen ({ "type", "--delay", "30", "250 ms" }, [&] { return window.time.getTextEntry()->getText() == "250 ms"; }));
    ASSERT_TRUE (xdotoolThen ({ "key", "Return" }, [&] { return ! window.time.isTextEntryOpen(); }));
    EXPECT_NEAR (plainOf (*window.processor.timeL), 250.0f, 0.01f);
    EXPECT_EQ (window.time.getValueText(), "250 ms");
    EXPECT_EQ (window.gestures.begins, 1);
}
} // namespace
