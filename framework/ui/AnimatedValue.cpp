/*
 * Eases a value exponentially toward its target, one frame at a time, and turns refresh timestamps
 * into bounded frame lengths for that easing.
 */
#include "AnimatedValue.h"

#include <algorithm>
#include <cmath>

namespace orvek
{
bool AnimatedValue::advance (double seconds)
{
    if (current == target)
        return false;
    // Closes 1 - exp(-dt/time) of the gap: a 16.7 ms frame at 80 ms closes about 19 percent.
    current += (float) (1.0 - std::exp (-seconds * 1000.0 / (double) timeMs)) * (target - current);
    if (std::abs (target - current) < 1.0e-4f)
        current = target;
    return true;
}

double frameStep (double lastSeconds, double nowSeconds)
{
    if (lastSeconds <= 0.0)
        return 1.0 / 60.0;
    return std::clamp (nowSeconds - lastSeconds, 0.0, 0.1);
}
} // namespace orvek
