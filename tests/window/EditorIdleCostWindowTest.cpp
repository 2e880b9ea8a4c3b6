// What an open editor nobody touches costs while audio plays, on the built
// bundle in a real window: the process's CPU time less its audio thread's,
// less the same with the editor closed, at 100 % and 200 %. A figure to read
// (an INFO line and a test property), never a timed assertion: it depends on
// the machine and its load.
#include "BundleWindowSupport.h"

#include <algorithm>
#include <time.h>
#include <vector>

namespace
{
const bool x11Prepared = (hostkit::prepareX11ForWindows(), true);

using orvek::test::pumpFor;
using orvek::test::pumpUntil;
using namespace window_test;

// Runs the message loop as a host's runs, asleep between events (polling
// would cost more than what is measured).
void runLoopAsAHostFor (double ms)
{
    struct Tick : juce::Timer
    {
        void timerCallback() override {}
    } tick;
    // Wakes the loop often enough to notice the end.
    tick.startTimerHz (20);
    const auto end = juce::Time::getMillisecondCounterHiRes() + ms;
    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

// A host window of the editor's size with nothing in it. Every window of
// JUCE's runs a display-refresh timer (100 Hz where the display names no rate,
// as Xvfb's does), whatever it shows; this is what that costs here, before a
// plug-in draws anything.
struct EmptyHostWindow : juce::Component
{
    EmptyHostWindow (int width, int height)
    {
        setOpaque (true);
        setBounds (40, 40, width, height);
        addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        setVisible (true);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

double processCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

struct EditorIdleCost : BundleEditorWindow
{
    EditorIdleCost() : BundleEditorWindow (500.0) {}

    // Percent of one core the process spends outside its audio thread while
    // the message loop runs for a while; the audio must have kept running.
    double measure()
    {
        const int blocks = audio->blocksProcessed();
        const double process = processCpuSeconds(), audioThread = audio->cpuSeconds();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        runLoopAsAHostFor (measureMs);
        const double seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        EXPECT_GT (audio->blocksProcessed(), blocks + 100);
        return 100.0 * ((processCpuSeconds() - process) - (audio->cpuSeconds() - audioThread)) / seconds;
    }

    void resizeAndSettle (int width, int height)
    {
        window->resizeTo (width, height);
        EXPECT_TRUE (pumpUntil ([&] { return window->editorSize().getWidth() == width; }, 5000.0));
        // Past the settling of the size and the plates' pictures at the new scale.
        pumpFor (1500.0);
    }

    // Until the meter moves: the strip differs from one moment to the next.
    bool meterMoves()
    {
        const auto strip = juce::Rectangle<int> (738, 62, 76, 320);
        const auto first = shot();
        return pumpUntil ([&] { return differingPixels (first, shot(), strip) > 0; }, 10000.0);
    }

    static double median (std::vector<double> v)
    {
        std::sort (v.begin(), v.end());
        return v[v.size() / 2];
    }

    void report (const std::string& name, const std::vector<double>& percents)
    {
        const auto [lo, hi] = std::minmax_element (percents.begin(), percents.end());
        RecordProperty (name, juce::String (median (percents), 2).toStdString());
        std::printf ("INFO: %s: %.2f %% of one core (median of %d rounds, %.2f to %.2f)\n", name.c_str(), median (percents),
                     (int) percents.size(), *lo, *hi);
    }

    static constexpr int rounds = 3;
    const double measureMs = 3000.0;
};
} // namespace

TEST_F (EditorIdleCost, AnUntouchedEditorWithAudioPlayingAtOneAndTwoTimes)
{
    ASSERT_NE (window, nullptr);
    // The pointer outside the window, as when the user works elsewhere.
    ASSERT_TRUE (xdotool ({ "mousemove", "2", "2" }));
    ASSERT_TRUE (pumpUntil ([&] { return audio->blocksProcessed() > 200; }, 10000.0));

    std::vector<double> at100, at200, closed, empty;
    for (int round = 0; round < rounds; ++round)
    {
        if (window == nullptr)
            open (500.0);
        ASSERT_NE (window, nullptr);
        // The editor reopens at the size it had.
        if (window->editorSize().getWidth() != 820)
            resizeAndSettle (820, 620);
        ASSERT_TRUE (meterMoves());
        // Past what an opening leaves behind (the pictures rendered ahead).
        pumpFor (1000.0);
        const double open100 = measure();

        resizeAndSettle (1640, 1240);
        const double open200 = measure();

        window.reset();
        pumpFor (300.0);
        const double none = measure();
        double emptyWindow = 0.0;
        {
            EmptyHostWindow host (820, 620);
            pumpFor (500.0);
            emptyWindow = measure();
        }
        pumpFor (300.0);
        at100.push_back (open100 - none);
        at200.push_back (open200 - none);
        closed.push_back (none);
        empty.push_back (emptyWindow - none);
    }
    report ("editor_open_100_percent_of_a_core", at100);
    report ("editor_open_200_percent_of_a_core", at200);
    report ("editor_closed_percent_of_a_core", closed);
    report ("empty_host_window_percent_of_a_core", empty);
    // What the editor adds to the host's window it opens in.
    std::vector<double> added100, added200;
    for (size_t i = 0; i < empty.size(); ++i)
    {
        added100.push_back (at100[i] - empty[i]);
        added200.push_back (at200[i] - empty[i]);
    }
    report ("editor_in_its_window_100_percent_of_a_core", added100);
    report ("editor_in_its_window_200_percent_of_a_core", added200);
}
