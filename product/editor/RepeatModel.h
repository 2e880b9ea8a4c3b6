#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace vesk
{
// The values the repeat display draws, read once per display frame.
struct RepeatSnapshot
{
    float timeLMs = 0.0f, timeRMs = 0.0f;
    float feedback = 0.0f, diffusion = 0.0f; // percent
    int mode = 0;                            // DelayMode index
    int noteL = 0, noteR = 0;                // note-value indices
    bool sync = false, link = false, freeze = false;
    double hostBpm = 120.0;

    bool operator== (const RepeatSnapshot& other) const noexcept;
    bool operator!= (const RepeatSnapshot& other) const noexcept { return ! operator== (other); }
};

// One repeat bar: the number-th repeat of a side's delay time, with its tip.
struct Repeat
{
    int number = 1; // 1..24
    int side = 0;   // 0 L, 1 R: the delay time it is a multiple of
    bool above = true;
    float timeMs = 0.0f;
    float levelDb = 0.0f; // relative to the first repeat
    float x = 0.0f, y = 0.0f;
};

// A repeat or TIME handle under the mouse: number 1 is the handle or the
// first repeat of its side, -1 nothing.
struct RepeatHit
{
    int number = -1;
    int side = 0;

    bool operator== (const RepeatHit& other) const noexcept { return number == other.number && side == other.side; }
    bool operator!= (const RepeatHit& other) const noexcept { return ! operator== (other); }
};

// The display's axes, in units relative to the top-left of its screen area.
struct RepeatGeometry
{
    float width = 0.0f, height = 0.0f, spanMs = 3000.0f;

    static constexpr float axisLeft = 44.0f;
    static constexpr float axisRightMargin = 16.0f;
    static constexpr float laneInset = 24.0f;  // centre line to a 0 dB tip is cy less this
    static constexpr float floorDb = -36.0f;   // levels at or below are not shown
    static constexpr float handleOffset = 15.0f;

    float axisWidth() const noexcept { return width - (axisLeft + axisRightMargin); }
    float right() const noexcept { return width - axisRightMargin; }
    float xAt (float timeMs) const noexcept { return axisLeft + axisWidth() * timeMs / spanMs; }
    float centreY() const noexcept;
    float laneHeight() const noexcept { return centreY() - laneInset; }
    float extent (float levelDb) const noexcept;
};

constexpr int maxRepeatsPerSide = 24;

// The time across the axis: about six and a half delays, 300 ms to 6 s, and
// always at least 1.15 times the longest delay shown.
float spanFor (const RepeatSnapshot& s);

// dB from one repeat to the next: 0 when frozen, feedback above 100 % drawn as 100 %.
float levelStepDb (const RepeatSnapshot& s);

// Every shown repeat, in order of number, the upper entry of a number first.
std::vector<Repeat> buildRepeats (const RepeatSnapshot& s, const RepeatGeometry& geometry);

// The TIME L (side 0) or TIME R handle, just beyond the tip of that side's first 0 dB bar.
juce::Point<float> handlePosition (const RepeatSnapshot& s, const RepeatGeometry& geometry, int side);

// Stereo with Link off edits both sides; every other setting only the left one.
bool showsBothHandles (const RepeatSnapshot& s);
} // namespace vesk
