#pragma once

#include "WheelRules.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvek::knob
{
// A press becomes a drag once the pointer has moved this far, in whole pixels.
constexpr int dragThreshold = 3;
// Pixels of upward movement that cover the whole range; rightward counts a quarter.
constexpr float dragRange = 220.0f;
constexpr float horizontalWeight = 0.25f;
constexpr float fineDragFactor = 0.1f;
constexpr float keyStep = 0.02f, fineKeyStep = 0.005f, pageStep = 0.1f;
constexpr float fineWheelFactor = 0.125f;
// A wheel rule is tried this often per notch to get past the parameter's own snapping.
constexpr int maxRuleRepeats = 64;

bool passesDragThreshold (juce::Point<float> press, juce::Point<float> pointer);

// Normalised change for the pointer's offset from the drag anchor.
float dragDelta (juce::Point<int> anchor, juce::Point<int> pointer, bool fine);

struct Notches
{
    int count = 0;
    float remainder = 0.0f;
};

// Whole notches in a wheel delta plus the carried remainder; a reversal drops
// what had been carried.
Notches wheelNotches (float delta, float remainder, float notch = wheel::notch);

// One notch of a plain-unit rule, from and to normalised values. The rule is
// applied again while the parameter's snapping swallows its step.
float applyWheelRule (const wheel::Rule& rule, const juce::RangedAudioParameter& parameter, float normalised,
                      int direction, bool fine);

// A value text as the onyx value box shows it: a number and, after the last
// space, a unit without digits.
struct ValueTextParts
{
    juce::String number, unit;
};
ValueTextParts splitValueText (const juce::String& text);

// The index of the choice that the text names, compared trimmed and ignoring
// case; -1 when it names none.
int findChoice (const juce::StringArray& choices, const juce::String& text);
} // namespace orvek::knob
