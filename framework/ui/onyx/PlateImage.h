#pragma once

#include "Finish.h"

namespace orvek::onyx
{
// The cached picture of one plate, rendered at the device pixel scale and
// rebuilt only when its size, scale, finish or seed changes.
struct PlateImage
{
    juce::Image image;
    int width = 0, height = 0;
    float scale = 0.0f;
    int finish = 1;
    int seed = 0;

    // Draws the plate over a rectangle of the owner, rendering it first when needed.
    void draw (juce::Graphics& g, juce::Component& owner, juce::Rectangle<int> plate, Finish finishToUse, int seedToUse);
    // The same, taking the picture rendered ahead or the kept one when it fits
    // and leaving this one kept.
    void drawKept (juce::Graphics& g, juce::Component& owner, juce::Rectangle<int> plate, Finish finishToUse, int seedToUse,
                   PlateImage& kept);

    // Renders the picture when the size, the scale (by more than 0.01), the
    // finish or the seed differ from the stored ones; true when it did.
    bool update (juce::Point<int> size, float renderScale, Finish finishToUse, int seedToUse);

    bool needsRender (juce::Point<int> size, float renderScale, Finish finishToUse, int seedToUse) const;

    // The picture update renders, on any thread.
    static PlateImage rendered (juce::Point<int> size, float renderScale, Finish finishToUse, int seedToUse);

    // Corners are cut by 18 plate units on plates 120 px wide or more, else 12.
    static float cornerSizeFor (int plateWidth);
};
} // namespace orvek::onyx
