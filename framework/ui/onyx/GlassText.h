#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek::onyx
{
// A value inside a glass slot, with an optional smaller grey suffix (a unit).
void drawGlassText (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& mainText, float height,
                    const juce::String& suffix, float alpha, bool leftAligned, juce::Colour colour);

// How a glass text fits its slot: too wide, it loses its kerning first, then
// shrinks, never below 0.78 of its height.
struct GlassTextLayout
{
    juce::Font mainFont, suffixFont;
    float mainWidth = 0.0f;        // whole pixels
    float suffixAllowance = 0.0f;  // whole pixels and the gap; 0 without a suffix

    float totalWidth() const { return mainWidth + suffixAllowance; }
};

GlassTextLayout layoutGlassText (float availableWidth, const juce::String& mainText, float height, const juce::String& suffix);

// The fonts before any fitting: the value font and the suffix font for a height.
juce::Font glassMainFont (float height);
juce::Font glassSuffixFont (float height);
} // namespace orvek::onyx
