// Painting a dark screen with light line work.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek::onyx
{
// Ink, a fan of faint tilted streaks and a vignette; depends only on the
// area, so callers cache it.
void drawScreenBackground (juce::Graphics& g, juce::Rectangle<float> area);

void drawDashedLine (juce::Graphics& g, juce::Line<float> line, float alpha, float dash, float gap);
void drawDottedLine (juce::Graphics& g, juce::Line<float> line, float alpha);

// The round handle: an ink disc, a pearl ring and a silver centre.
struct HandleMarkerShape
{
    juce::Rectangle<float> disc, ring, centre;
};
HandleMarkerShape handleMarkerShape (juce::Point<float> centre, float size, bool highlighted);
void drawHandleMarker (juce::Graphics& g, juce::Point<float> centre, float size, bool highlighted);

// Chalk text, condensed under the onyx skin, one line without an ellipsis.
void drawScreenText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float alpha,
                     float height, juce::Justification justification, int weightIndex);

} // namespace orvek::onyx
