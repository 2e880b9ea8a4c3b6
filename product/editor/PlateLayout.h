// Where the plates' controls sit, as pure functions of the two plate
// rectangles (base pixels), so tests can check them as tables.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace vesk::plateLayout
{
constexpr int upperColumns = 5; // Time L, Time R, Feedback, Low Cut, High Cut
constexpr int lowerColumns = 7; // Drive ... Mix
constexpr int knobWidth = 80, knobHeight = 118, knobTop = 18;
constexpr int upperKnobsLeft = 146, upperKnobsReserve = 216;
constexpr int lowerInset = 6, lowerReserve = 12;
constexpr int dividerTop = 22, dividerHeight = 106;
constexpr float freezeKeyInsetFromRight = 49.5f, freezeKeyTop = 66.5f, freezeKeySize = 31.0f;

// Positions are rounded to the nearest pixel, halves to even.
int roundHalfEven (double v);

juce::Rectangle<int> modeDropdown (juce::Rectangle<int> upper);
juce::Rectangle<int> syncSwitch (juce::Rectangle<int> upper);
juce::Rectangle<int> linkSwitch (juce::Rectangle<int> upper);
juce::Rectangle<int> freezeKey (juce::Rectangle<int> upper);
// Column 0 Time L, 1 Time R, 2 Feedback, 3 Low Cut, 4 High Cut.
juce::Rectangle<int> upperKnob (juce::Rectangle<int> upper, int column);
// Column 0 Drive to 6 Mix.
juce::Rectangle<int> lowerKnob (juce::Rectangle<int> lower, int column);

// The lower plate's column width.
double lowerColumnWidth (juce::Rectangle<int> lower);
// Offsets of the engraved dividers into each plate.
std::array<double, 2> upperDividerOffsets (juce::Rectangle<int> upper);
std::array<double, 2> lowerDividerOffsets (juce::Rectangle<int> lower);
// A divider's x: the plate's x plus the offset, halves away from zero.
int dividerX (juce::Rectangle<int> plate, double offset);
} // namespace vesk::plateLayout
