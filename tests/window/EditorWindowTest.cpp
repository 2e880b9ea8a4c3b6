// The built bundle's editor in real windows under Xvfb, through JUCE's VST3
// hosting, with audio running on a thread of its own as in a host.
#include "EditorWindow.h"
#include "HostSession.h"
#include "X11Setup.h"
#include "support/GestureCounter.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
// Before main: Xlib must be thread-safe and forgiving before any window opens.
const bool x11Prepared = (hostkit::prepareX11ForWindows(), true);

using orvek::test::pumpFor;
using orvek::test::pumpUntil;

juce::String bundlePath() { return juce::File (MORVEL_BUNDLE_LIBRARY_DIR).getParentDirectory().getParentDirectory().getFullPathName(); }

std::unique_ptr<hostkit::HostSession> openSession()
{
    juce::String error;
    auto session = hostkit::HostSession::open (bundlePath(), 48000.0, 256, error);
    EXPECT_NE (session, nullptr) << error;
    return session;
}

// Keeps the loop running until the window has kept one size for a while (the
// editor settles its size 180 ms after the last change and answers a host
// size 250 ms after it).
bool pumpUntilSizeSettles (hostkit::EditorWindow& window, double quietMs = 700.0)
{
    auto last = window.getBounds();
    auto since = juce::Time::getMillisecondCounterHiRes();
    return pumpUntil ([&] {
        if (window.getBounds() != last)
        {
            last = window.getBounds();
            since = juce::Time::getMillisecondCounterHiRes();
        }
        return juce::Time::getMillisecondCounterHiRes() - since > quietMs;
    }, 10000.0);
}

// Until the plug-in has drawn its editor and the size has settled.
bool waitUntilOpen (hostkit::EditorWindow& window)
{
    if (window.editor() == nullptr || ! pumpUntil ([&] { return window.hasPainted(); }, 10000.0))
        return false;
    return pumpUntilSizeSettles (window);
}

// One instance of the built bundle, with audio running through it.
class EditorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = openSession();
        ASSERT_NE (session, nullptr);
        audio = std::make_unique<hostkit::AudioRunner> (*session);
    }
    void TearDown() override { audio.reset(); }

    std::unique_ptr<hostkit::HostSession> session;
    std::unique_ptr<hostkit::AudioRunner> audio;
};

bool isInk (juce::Colour c) { return std::abs ((int) c.getRed() - 5) <= 2 && std::abs ((int) c.getGreen() - 5) <= 2 && std::abs ((int) c.getBlue() - 6) <= 2; }

// Counts pixels clearly brighter than the dark surfaces in an area.
int brightPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.35f)
                ++n;
    return n;
}
} // namespace

TEST_F (EditorWindow, OpensAt820x620WithTheCanvasTheFooterHintAndThreeChips)
{
    hostkit::EditorWindow window (session->plugin());
    ASSERT_TRUE (waitUntilOpen (window));

    EXPECT_EQ (window.editorSize(), juce::Rectangle<int> (0, 0, 820, 620));
    const auto shot = window.screenshot();
    ASSERT_EQ (shot.getWidth(), 820);
    ASSERT_EQ (shot.getHeight(), 620);
    juce::PNGImageFormat png;
    juce::FileOutputStream out (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("morvel-editor-window.png"));
    if (out.openedOk())
        png.writeImageToStream (shot, out);

    // The canvas is ink where the product area shows none of its parts: left
    // of the plates, between them and the strip, below the strip.
    for (auto p : { juce::Point<int> (8, 300), juce::Point<int> (731, 300), juce::Point<int> (800, 584) })
        EXPECT_TRUE (isInk (shot.getPixelAt (p.x, p.y))) << p.toString() << " " << shot.getPixelAt (p.x, p.y).toDisplayString (false);
    // The footer's hint text left of the chips, and each chip's caption.
    EXPECT_GT (brightPixels (shot, { 14, 590, 480, 30 }), 50);
    for (int chipX : { 512, 624, 716 })
        EXPECT_GT (brightPixels (shot, { chipX + 8, 594, 80, 22 }), 10) << chipX;
    EXPECT_GT (audio->blocksProcessed(), 0);
}

