#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek::onyx
{
// An engraved capital caption on a plate, centred on a point of its baseline.
// A positive maxWidth limits its width: it loses tracking first, then shrinks,
// never below 0.8 of its height.
void drawEngravedLabel (juce::Graphics& g, const juce::String& text, float centreX, float baselineY, float height,
                        float alpha, float maxWidth);

struct EngravedLabelLayout
{
    juce::String text;  // upper case
    juce::Font font;
    float width = 0.0f; // without the tracking after the last letter
};

EngravedLabelLayout layoutEngravedLabel (const juce::String& text, float height, float maxWidth);
} // namespace orvek::onyx
