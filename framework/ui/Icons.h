// The framework's small symbols: stroked paths on a 24 x 24 unit grid, (0, 0)
// top-left, y down, so they stay sharp at every scale and take any colour.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek
{
juce::Path previousIcon();
juce::Path nextIcon();
juce::Path saveIcon();
// The redo button draws it mirrored within the box.
juce::Path undoIcon();
juce::Path copyIcon();
juce::Path settingsIcon();
juce::Path powerIcon();
// The maker's mark, and the mark of products without one of their own.
juce::Path makeHeaderIcon();

// One arc as a new sub-path; angles in radians clockwise from 12 o'clock.
juce::Path makeArcPath (juce::Point<float> centre, float radius, float startAngle, float endAngle);
// An open path a -> b -> c.
juce::Path makePolyline (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c);

// Maps the 24-unit box into an area: centred, fitting its shorter side.
juce::AffineTransform iconTransform (juce::Rectangle<float> area);

// Strokes an icon into an area with curved joints and round ends; the stroke
// width is in the area's units, not scaled with the icon.
void drawIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, juce::Colour colour, float strokeWidth);
} // namespace orvek
