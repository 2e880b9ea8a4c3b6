// Cached pictures: the pixel scale to render them at, and drawing them so
// that their pixels land on device pixels.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace orvek
{
// The context's scale within lo..hi (lo wins below it). While the enclosing
// editor is resizing live it gives the scale recorded before the resize, so
// caches are not rebuilt at every intermediate size; otherwise it records the
// current one in the editor.
float renderScaleFor (juce::Graphics& g, juce::Component& component, float lo, float hi);

// The scale renderScaleFor gives an editor's first paint at this interface
// scale, when it can be told before there is a window: lo, as long as the
// main display's pixels per interface pixel stay within it.
std::optional<float> firstPaintRenderScale (float interfaceScale, float lo);

// The rule behind it, for an editor's recorded scale (0 = none yet).
float renderScaleFor (float contextScale, bool liveResizing, float& recordedScale, float lo, float hi);

// Draws an image rendered at scale pixels per unit with its top-left corner at
// position (component coordinates) moved onto a whole device pixel of the
// top-level window.
void pixelSnapTransform (juce::Graphics& g, const juce::Component& component, const juce::Image& image,
                         juce::Point<float> position, float scale);

// Where that corner lands, in the component's coordinates, for a component at
// origin in its top-level window.
juce::Point<float> pixelSnappedPosition (juce::Point<float> origin, juce::Point<float> position, float scale);

// Where the component's origin lands in the context's device pixels, for a
// context whose origin is a whole device pixel of the top-level window.
juce::Point<float> deviceOrigin (juce::Graphics& g, const juce::Component& component);

// Copies a picture of device pixels unresampled, its top-left pixel onto the
// device pixel topLeft, for a component whose origin is at deviceOrigin.
void drawOnDevicePixels (juce::Graphics& g, const juce::Image& image, juce::Point<int> topLeft, juce::Point<float> deviceOrigin);
} // namespace orvek
