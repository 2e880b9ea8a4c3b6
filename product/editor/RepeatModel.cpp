/*
 * Models the repeat display. From a snapshot of the delay settings it derives the axis's time
 * span, the dB drop per repeat and the repeat bars with their tip positions, and it places the
 * TIME handles. The geometry maps time linearly to x from axisLeft. Level maps to a distance from
 * the centre line: 0 dB reaches the lane height and floorDb reaches the line itself.
 */
#include "RepeatModel.h"

#include "product/engine/DelayMode.h"

#include <cmath>

namespace vesk
{
bool RepeatSnapshot::operator== (const RepeatSnapshot& o) const noexcept
{
    // Fields are compared exactly, so any change, including the host tempo, makes a different
    // snapshot.
    return timeLMs == o.timeLMs && timeRMs == o.timeRMs && feedback == o.feedback && diffusion == o.diffusion
        && mode == o.mode && noteL == o.noteL && noteR == o.noteR && sync == o.sync && link == o.link
        && freeze == o.freeze && hostBpm == o.hostBpm;
}

float RepeatGeometry::centreY() const noexcept
{
    // The centre line sits 8 units above the middle, on a half unit. A height of 200 gives round
    // (92) + 0.5 = 92.5.
    return std::round (height / 2.0f - 8.0f) + 0.5f;
}

float RepeatGeometry::extent (float levelDb) const noexcept
{
    // With a 68.5-unit lane, -18 dB reaches 34.25; the floor or below reaches 0.
    return laneHeight() * std::max (0.0f, (levelDb - floorDb) / -floorDb);
}

float spanFor (const RepeatSnapshot& s)
{
    // The right time counts only in stereo, and only when it is the longer one.
    const float t = s.mode == (int) DelayMode::stereo && s.timeRMs > s.timeLMs ? s.timeRMs : s.timeLMs;
    // A 100 ms delay gives max (115, 650) = 650 and 20 ms gives the 300 ms floor. 2000 ms hits the
    // 6000 cap, while 6000 ms gives 1.15 * 6000 = 6900.
    return std::max (1.15f * t, juce::jlimit (300.0f, 6000.0f, 6.5f * t));
}

float levelStepDb (const RepeatSnapshot& s)
{
    if (s.freeze)
        return 0.0f;
    // Feedback is held to 1e-6..1, so 0 % gives -120 dB a step, far past the floor.
    return 20.0f * std::log10 (juce::jlimit (1.0e-6f, 1.0f, s.feedback / 100.0f));
}

std::vector<Repeat> buildRepeats (const RepeatSnapshot& s, const RepeatGeometry& geometry)
{
    std::vector<Repeat> list;
    const float step = levelStepDb (s);
    const float cy = geometry.centreY();

    const auto add = [&] (int n, int side, bool above, float t, float level)
    {
        // Repeats past the span or at the floor are skipped. Later numbers are still tried,
        // because the loop does not stop here.
        if (t > geometry.spanMs || level <= RepeatGeometry::floorDb)
            return;
        const float ext = geometry.extent (level);
        list.push_back ({ n, side, above, t, level, geometry.xAt (t), above ? cy - ext : cy + ext });
    };

    for (int n = 1; n <= maxRepeatsPerSide; ++n)
    {
        // The first repeat is always 0 dB; each later one drops by one more step.
        const float level = (float) (n - 1) * step;
        const float tL = (float) n * s.timeLMs;
        switch (s.mode)
        {
            case (int) DelayMode::stereo:
                add (n, 0, true, tL, level);
                add (n, 1, false, (float) n * s.timeRMs, level);
                break;
            case (int) DelayMode::pingPong:
                // Ping-pong alternates above and below, all on the left time.
                add (n, 0, n % 2 == 1, tL, level);
                break;
            case (int) DelayMode::mono:
                add (n, 0, true, tL, level);
                // Mono mirrors each repeat above and below, both on side 0.
                add (n, 0, false, tL, level);
                break;
            default:
                break;
        }

        // With no feedback and no freeze, only the first repeats are shown.
        if (s.feedback <= 0.0f && ! s.freeze)
            break;
    }
    return list;
}

juce::Point<float> handlePosition (const RepeatSnapshot& s, const RepeatGeometry& geometry, int side)
{
    const float cy = geometry.centreY();
    if (side == 0)
        return { geometry.xAt (s.timeLMs), RepeatGeometry::handleOffset };
    // The right handle mirrors the left one's height across the centre line.
    return { geometry.xAt (s.timeRMs), 2.0f * cy - RepeatGeometry::handleOffset };
}

bool showsBothHandles (const RepeatSnapshot& s)
{
    return s.mode == (int) DelayMode::stereo && ! s.link;
}
} // namespace vesk
