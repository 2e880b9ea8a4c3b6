// A timer that calls a function on the message thread. JUCE 7 has no
// juce::TimedCallback; this is the same thing in a few lines.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace orvek
{
class TimedCallback : private juce::Timer
{
public:
    TimedCallback() = default;
    explicit TimedCallback (std::function<void()> f) : callback (std::move (f)) {}
    ~TimedCallback() override { stopTimer(); }

    using juce::Timer::getTimerInterval;
    using juce::Timer::isTimerRunning;
    using juce::Timer::startTimer;
    using juce::Timer::startTimerHz;
    using juce::Timer::stopTimer;

    std::function<void()> callback;

private:
    void timerCallback() override
    {
        if (callback)
            callback();
    }
};
} // namespace orvek
