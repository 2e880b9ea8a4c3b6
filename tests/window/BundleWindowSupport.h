// Shared by the window tests on the built bundle: where it is, a session with
// audio running and its editor in a real window, screenshots, and the X
// server's pointer and keys through xdotool.
#pragma once

#include "EditorWindow.h"
#include "HostSession.h"
#include "X11Setup.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>

namespace window_test
{
// MORVEL_BUNDLE names another build's bundle, to measure it the same way.
inline juce::String bundlePath()
{
    if (const auto* other = std::getenv ("MORVEL_BUNDLE"); other != nullptr && *other != 0)
        return other;
    return juce::File (MORVEL_BUNDLE_LIBRARY_DIR).getParentDirectory().getParentDirectory().getFullPathName();
}

inline juce::File screenshotFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("screenshots");
    folder.createDirectory();
    return folder;
}

inline void save (const juce::Image& image, const juce::String& name)
{
    const auto file = screenshotFolder().getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (out.openedOk())
        png.writeImageToStream (image, out);
}

// The whole screen: popup menus are windows of their own.
inline juce::Image screen()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};
    const auto root = (unsigned long) DefaultRootWindow (display);
    XCloseDisplay (display);
    return hostkit::grabWindow (root);
}

inline int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

// Runs xdotool with the arguments and waits for it, keeping the loop going.
inline bool xdotool (const juce::StringArray& arguments)
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    juce::ChildProcess process;
    if (! process.start (command, 0))
        return false;
    return orvek::test::pumpUntil ([&] { return ! process.isRunning(); }, 15000.0) && process.getExitCode() == 0;
}

// A session of the built bundle with audio running and its editor in a window.
struct BundleEditorWindow : ::testing::Test
{
    explicit BundleEditorWindow (double settleMs)
    {
        juce::String error;
        session = hostkit::HostSession::open (bundlePath(), 48000.0, 256, error);
        EXPECT_NE (session, nullptr) << error;
        if (session == nullptr)
            return;
        audio = std::make_unique<hostkit::AudioRunner> (*session);
        open (settleMs);
    }

    ~BundleEditorWindow() override
    {
        window.reset();
        orvek::test::pumpFor (100.0);
        audio.reset();
    }

    void open (double settleMs)
    {
        window = std::make_unique<hostkit::EditorWindow> (session->plugin());
        EXPECT_TRUE (window->editor() != nullptr && orvek::test::pumpUntil ([&] { return window->hasPainted(); }, 10000.0));
        orvek::test::pumpFor (settleMs);
    }

    juce::Image shot() const { return window->screenshot(); }

    std::unique_ptr<hostkit::HostSession> session;
    std::unique_ptr<hostkit::AudioRunner> audio;
    std::unique_ptr<hostkit::EditorWindow> window;
};
} // namespace window_test