TEST_F (EditorWindow, AHostResizeTo1230x930GivesScaleOneAndAHalfAndASavedStateReopensAtThatSize)
{
    juce::MemoryBlock saved;
    {
        hostkit::EditorWindow window (session->plugin());
        ASSERT_TRUE (waitUntilOpen (window));
        window.resizeTo (1230, 930);
        ASSERT_TRUE (pumpUntilSizeSettles (window));
        EXPECT_NEAR (window.editorSize().getWidth(), 1230, 1);
        EXPECT_EQ (window.editorSize().getHeight(), 930);
        saved = session->saveState();
    }

    auto second = openSession();
    ASSERT_NE (second, nullptr);
    second->restoreState (saved);
    hostkit::EditorWindow window (second->plugin());
    ASSERT_TRUE (waitUntilOpen (window));
    EXPECT_EQ (window.editorSize(), juce::Rectangle<int> (0, 0, 1230, 930));
}

TEST_F (EditorWindow, AHostResizeOffTheAspectEndsAtTheEditorsAspect)
{
    hostkit::EditorWindow window (session->plugin());
    ASSERT_TRUE (waitUntilOpen (window));
    window.resizeTo (1000, 620);
    ASSERT_TRUE (pumpUntilSizeSettles (window));
    const auto size = window.editorSize();
    const double aspect = (double) size.getWidth() / size.getHeight();
    EXPECT_NEAR (aspect / (820.0 / 620.0), 1.0, 0.004) << size.toString();
    EXPECT_EQ (window.getBounds().getWidth(), size.getWidth());
    EXPECT_EQ (window.getBounds().getHeight(), size.getHeight());
}

TEST_F (EditorWindow, AClickOnTheBypassChipTurnsTheHostsBypassOnWithOneGesture)
{
    auto* bypass = session->plugin().getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    ASSERT_EQ (bypass->getName (64), "Bypass");
    ASSERT_LT (bypass->getValue(), 0.5f);
    orvek::test::GestureCounter gestures;
    bypass->addListener (&gestures);

    {
        hostkit::EditorWindow window (session->plugin());
        ASSERT_TRUE (waitUntilOpen (window));
        // The middle of the Bypass chip: x 716 + 96 / 2, y 588 + 6 + 22 / 2.
        auto click = window.startClickAt ({ 764, 605 });
        ASSERT_NE (click, nullptr) << "xdotool did not start";
        EXPECT_TRUE (pumpUntil ([&] { return ! click->isRunning() && bypass->getValue() >= 0.5f; }, 5000.0));
        pumpFor (200.0);
    }
    bypass->removeListener (&gestures);
    EXPECT_GE (bypass->getValue(), 0.5f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}

TEST_F (EditorWindow, OpensAndClosesTwentyTimesWhileAudioRuns)
{
    for (int i = 0; i < 20; ++i)
    {
        hostkit::EditorWindow window (session->plugin());
        ASSERT_NE (window.editor(), nullptr) << i;
        ASSERT_TRUE (pumpUntil ([&] { return window.editorSize().getWidth() == 820; }, 5000.0)) << i;
        pumpFor (30.0);
    }
    const int blocks = audio->blocksProcessed();
    EXPECT_TRUE (pumpUntil ([&] { return audio->blocksProcessed() > blocks; }, 2000.0));
}

TEST_F (EditorWindow, ACornerDragKeepsTheAspectAndTheHostWindowFollows)
{
    hostkit::EditorWindow window (session->plugin());
    ASSERT_TRUE (waitUntilOpen (window));

    // From inside JUCE's resize corner (the bottom-right 16 px) down and right.
    auto drag = window.startDrag ({ 814, 614 }, { 1094, 694 });
    ASSERT_NE (drag, nullptr) << "xdotool did not start";
    ASSERT_TRUE (pumpUntil ([&] { return ! drag->isRunning(); }, 10000.0));
    ASSERT_TRUE (pumpUntilSizeSettles (window));

    const auto size = window.editorSize();
    EXPECT_GT (size.getWidth(), 900) << size.toString();
    EXPECT_NEAR ((double) size.getWidth() / size.getHeight() / (820.0 / 620.0), 1.0, 0.004) << size.toString();
    EXPECT_EQ (window.getWidth(), size.getWidth());
    EXPECT_EQ (window.getHeight(), size.getHeight());
    const auto shot = window.screenshot();
    ASSERT_EQ (shot.getWidth(), size.getWidth());
    // The footer still sits at the bottom of the scaled canvas.
    EXPECT_GT (brightPixels (shot, { 14, size.getHeight() - 28, size.getWidth() / 2, 26 }), 50);
}
