/*
 * Traces the eight points from the top edge clockwise on screen, replacing each corner with a
 * diagonal that runs c along both sides. A c of zero gives a plain rectangle.
 */
#include "ChamferedRect.h"

namespace orvek::onyx
{
juce::Path chamferedRect (juce::Rectangle<float> r, float c)
{
    const float x = r.getX(), y = r.getY(), right = r.getRight(), bottom = r.getBottom();
    juce::Path p;
    p.startNewSubPath (x + c, y);
    p.lineTo (right - c, y);
    p.lineTo (right, y + c);
    p.lineTo (right, bottom - c);
    p.lineTo (right - c, bottom);
    p.lineTo (x + c, bottom);
    p.lineTo (x, bottom - c);
    p.lineTo (x, y + c);
    p.closeSubPath();
    return p;
}
} // namespace orvek::onyx
