/*
 * Collects tap times into a series of at most five, restarting it after a pause of over five
 * seconds. The spacing is averaged between the first and last tap of the series.
 */
#include "TapTempo.h"

namespace vesk
{
std::optional<float> TapTempo::tap (double nowMs)
{
    if (! tapTimesMs.empty() && nowMs - tapTimesMs.back() > seriesGapMs)
        tapTimesMs.clear();

    tapTimesMs.push_back (nowMs);
    if (tapTimesMs.size() > maxTaps)
        tapTimesMs.erase (tapTimesMs.begin());

    flashPending = true;

    const auto count = tapTimesMs.size();
    // For example, taps at 0, 500 and 1000 ms give 1000 / 2 = 500 ms. A single tap gives 0, which
    // the range check rejects.
    const double interval = count >= 2 ? (tapTimesMs.back() - tapTimesMs.front()) / (double) (count - 1) : 0.0;
    const auto ms = (float) interval;
    if (ms < minIntervalMs || ms > maxIntervalMs)
        return std::nullopt;
    return ms;
}
} // namespace vesk
