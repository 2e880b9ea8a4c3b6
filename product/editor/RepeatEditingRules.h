#pragma once

#include "RepeatModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vesk
{
constexpr float repeatHitRadius = 11.0f;
constexpr float fineDragFactor = 0.15f;

// Index into the list of the handle or repeat tip under p (screen-area units),
// or -1. TIME handles win over tips; among tips the nearest, the first on a tie.
int findRepeatAt (const std::vector<Repeat>& list, const RepeatSnapshot& s, const RepeatGeometry& geometry,
                  juce::Point<float> p);

// The parameter a side's time drag writes: Ping-Pong, Mono and Link edit the left time.
juce::String timeParameterId (const RepeatSnapshot& s, int side);
bool editsLeftTime (const RepeatSnapshot& s, int side);

// The note value whose length at the tempo lies nearest, by ratio, to ms.
int nearestNoteIndex (float ms, double bpm);

// The time after a sideways drag of dx px: the dragged repeat sits at number
// times the delay, so the delay moves by 1/number of the axis distance.
float timeAfterDrag (float timeMs, float dx, float fine, const RepeatGeometry& geometry, int number);

// A repeat's level at the current feedback, never below the display's floor.
float startLevelDb (float feedbackPercent, int number);

// The level after a drag of dy px away from the centre line (negative: towards
// it); one lane height is the display's whole 36 dB.
float levelAfterDrag (float levelDb, float dyAway, float laneHeight);

// The feedback, in percent, that puts the number-th repeat at levelDb.
float feedbackForLevel (float levelDb, int number);

juce::String helpTextFor (const RepeatHit& hit);
juce::MouseCursor::StandardCursorType cursorFor (const RepeatHit& hit);
} // namespace vesk
