// Tap tempo: the times of the last taps and the interval they give.
#pragma once

#include <optional>
#include <vector>

namespace vesk
{
struct TapTempo
{
    static constexpr double seriesGapMs = 5000.0;
    static constexpr size_t maxTaps = 5;
    static constexpr float minIntervalMs = 1.0f;
    static constexpr float maxIntervalMs = 4000.0f; // the top of the Time L range

    // Records a tap at the given time (milliseconds); the interval to set as
    // Time L, or none while the series gives no usable one.
    std::optional<float> tap (double nowMs);

    std::vector<double> tapTimesMs; // oldest first
    bool flashPending = false;
};
} // namespace vesk
