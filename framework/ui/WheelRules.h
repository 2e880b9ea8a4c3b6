#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace orvek::wheel
{
// One notch's rule: current plain value, direction (+1 up, anything else
// down) and the fine modifier in, the next plain value out.
using Rule = std::function<float (float value, int direction, bool fine)>;

// The wheel delta of one click of a standard wheel as JUCE reports it. X11
// reports 50/256 per click, other platforms 0.234375, so one click must count
// as one notch on each.
#if JUCE_LINUX || JUCE_BSD
constexpr float notch = 50.0f / 256.0f;
#else
constexpr float notch = 0.234375f;
#endif

// The next whole multiple of step (of a fifth of it when fine).
Rule linear (float step);

// The next stop of an ascending list; the end stops hold.
Rule list (std::vector<float> stops);

// Milliseconds, with a step that grows with the value.
Rule time();

// 1, 2, 3, 4, 6, 8, ... 24 up to maximum, and maximum itself.
std::vector<float> ratioStops (float maximum);

// The rule for a parameter by its kind and the unit of its middle text;
// empty when a fixed normalised step suits it better.
Rule defaultFor (juce::RangedAudioParameter& parameter);

// The neighbouring point of a grid of step s in the direction of travel; a
// value within a thousandth of a step of a point counts as lying on it.
float gridStep (float value, float step, int direction);

// The step of the time rule for a plain value in milliseconds.
float timeStepFor (float value, int direction);
} // namespace orvek::wheel
