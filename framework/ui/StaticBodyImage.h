// A component's static body together with what its parent paints under it,
// cached as one opaque picture of device pixels: copying it gives the pixels
// that painting the body over the parent gives, at the cost of a copy.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvek
{
class StaticBodyImage
{
public:
    // Copies the picture into the component's paint, rendering it first when
    // the size, the place in the parent, the parent's size, the device scale,
    // the place in the window, the variant (what else the body depends on) or
    // the generation changed. The body
    // is painted in the component's coordinates, without its children, as a
    // paint of the whole window would paint it.
    void draw (juce::Graphics& g, juce::Component& owner, const juce::String& variant,
               const std::function<void (juce::Graphics&)>& paintBody);

    // The look changed in a way the picture's key does not show (the skin).
    void invalidate() noexcept { ++generation; }

    // Renders so far, for tests.
    int renders() const noexcept { return renderCount; }

    // What lies under the component: its parent's own paint, which must cover
    // the component (an opaque parent) with no sibling between them.
    static void paintUnderneath (juce::Graphics& g, juce::Component& owner);

    struct Key
    {
        juce::Rectangle<int> bounds;
        juce::Point<int> parentSize;
        float scale = 0.0f;
        juce::Point<float> origin;
        juce::String variant;
        int generation = 0;
        bool operator== (const Key&) const;
        bool operator!= (const Key& other) const { return ! (*this == other); }
    };

private:
    juce::Image image;
    juce::Point<int> imageTopLeft;
    Key key;
    int generation = 0, renderCount = 0;
};
} // namespace orvek
