// Shared by the repeat display's tests: a real product processor, a listener
// that counts its change gestures, a repaint counter and synthesised mouse events.
#pragma once

#include "product/editor/VeskScreen.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

namespace repeat_display_test
{
using ScreenProcessor = testing_support::ParameterAccess<vesk::VeskProcessor>;

// Counts the gestures begun and ended on each parameter, as a host sees them.
struct GestureCounter : juce::AudioProcessorListener
{
    explicit GestureCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        ++changes[index];
        if (depth[index] <= 0)
            ++changesOutsideGesture;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        ++begins[index];
        if (++depth[index] > 1)
            ++nestedBegins;
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        ++ends[index];
        if (--depth[index] < 0)
            ++unmatchedEnds;
    }

    int openGestures() const
    {
        int open = 0;
        for (const auto& entry : depth)
            open += entry.second;
        return open;
    }
    int beginsOn (int index) const { return begins.count (index) ? begins.at (index) : 0; }
    int endsOn (int index) const { return ends.count (index) ? ends.at (index) : 0; }
    int changesOn (int index) const { return changes.count (index) ? changes.at (index) : 0; }
    void clear()
    {
        begins.clear();
        ends.clear();
        depth.clear();
        changes.clear();
        nestedBegins = unmatchedEnds = changesOutsideGesture = 0;
    }

    juce::AudioProcessor& processor;
    std::map<int, int> begins, ends, depth, changes;
    int nestedBegins = 0, unmatchedEnds = 0, changesOutsideGesture = 0;
};

// Installed as the component's cached image, it sees every repaint request.
struct RepaintCounter : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.push_back ({});
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return true;
    }
    void releaseResources() override {}

    int count() const { return (int) areas.size(); }
    void clear() { areas.clear(); }

    std::vector<juce::Rectangle<int>> areas;
};

// The product editor's placing of the display at the base size.
inline const juce::Rectangle<int> screenBounds { 0, 0, 732, 536 };
inline const juce::Rectangle<int> standardArea { 22, 10, 696, 188 };

struct ScreenFixture
{
    ScreenFixture()
    {
        // Free times, so that tests set milliseconds; the worked Stereo case.
        processor.setPlain (vesk::ids::sync, 0.0f);
        processor.setPlain (vesk::ids::timeL, 375.0f);
        processor.setPlain (vesk::ids::timeR, 500.0f);
        processor.setPlain (vesk::ids::feedback, 40.0f);
        screen = std::make_unique<vesk::VeskScreen> (processor);
        screen->setBounds (screenBounds);
        screen->setScreenArea (standardArea);
        screen->setVisible (true);
    }

    int indexOf (const juce::String& id) { return processor.param (id).getParameterIndex(); }

    // What the display refresh would do on the next frame.
    void frame() { screen->refresh(); }

    // A repeat's tip in the component's coordinates.
    juce::Point<float> tipOf (int number, int side, bool above)
    {
        for (const auto& r : screen->buildRepeats())
            if (r.number == number && r.side == side && r.above == above)
                return juce::Point<float> (r.x, r.y) + screen->getScreenArea().getPosition().toFloat();
        ADD_FAILURE() << "no repeat " << number << " on side " << side;
        return {};
    }
    juce::Point<float> handleOf (int side)
    {
        return screen->handlePosition (side) + screen->getScreenArea().getPosition().toFloat();
    }

    ScreenProcessor processor;
    std::unique_ptr<vesk::VeskScreen> screen;
};

// A mouse event on the display as JUCE would deliver it.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods = {},
                                 juce::Point<float> downPos = {}, int clicks = 1, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now,
                             downPos, now, clicks, dragged);
}

inline juce::ModifierKeys held (bool shift)
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | (shift ? juce::ModifierKeys::shiftModifier : 0));
}

inline void press (juce::Component& c, juce::Point<float> at, bool shift = false)
{
    c.mouseMove (mouseAt (c, at));
    c.mouseDown (mouseAt (c, at, held (shift), at));
}

// Moves a held button from from to to in steps.
inline void moveHeld (juce::Component& c, juce::Point<float> from, juce::Point<float> to, bool shift = false,
                      int steps = 8)
{
    for (int i = 1; i <= steps; ++i)
        c.mouseDrag (mouseAt (c, from + (to - from) * ((float) i / (float) steps), held (shift), from, 1, true));
}

inline void release (juce::Component& c, juce::Point<float> at)
{
    c.mouseUp (mouseAt (c, at, {}, at, 1, true));
}

// Press at from, drag in steps to to, release there.
inline void dragFrom (juce::Component& c, juce::Point<float> from, juce::Point<float> to, bool shift = false)
{
    press (c, from, shift);
    moveHeld (c, from, to, shift);
    release (c, to);
}
} // namespace repeat_display_test
