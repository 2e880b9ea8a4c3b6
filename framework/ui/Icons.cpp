/*
 * Builds the framework's icons as open stroked paths on the 24-unit grid. addLine, makePolyline
 * and makeArcPath each begin a new sub-path, so the pieces of one icon never join by accident.
 * drawIcon maps the grid into a target area with iconTransform and strokes it there with round
 * ends.
 */
#include "Icons.h"

namespace orvek
{
namespace
{
// The first point starts a new sub-path. The list must hold at least one point, because begin() is
// dereferenced without a check.
void addLine (juce::Path& path, std::initializer_list<juce::Point<float>> points)
{
    auto p = points.begin();
    path.startNewSubPath (*p);
    for (++p; p != points.end(); ++p)
        path.lineTo (*p);
}
} // namespace

juce::Path makePolyline (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    juce::Path path;
    addLine (path, { a, b, c });
    return path;
}

juce::Path makeArcPath (juce::Point<float> centre, float radius, float startAngle, float endAngle)
{
    juce::Path path;
    // The final true starts the arc as its own sub-path.
    path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, startAngle, endAngle, true);
    return path;
}

juce::Path previousIcon() { return makePolyline ({ 15, 5 }, { 8, 12 }, { 15, 19 }); }

juce::Path nextIcon() { return makePolyline ({ 9, 5 }, { 16, 12 }, { 9, 19 }); }

juce::Path saveIcon()
{
    juce::Path path;
    addLine (path, { { 12, 4 }, { 12, 15 } });
    addLine (path, { { 7.5f, 10.5f }, { 12, 15 }, { 16.5f, 10.5f } });
    addLine (path, { { 4.5f, 15.5f }, { 4.5f, 19.5f }, { 19.5f, 19.5f }, { 19.5f, 15.5f } });
    return path;
}

juce::Path undoIcon()
{
    juce::Path path;
    addLine (path, { { 9, 5 }, { 4, 10 }, { 9, 15 } });
    addLine (path, { { 4, 10 }, { 14, 10 } });
    // After the arrowhead and the stem to (14, 10), two cubics bend the path down and back to (14,
    // 20), and it ends at (11, 20).
    path.cubicTo ({ 18, 10 }, { 20.5f, 12.5f }, { 20.5f, 15 });
    path.cubicTo ({ 20.5f, 17.5f }, { 18, 20 }, { 14, 20 });
    path.lineTo (11, 20);
    return path;
}

juce::Path copyIcon()
{
    juce::Path path;
    addLine (path, { { 4, 12 }, { 19, 12 } });
    addLine (path, { { 14, 7 }, { 19, 12 }, { 14, 17 } });
    return path;
}

juce::Path settingsIcon()
{
    juce::Path path;
    for (float y : { 7.0f, 12.0f, 17.0f })
        addLine (path, { { 4, y }, { 20, y } });
    // The circles are 4 units wide at these top-left corners, so their centres (15, 7), (8, 12)
    // and (13, 17) fall on the three lines.
    for (auto corner : { juce::Point<float> (13, 5), juce::Point<float> (6, 10), juce::Point<float> (11, 15) })
        path.addEllipse (corner.x, corner.y, 4, 4);
    return path;
}

juce::Path powerIcon()
{
    // Open at the top (40 to 320 degrees), with the stroke through the gap.
    auto path = makeArcPath ({ 12, 13 }, 7.5f, 0.6981317f, 5.5850534f);
    addLine (path, { { 12, 3.5f }, { 12, 11.5f } });
    return path;
}

juce::Path makeHeaderIcon()
{
    juce::Path path;
    addLine (path, { { 6, 7 }, { 20.5f, 7 }, { 20.5f, 10 }, { 16, 11.5f }, { 15, 15 }, { 18, 17 }, { 18, 19 },
                     { 6.5f, 19 }, { 6.5f, 17 }, { 9.5f, 15 }, { 8.5f, 11.5f } });
    path.quadraticTo ({ 4, 11 }, { 2, 8.2f });
    // The curve returns to the start at (6, 7) before closeSubPath seals the outline.
    path.quadraticTo ({ 3.5f, 7 }, { 6, 7 });
    path.closeSubPath();
    // A small plus mark at the top right.
    addLine (path, { { 20, 1.2f }, { 20, 4.4f } });
    addLine (path, { { 18.4f, 2.8f }, { 21.6f, 2.8f } });
    return path;
}

juce::AffineTransform iconTransform (juce::Rectangle<float> area)
{
    // Example: a 48 x 32 area gives s = 32 / 24 ≈ 1.333. The 24-unit box becomes 32 x 32 and is
    // centred, leaving 8 on each side horizontally.
    const auto s = std::min (area.getWidth(), area.getHeight()) / 24.0f;
    return juce::AffineTransform::scale (s).translated (area.getCentreX() - 12.0f * s, area.getCentreY() - 12.0f * s);
}

void drawIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, juce::Colour colour, float strokeWidth)
{
    g.setColour (colour);
    g.strokePath (icon, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  iconTransform (area));
}
} // namespace orvek
