// The delay's full editor in real windows under Xvfb, on the built bundle,
// used as a user would: pointer drags and clicks through the X server, the
// host automating, the window opened and closed while audio runs.
#include "BundleWindowSupport.h"
#include "support/GestureCounter.h"

namespace
{
const bool x11Prepared = (hostkit::prepareX11ForWindows(), true);

using orvek::test::pumpFor;
using orvek::test::pumpUntil;
using namespace window_test;

// Editor points at the base size.
const juce::Point<int> feedbackFace { 408, 338 };       // Feedback knob (368, 282, 80, 118), its face's centre
const juce::Point<int> secondLeftRepeat { 213, 100 };   // the tip of L #2 at the default settings
const juce::Point<int> secondLeftRepeatFrozen { 213, 86 }; // the same under Freeze, at full height
const juce::Point<int> tapChip { 494, 605 };            // the chip left of Match, 10 px inside its right edge
const juce::Point<int> settingsButton { 793, 25 };
const juce::Rectangle<int> upperPlate { 22, 264, 696, 150 };
const juce::Rectangle<int> lowerPlate { 22, 428, 696, 150 };
const juce::Rectangle<int> modeDropdown { 36, 302, 116, 30 };
const juce::Rectangle<int> freezeKey { 668, 330, 31, 31 };
const juce::Rectangle<int> feedbackKnob { 368, 282, 80, 118 };
const juce::Rectangle<int> strip { 738, 62, 76, 516 };

// Runs xdotool and keeps the loop going until it has finished and the condition holds.
bool xdotoolThen (const juce::StringArray& arguments, const std::function<bool()>& done = [] { return true; })
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    juce::ChildProcess process;
    if (! process.start (command, 0))
        return false;
    return pumpUntil ([&] { return ! process.isRunning() && done(); }, 15000.0);
}

juce::StringArray moveTo (juce::Point<int> p)
{
    return { "mousemove", "--sync", juce::String (p.x), juce::String (p.y) };
}

// Out of the window first, so the pointer enters it as a user's would. Without
// --sync: a synced move to where the pointer already is never ends.
juce::StringArray moveAway()
{
    return { "mousemove", "2", "2" };
}

float meanBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0.0;
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2, ++n)
            sum += image.getPixelAt (x, y).getBrightness();
    return n > 0 ? (float) (sum / n) : 0.0f;
}

float plainMs (juce::AudioProcessorParameter& p)
{
    const auto text = p.getText (p.getValue(), 64).trim();
    return text.endsWith (" s") ? 1000.0f * text.getFloatValue() : text.getFloatValue();
}

struct ProductEditorWindow : BundleEditorWindow
{
    // The plates render their pictures once; the next frames only copy them.
    static constexpr double settleMs = 500.0;

    ProductEditorWindow() : BundleEditorWindow (settleMs) {}

    void open() { BundleEditorWindow::open (settleMs); }

    juce::Point<int> onScreen (juce::Point<int> p) const { return window->getScreenPosition() + p; }

    juce::AudioProcessorParameter& parameter (const juce::String& name)
    {
        auto* p = session->parameterNamed (name);
        EXPECT_NE (p, nullptr) << name;
        return *p;
    }

    // "Colour" in the settings menu: below "Interface size", its second item is Black.
    void pickFinish (bool black, float scale)
    {
        const auto before = screen();
        const auto button = (settingsButton.toFloat() * scale).roundToInt();
        auto click = moveAway();
        click.addArray (moveTo (onScreen (button)));
        click.addArray ({ "click", "1" });
        ASSERT_TRUE (xdotoolThen (click));
        // The menu opens below the button, in a window of its own.
        const auto below = juce::Rectangle<int> (onScreen (button).x - 250, onScreen (button).y + 20, 480, 120);
        ASSERT_TRUE (pumpUntil ([&] { return differingPixels (before, screen(), below) > 200; }, 5000.0));
        ASSERT_TRUE (xdotoolThen ({ "key", "--delay", "150", "Down", "Down", "Right" }));
        pumpFor (300.0);
        ASSERT_TRUE (xdotoolThen (black ? juce::StringArray { "key", "--delay", "150", "Down", "Return" }
                                        : juce::StringArray { "key", "Return" }));
        pumpFor (600.0);
    }
};
} // namespace

