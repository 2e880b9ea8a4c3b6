#pragma once

#include "RepeatModel.h"

#include <juce_core/juce_core.h>

namespace vesk
{
// Step of the time-axis labels: at most six and a half labels across the span.
float labelStep (float spanMs);

// "375 ms" below a second, else seconds: "1 s", "1.5 s", "1.25 s".
juce::String msText (float ms);

// The value part of a TIME handle's caption: the note with Sync, else the time.
juce::String timeLabel (const RepeatSnapshot& s, int side);

// "TIME L  375 ms" and the like.
juce::String handleCaption (const RepeatSnapshot& s, int side);

// "FEEDBACK 40 %", or "FREEZE".
juce::String feedbackCaption (const RepeatSnapshot& s);

// Names a repeat: "L #2   750 ms   −8.0 dB".
juce::String readoutText (const RepeatSnapshot& s, int number, int side);
} // namespace vesk
