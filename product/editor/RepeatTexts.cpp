/*
 * Turns a repeat snapshot into the display's text: the spacing of the time-axis labels, times in
 * milliseconds or seconds, the TIME handle captions, the feedback caption and the readout for one
 * repeat. timeLabel shows a note name under Sync and a formatted time otherwise. handleCaption
 * builds on timeLabel, and readoutText builds on msText.
 */
#include "RepeatTexts.h"

#include "framework/ui/UnicodeMinus.h"

#include "product/engine/DelayMode.h"
#include "product/engine/NoteValues.h"

#include <cmath>

namespace vesk
{
namespace
{
// The engine caps a synced time here.
constexpr double syncedCapMs = 12000.0;
constexpr double slowestTempo = 20.0;

// Zeros and then a bare point are trimmed only when the text has a point, so "1.50" becomes "1.5"
// and "2.00" becomes "2", while "100" keeps its zeros.
juce::String withoutTrailingZeros (juce::String text)
{
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return text;
}
} // namespace

float labelStep (float spanMs)
{
    // A time read back from its normalised value lies a hair off (500 ms
    // comes back as 500.0004), which must not double the step of a span
    // that lies exactly on a boundary.
    constexpr float most = 6.5f * (1.0f + 1.0e-5f);
    // The first step that gives at most 6.5 labels wins: a 1500 ms span gives 1500 / 250 = 6, so
    // 250. Any span above about 13000 ms falls through to 5000.
    for (const float step : { 50.0f, 100.0f, 250.0f, 500.0f, 1000.0f, 2000.0f })
        if (spanMs / step <= most)
            return step;
    return 5000.0f;
}

juce::String msText (float ms)
{
    if (ms < 1000.0f)
        return juce::String ((int) std::round (ms)) + " ms";

    // Within 0.01 s of a whole second the time shows as whole: 2004 ms gives "2 s". Otherwise two
    // decimals are trimmed: 1500 ms gives "1.50", then "1.5 s".
    const double s = ms / 1000.0;
    const double whole = std::round (s);
    if (std::abs (s - whole) <= 0.01)
        return juce::String ((juce::int64) whole) + " s";
    return withoutTrailingZeros (juce::String (s, 2)) + " s";
}

juce::String timeLabel (const RepeatSnapshot& s, int side)
{
    if (! s.sync)
        return msText (side == 0 ? s.timeLMs : s.timeRMs);

    // The note index is clamped into the table, and the tempo is floored at 20 BPM, so a zero
    // tempo cannot divide by zero. At 20 BPM a note of 8 beats lasts 24000 ms, past the cap, so it
    // gets the MAX suffix.
    const int index = juce::jlimit (0, (int) noteValues.size() - 1, side == 0 ? s.noteL : s.noteR);
    const auto& note = noteValues[(size_t) index];
    const double lengthMs = note.beats * 60000.0 / std::max (s.hostBpm, slowestTempo);
    return juce::String (note.label) + (lengthMs > syncedCapMs + 0.01 ? " MAX 12 s" : "");
}

juce::String handleCaption (const RepeatSnapshot& s, int side)
{
    return (side == 0 ? "TIME L  " : "TIME R  ") + timeLabel (s, side);
}

juce::String feedbackCaption (const RepeatSnapshot& s)
{
    if (s.freeze)
        return "FREEZE";
    return "FEEDBACK " + juce::String ((int) std::round (s.feedback)) + " %";
}

juce::String readoutText (const RepeatSnapshot& s, int number, int side)
{
    // Only Stereo with Link off spaces the right side by Time R; otherwise both sides use Time L.
    // Repeat 3 at 250 ms sits at 750 ms and two level steps down. A level above -0.05 prints
    // "0.0", so a tiny negative never shows a minus sign.
    const bool rightTime = side == 1 && s.mode == (int) DelayMode::stereo && ! s.link;
    const float timeMs = (float) number * (rightTime ? s.timeRMs : s.timeLMs);
    const float level = (float) (number - 1) * levelStepDb (s);
    const auto levelText = level > -0.05f ? juce::String ("0.0") : orvek::withUnicodeMinus (juce::String (level, 1));

    return juce::String (side == 1 ? "R" : "L") + " #" + juce::String (number) + "   " + msText (timeMs) + "   "
         + levelText + " dB";
}
} // namespace vesk