TEST_F (ProductEditorWindow, ScreenshotsAtOneAndTwoTimesInBothFinishes)
{
    ASSERT_NE (window, nullptr);
    const auto purple = shot();
    ASSERT_EQ (purple.getWidth(), 820);
    save (purple, "product-purple-100.png");
    // The plates and the strip are drawn, lighter than the ink around them.
    EXPECT_GT (meanBrightness (purple, upperPlate.reduced (30)), 0.15f);
    EXPECT_GT (meanBrightness (purple, lowerPlate.reduced (30)), 0.15f);
    EXPECT_GT (meanBrightness (purple, strip.reduced (10)), 0.05f);
    EXPECT_LT (meanBrightness (purple, { 2, 300, 14, 100 }), 0.05f);

    pickFinish (true, 1.0f);
    const auto black = shot();
    save (black, "product-black-100.png");
    EXPECT_GT (differingPixels (purple, black, upperPlate), upperPlate.getWidth() * upperPlate.getHeight() / 8);
    EXPECT_GT (differingPixels (purple, black, lowerPlate), lowerPlate.getWidth() * lowerPlate.getHeight() / 8);
    EXPECT_GT (differingPixels (purple, black, modeDropdown), 20);

    const auto resize = [&] (int width, int height) {
        window->resizeTo (width, height);
        EXPECT_TRUE (pumpUntil ([&] { return window->editorSize().getWidth() == width; }, 5000.0));
        pumpFor (1500.0);
    };
    resize (1640, 1240);
    const auto black2 = shot();
    ASSERT_EQ (black2.getWidth(), 1640);
    save (black2, "product-black-200.png");
    EXPECT_GT (meanBrightness (black2, (upperPlate * 2).reduced (60)), 0.1f);

    // The finish belongs to the state: a reopened editor shows it, at the size it had.
    window.reset();
    pumpFor (100.0);
    open();
    pumpUntil ([&] { return window->editorSize().getWidth() == 1640; }, 3000.0);
    pumpFor (800.0);
    const auto reopened = shot();
    save (reopened, "product-black-200-reopened.png");
    ASSERT_EQ (reopened.getWidth(), 1640);
    EXPECT_LT (differingPixels (black2, reopened, upperPlate * 2), upperPlate.getWidth() * upperPlate.getHeight() / 50);

    resize (820, 620);
    pickFinish (false, 1.0f);
    resize (1640, 1240);
    const auto purple2 = shot();
    save (purple2, "product-purple-200.png");
    EXPECT_GT (differingPixels (black2, purple2, upperPlate * 2), upperPlate.getWidth() * upperPlate.getHeight() / 8);
}

