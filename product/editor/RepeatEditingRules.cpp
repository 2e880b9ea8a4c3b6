/*
 * Holds the repeat display's editing rules. These cover hit testing of TIME handles and repeat
 * tips, which time parameter a side's drag writes, and the note value nearest a time. The drag
 * helpers turn pixel moves into new times and levels. feedbackForLevel inverts startLevelDb so
 * that a dragged level can be written back as feedback.
 */
#include "RepeatEditingRules.h"

#include "product/engine/DelayMode.h"
#include "product/engine/NoteValues.h"
#include "product/engine/ParameterIds.h"

#include <cmath>
#include <limits>

namespace vesk
{
int findRepeatAt (const std::vector<Repeat>& list, const RepeatSnapshot& s, const RepeatGeometry& geometry,
                  juce::Point<float> p)
{
    // A handle hit maps to the list's first repeat of that side. If no such entry exists, the
    // search falls through to the tips.
    const int handles = showsBothHandles (s) ? 2 : 1;
    for (int side = 0; side < handles; ++side)
    {
        if (p.getDistanceFrom (handlePosition (s, geometry, side)) >= repeatHitRadius)
            continue;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].number == 1 && list[i].side == side)
                return (int) i;
    }

    int nearest = -1;
    // A tip must lie strictly inside the radius. The strict comparison keeps the earlier entry on
    // a tie.
    float nearestDistance = repeatHitRadius;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const float d = p.getDistanceFrom ({ list[i].x, list[i].y });
        if (d < nearestDistance)
        {
            nearest = (int) i;
            nearestDistance = d;
        }
    }
    return nearest;
}

bool editsLeftTime (const RepeatSnapshot& s, int side)
{
    // Only side 1 in stereo with Link off edits the right time.
    return side == 0 || s.mode != (int) DelayMode::stereo || s.link;
}

juce::String timeParameterId (const RepeatSnapshot& s, int side)
{
    if (editsLeftTime (s, side))
        return s.sync ? ids::noteL : ids::timeL;
    return s.sync ? ids::noteR : ids::timeR;
}

int nearestNoteIndex (float ms, double bpm)
{
    // The tempo is floored at 20 BPM; 120 BPM gives a 500 ms beat.
    const double beatMs = 60000.0 / std::max (bpm, 20.0);
    const double target = std::max ((double) ms, 1.0);
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < noteValues.size(); ++i)
    {
        // Distance is the absolute log of the ratio, so 250 ms and 1000 ms are equally far from
        // 500 ms. The first note in the table wins a tie.
        const double d = std::abs (std::log (std::max (noteValues[i].beats * beatMs, 1.0) / target));
        if (d < bestDistance)
        {
            best = (int) i;
            bestDistance = d;
        }
    }
    return best;
}

float timeAfterDrag (float timeMs, float dx, float fine, const RepeatGeometry& geometry, int number)
{
    // With a 400-unit axis, a 3000 ms span, dx 20, fine 1 and the second repeat, the time grows by
    // 20 / 400 * 3000 / 2 = 75 ms.
    return timeMs + dx * fine / geometry.axisWidth() * geometry.spanMs / (float) number;
}

float startLevelDb (float feedbackPercent, int number)
{
    // Feedback is held to 0.01..100 %, so zero feedback means -80 dB per step. For example, 50 %
    // at the third repeat gives 2 * -6.02 = -12.04 dB.
    const float g = juce::jlimit (1.0e-4f, 1.0f, feedbackPercent / 100.0f);
    return std::max (RepeatGeometry::floorDb, (float) (number - 1) * 20.0f * std::log10 (g));
}

float levelAfterDrag (float levelDb, float dyAway, float laneHeight)
{
    const float range = -RepeatGeometry::floorDb;
    // One lane height spans 36 dB, so with a 72-unit lane an 18-unit drag adds 9 dB. The result is
    // clamped to -36..0.
    return juce::jlimit (RepeatGeometry::floorDb, 0.0f, levelDb + dyAway / laneHeight * range);
}

float feedbackForLevel (float levelDb, int number)
{
    // The level is spread over number - 1 equal steps. -12 dB at the third repeat is -6 dB a step,
    // which is about 50 %.
    const float step = levelDb / (float) (number - 1);
    // Steps of -100 dB or lower give 0 %.
    if (step <= -100.0f)
        return 0.0f;
    return juce::jlimit (0.0f, 100.0f, 100.0f * std::pow (10.0f, step / 20.0f));
}

juce::String helpTextFor (const RepeatHit& hit)
{
    // A number below 1 means nothing is under the mouse.
    if (hit.number < 1)
        return "Repeats: drag TIME L / TIME R or any repeat. Sideways = time, up/down = feedback";
    if (hit.number == 1)
        return "Time: drag sideways, Shift = fine, double-click = default";
    return "Repeat: sideways = time, up/down = feedback, Shift = fine, double-click = default feedback";
}

juce::MouseCursor::StandardCursorType cursorFor (const RepeatHit& hit)
{
    if (hit.number < 1)
        return juce::MouseCursor::NormalCursor;
    if (hit.number == 1)
        return juce::MouseCursor::LeftRightResizeCursor;
    return juce::MouseCursor::UpDownLeftRightResizeCursor;
}
} // namespace vesk
