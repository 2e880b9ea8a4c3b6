// A value eased toward a target once per display frame.
#pragma once

namespace orvek
{
struct AnimatedValue
{
    float current = 0.0f;
    float target = 0.0f;
    float timeMs = 80.0f;

    // Moves current toward target for a frame of the given length; true when
    // current changed (also for a frame of no length on a moving value).
    bool advance (double seconds);
};

// The frame step of a display-refresh callback at time nowSeconds after one
// at lastSeconds (not positive before the first frame): 1/60 s on the first
// frame, else the time between them within 0..0.1 s.
double frameStep (double lastSeconds, double nowSeconds);
} // namespace orvek