TEST_F (ProductEditorWindow, ARealDragOnTheFeedbackKnobIsOneGesture)
{
    ASSERT_NE (window, nullptr);
    auto& feedback = parameter ("Feedback");
    orvek::test::GestureCounter gestures;
    feedback.addListener (&gestures);
    const float before = feedback.getValue();

    const auto centre = onScreen (feedbackFace);
    auto args = moveAway();
    args.addArray (moveTo (centre));
    args.addArray ({ "mousedown", "1" });
    for (int dy = 5; dy <= 60; dy += 5)
        args.addArray (moveTo (centre.translated (0, -dy)));
    args.addArray ({ "mouseup", "1" });
    EXPECT_TRUE (xdotoolThen (args, [&] { return gestures.ends > 0; }));
    pumpFor (200.0);
    feedback.removeListener (&gestures);

    // 55 of 220 px after the 3 px threshold, a quarter of the range.
    EXPECT_NEAR (feedback.getValue() - before, 55.0f / 220.0f, 0.03f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}

TEST_F (ProductEditorWindow, ARealDragOnARepeatSetsTheFeedbackInOneGesture)
{
    ASSERT_NE (window, nullptr);
    auto& feedback = parameter ("Feedback");
    orvek::test::GestureCounter gestures;
    feedback.addListener (&gestures);
    const float before = feedback.getValue();

    const auto tip = onScreen (secondLeftRepeat);
    auto args = moveAway();
    args.addArray (moveTo (tip));
    args.addArray ({ "mousedown", "1" });
    for (int dy = 3; dy <= 15; dy += 3)
        args.addArray (moveTo (tip.translated (0, -dy)));
    args.addArray ({ "mouseup", "1" });
    EXPECT_TRUE (xdotoolThen (args, [&] { return gestures.ends > 0; }));
    pumpFor (200.0);
    feedback.removeListener (&gestures);

    // Up is louder: more feedback.
    EXPECT_GT (feedback.getValue(), before + 0.02f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}

TEST_F (ProductEditorWindow, UnderFreezeARealDragOnARepeatSetsOnlyItsTime)
{
    ASSERT_NE (window, nullptr);
    auto& feedback = parameter ("Feedback");
    auto& timeL = parameter ("Time L");
    ASSERT_TRUE (session->setParameterNormalised ("Sync", 0.0f));
    const auto before = shot();
    ASSERT_TRUE (session->setParameterNormalised ("Freeze", 1.0f));
    ASSERT_TRUE (pumpUntil ([&] { return differingPixels (before, shot(), freezeKey) > 10; }, 3000.0));
    orvek::test::GestureCounter gestures;
    feedback.addListener (&gestures);
    const float feedbackBefore = feedback.getValue(), timeBefore = timeL.getValue();

    // Down towards the centre line and to the right, as a user would for a
    // shorter feedback and a longer time.
    const auto tip = onScreen (secondLeftRepeatFrozen);
    auto args = moveAway();
    args.addArray (moveTo (tip));
    args.addArray ({ "mousedown", "1" });
    for (int d = 4; d <= 24; d += 4)
        args.addArray (moveTo (tip.translated (d, d)));
    args.addArray ({ "mouseup", "1" });
    EXPECT_TRUE (xdotoolThen (args, [&] { return gestures.ends > 0; }));
    pumpFor (200.0);
    feedback.removeListener (&gestures);

    EXPECT_EQ (feedback.getValue(), feedbackBefore);
    EXPECT_GT (timeL.getValue(), timeBefore);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}

TEST_F (ProductEditorWindow, FreezeComingOnDuringARealDragLeavesFeedbackAsItIs)
{
    ASSERT_NE (window, nullptr);
    auto& feedback = parameter ("Feedback");
    auto& timeL = parameter ("Time L");
    ASSERT_TRUE (session->setParameterNormalised ("Sync", 0.0f));
    orvek::test::GestureCounter gestures;
    feedback.addListener (&gestures);
    const float feedbackBefore = feedback.getValue(), timeBefore = timeL.getValue();

    // Held and moved sideways, so the drag has not touched Feedback yet.
    const auto tip = onScreen (secondLeftRepeat);
    auto press = moveAway();
    press.addArray (moveTo (tip));
    press.addArray ({ "mousedown", "1" });
    press.addArray (moveTo (tip.translated (4, 0)));
    ASSERT_TRUE (xdotoolThen (press, [&] { return gestures.begins > 0; }));

    // The host turns Freeze on while the button is still down.
    const auto before = shot();
    ASSERT_TRUE (session->setParameterNormalised ("Freeze", 1.0f));
    ASSERT_TRUE (pumpUntil ([&] { return differingPixels (before, shot(), freezeKey) > 10; }, 3000.0));

    // On towards the centre line and to the right, then release.
    juce::StringArray drag;
    for (int d = 4; d <= 24; d += 4)
        drag.addArray (moveTo (tip.translated (4 + d, d)));
    drag.addArray ({ "mouseup", "1" });
    EXPECT_TRUE (xdotoolThen (drag, [&] { return gestures.ends > 0; }));
    pumpFor (200.0);
    feedback.removeListener (&gestures);

    EXPECT_EQ (feedback.getValue(), feedbackBefore);
    EXPECT_GT (timeL.getValue(), timeBefore);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}

TEST_F (ProductEditorWindow, FourTapsHalfASecondApartSetTimeLAndTurnSyncOff)
{
    ASSERT_NE (window, nullptr);
    auto& sync = parameter ("Sync");
    auto& timeL = parameter ("Time L");
    ASSERT_GE (sync.getValue(), 0.5f);

    ASSERT_TRUE (xdotoolThen ({ "mousemove", "2", "2", "mousemove", "--sync", juce::String (onScreen (tapChip).x),
                                juce::String (onScreen (tapChip).y) }));
    // Four clicks 500 ms apart, as a steady hand taps, timed by one xdotool
    // process: a process of its own per click would add its start-up, which
    // varies on a loaded machine, to each interval.
    juce::ChildProcess clicks;
    ASSERT_TRUE (clicks.start (juce::StringArray { "xdotool", "click", "--repeat", "4", "--delay", "500", "1" }, 0));
    EXPECT_TRUE (pumpUntil ([&] { return ! clicks.isRunning() && sync.getValue() < 0.5f; }, 15000.0));
    pumpFor (200.0);
    EXPECT_LT (sync.getValue(), 0.5f);
    // The editor takes each click when its loop gets to it, a little later on a loaded machine.
    EXPECT_NEAR (plainMs (timeL), 500.0f, 40.0f) << timeL.getText (timeL.getValue(), 64);
}

TEST_F (ProductEditorWindow, HostAutomationOfModeAndFreezeShowsWithinTheTimersTick)
{
    ASSERT_NE (window, nullptr);
    const auto before = shot();

    auto waitForChange = [&] (juce::Rectangle<int> area) {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const bool changed = pumpUntil ([&] { return differingPixels (before, shot(), area) > 10; }, 3000.0);
        return changed ? juce::Time::getMillisecondCounterHiRes() - start : -1.0;
    };

    ASSERT_TRUE (session->setParameterText ("Mode", "Ping-Pong"));
    const double modeMs = waitForChange (modeDropdown);
    ASSERT_TRUE (session->setParameterNormalised ("Freeze", 1.0f));
    const double freezeMs = waitForChange (freezeKey);
    // The Feedback knob greys at the plates' next 10 Hz tick.
    const double feedbackMs = waitForChange (feedbackKnob);
    std::cout << "shown after " << modeMs << " ms (Mode), " << freezeMs << " ms (Freeze), " << feedbackMs
              << " ms (Feedback greyed)" << std::endl;
    save (shot(), "product-automated-100.png");

    // One tick of the timer (100 ms) and a frame or two.
    for (const double ms : { modeMs, freezeMs, feedbackMs })
    {
        EXPECT_GE (ms, 0.0);
        EXPECT_LT (ms, 100.0 + 2 * 17.0 + 150.0); // plus the slack of a loaded shared machine
    }
}

TEST_F (ProductEditorWindow, OpensAndClosesFiftyTimesWhileAudioRuns)
{
    ASSERT_NE (window, nullptr);
    window.reset();
    for (int i = 0; i < 50; ++i)
    {
        hostkit::EditorWindow w (session->plugin());
        ASSERT_NE (w.editor(), nullptr) << i;
        ASSERT_TRUE (pumpUntil ([&] { return w.editorSize().getWidth() == 820; }, 5000.0)) << i;
        pumpFor (i % 10 == 0 ? 150.0 : 20.0);
    }
    const int blocks = audio->blocksProcessed();
    EXPECT_TRUE (pumpUntil ([&] { return audio->blocksProcessed() > blocks; }, 2000.0));
}
