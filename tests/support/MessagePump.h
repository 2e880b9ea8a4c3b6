// Runs JUCE's message loop from a test. The library is built without modal
// loops, so runDispatchLoopUntil does not exist; the platform's own dispatch
// step (which the message manager's loops call) is declared here instead.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace orvek::test
{
// Dispatches every message that is already waiting.
inline void pumpPending()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

// Runs the loop until the condition holds; false when the deadline passed first.
inline bool pumpUntil (const std::function<bool()>& done, double timeoutMs = 5000.0)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    for (;;)
    {
        pumpPending();
        if (done())
            return true;
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;
        juce::Thread::sleep (1);
    }
}

// Runs the loop for a while, for checks that something does not happen.
inline void pumpFor (double ms)
{
    pumpUntil ([] { return false; }, ms);
}
} // namespace orvek::test
