/*
 * Supplies the real clock: JUCE's millisecond counter, served by one function-local static
 * instance.
 */
#include "MillisecondClock.h"

#include <juce_core/juce_core.h>

namespace orvek
{
std::uint32_t MillisecondClock::now() const
{
    return juce::Time::getMillisecondCounter();
}

const MillisecondClock& MillisecondClock::system()
{
    static const MillisecondClock clock;
    return clock;
}
} // namespace orvek
