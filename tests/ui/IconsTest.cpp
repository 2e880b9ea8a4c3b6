// The icon paths, their fitting into areas, the product mark and the category.
#include "framework/ui/Icons.h"
#include "framework/ui/ProductMark.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The flattened points of each sub-path.
std::vector<std::vector<juce::Point<float>>> subPaths (const juce::Path& path)
{
    std::vector<std::vector<juce::Point<float>>> result;
    // The 0.01 tolerance turns curves into many short lines, so the points lie close enough to the
    // true curve for the distance checks.
    juce::PathFlatteningIterator it (path, {}, 0.01f);
    while (it.next())
    {
        // The index counts the lines within a sub-path.
        if (it.subPathIndex == 0)
            result.push_back ({ { it.x1, it.y1 } });
        // Each line adds its end point, and the start point was added with the first line of the
        // sub-path.
        result.back().push_back ({ it.x2, it.y2 });
    }
    return result;
}

// Clockwise from 12 o'clock, 0 to 2 pi.
float angleAround (juce::Point<float> centre, juce::Point<float> p)
{
    // atan2 of (dx, -dy) measures from straight up and turns clockwise, because screen y grows
    // downward.
    auto a = std::atan2 (p.x - centre.x, centre.y - p.y);
    return a < 0 ? a + juce::MathConstants<float>::twoPi : a;
}

juce::Point<float> onArc (juce::Point<float> centre, float radius, float angle)
{
    // Inverse of angleAround: angle 0 points up and pi / 2 points right.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

juce::Range<int> inkColumns (const juce::Image& image)
{
    // Returns the half-open range of columns holding any pixel with alpha above 0, or an empty
    // range when there is none. The break moves on at the first inked pixel of each column.
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}
} // namespace

TEST (Icons, BoundsAndSubPaths)
{
    const struct
    {
        const char* name;
        juce::Path path;
        juce::Rectangle<float> bounds;
        size_t subPaths;
    } cases[] = {
        { "previous", orvek::previousIcon(), { 8, 5, 7, 14 }, 1 },
        { "next", orvek::nextIcon(), { 9, 5, 7, 14 }, 1 },
        { "save", orvek::saveIcon(), { 4.5f, 4, 15, 15.5f }, 3 },
        { "undo", orvek::undoIcon(), { 4, 5, 16.5f, 15 }, 2 },
        { "copy", orvek::copyIcon(), { 4, 7, 15, 10 }, 2 },
        { "settings", orvek::settingsIcon(), { 4, 5, 16, 14 }, 6 },
        { "header", orvek::makeHeaderIcon(), { 2, 1.2f, 19.6f, 17.8f }, 3 },
    };
    for (const auto& c : cases)
    {
        // These are the bounds of the path's geometry, without any stroke width.
        const auto b = c.path.getBoundsTransformed ({});
        EXPECT_NEAR (b.getX(), c.bounds.getX(), 0.05f) << c.name;
        EXPECT_NEAR (b.getY(), c.bounds.getY(), 0.05f) << c.name;
        EXPECT_NEAR (b.getRight(), c.bounds.getRight(), 0.05f) << c.name;
        EXPECT_NEAR (b.getBottom(), c.bounds.getBottom(), 0.05f) << c.name;
        EXPECT_EQ (subPaths (c.path).size(), c.subPaths) << c.name;
    }
    // The settings knobs are circles of diameter 4 around their centres.
    const auto settings = subPaths (orvek::settingsIcon());
    // The three knobs are sub-paths 3, 4 and 5.
    const juce::Point<float> centres[] = { { 15, 7 }, { 8, 12 }, { 13, 17 } };
    for (size_t i = 0; i < 3; ++i)
        for (auto p : settings[3 + i])
            EXPECT_NEAR (p.getDistanceFrom (centres[i]), 2.0f, 0.05f);
}

TEST (Icons, PowerArcLeavesAGapAtTheTopForTheStroke)
{
    const auto parts = subPaths (orvek::powerIcon());
    ASSERT_EQ (parts.size(), 2u);
    const juce::Point<float> centre (12, 13);
    float lowest = 10, highest = 0;
    // Every point of the arc lies 7.5 from (12, 13), and the arc spans 40 to 320 degrees. That
    // leaves an 80 degree gap centred on 12 o'clock, where the vertical stroke of sub-path 1 runs
    // from y 3.5 to y 11.5.
    for (auto p : parts[0])
    {
        EXPECT_NEAR (p.getDistanceFrom (centre), 7.5f, 0.02f);
        const auto a = angleAround (centre, p);
        lowest = std::min (lowest, a);
        highest = std::max (highest, a);
    }
    EXPECT_NEAR (juce::radiansToDegrees (lowest), 40.0f, 0.1f);
    EXPECT_NEAR (juce::radiansToDegrees (highest), 320.0f, 0.1f);
    EXPECT_EQ (parts[1].front(), juce::Point<float> (12, 3.5f));
    EXPECT_EQ (parts[1].back(), juce::Point<float> (12, 11.5f));
}

TEST (Icons, UndoEndsWithItsTail)
{
    const auto parts = subPaths (orvek::undoIcon());
    ASSERT_EQ (parts.size(), 2u);
    // The curve starts at (9, 5), and the tail is drawn last, from (4, 10) to (11, 20).
    EXPECT_EQ (parts[0].front(), juce::Point<float> (9, 5));
    EXPECT_EQ (parts[1].front(), juce::Point<float> (4, 10));
    EXPECT_EQ (parts[1].back(), juce::Point<float> (11, 20));
}

TEST (Icons, ArcAndPolylineBuilders)
{
    // makeArcPath takes angles clockwise from 12 o'clock, as onArc does, so the ends sit at 0.5
    // and 2 rad on a circle of radius 4 around (10, 10).
    const auto arc = subPaths (orvek::makeArcPath ({ 10, 10 }, 4, 0.5f, 2.0f));
    ASSERT_EQ (arc.size(), 1u);
    EXPECT_LT (arc[0].front().getDistanceFrom (onArc ({ 10, 10 }, 4, 0.5f)), 0.01f);
    EXPECT_LT (arc[0].back().getDistanceFrom (onArc ({ 10, 10 }, 4, 2.0f)), 0.01f);

    // makePolyline joins its points in order into one open sub-path.
    const auto line = orvek::makePolyline ({ 1, 2 }, { 3, 4 }, { 5, 2 });
    const auto points = subPaths (line);
    ASSERT_EQ (points.size(), 1u);
    EXPECT_EQ (points[0], (std::vector<juce::Point<float>> { { 1, 2 }, { 3, 4 }, { 5, 2 } }));
    EXPECT_FALSE (line.isEmpty());
}

TEST (Icons, DrawIconCentresTheBoxOnTheShorterSide)
{
    struct Case
    {
        juce::Rectangle<float> area;
        juce::Point<float> topLeft, bottomRight;
    } cases[] = {
        { { 0, 0, 48, 24 }, { 12, 0 }, { 36, 24 } },  // 12 units of space on each side
        { { 10, 20, 24, 48 }, { 10, 32 }, { 34, 56 } },
        { { 5, 5, 12, 12 }, { 5, 5 }, { 17, 17 } },
    };
    for (const auto& c : cases)
    {
        // The 24-unit grid is scaled to the shorter side and centred along the longer one. In 24 x
        // 48 the scale is 1 and the y offset is 20 + (48 - 24) / 2 = 32, and in 12 x 12 the scale
        // is 0.5 with no offset.
        const auto t = orvek::iconTransform (c.area);
        EXPECT_EQ (juce::Point<float> (0, 0).transformedBy (t), c.topLeft);
        EXPECT_EQ (juce::Point<float> (24, 24).transformedBy (t), c.bottomRight);
    }

    // Drawn: a box around the whole grid lands in columns 12..36, its stroke 2 px wide at any scale.
    juce::Path box;
    box.addRectangle (0, 0, 24, 24);
    juce::Image image (juce::Image::ARGB, 48, 24, true);
    {
        juce::Graphics g (image);
        orvek::drawIcon (g, box, { 0, 0, 48, 24 }, juce::Colours::white, 2.0f);
    }
    // A 2 px stroke centred on x 12 covers 11 to 13, and one centred on x 36 covers 35 to 37, so
    // ink fills columns 11 through 36. Pixel 12 is fully covered, while x 14 and the centre stay
    // clear.
    EXPECT_EQ (inkColumns (image), juce::Range<int> (11, 37));
    EXPECT_EQ (image.getPixelAt (24, 12).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (12, 12), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (14, 12).getAlpha(), 0);
}

TEST (ProductMark, VeskMarkIsAPointWithThreeWaves)
{
    const auto mark = orvek::productIcon ("Vesk");
    // The name is matched without regard to case.
    EXPECT_EQ (mark.toString(), orvek::productIcon ("VESK").toString());
    EXPECT_EQ (mark.toString(), orvek::productIcon ("vesk").toString());
    const auto parts = subPaths (mark);
    // The mark is a dot of radius 1.8 at (5.2, 12) and three arcs of radius 5.5, 10 and 14.5
    // around it, each running between the same two angles.
    ASSERT_EQ (parts.size(), 4u);
    const juce::Point<float> centre (5.2f, 12);
    for (auto p : parts[0])
        EXPECT_NEAR (p.getDistanceFrom (centre), 1.8f, 0.02f);
    const float radii[] = { 5.5f, 10, 14.5f };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_LT (parts[i + 1].front().getDistanceFrom (onArc (centre, radii[i], 0.7207963f)), 0.01f);
        EXPECT_LT (parts[i + 1].back().getDistanceFrom (onArc (centre, radii[i], 2.4207964f)), 0.01f);
        for (auto p : parts[i + 1])
            EXPECT_GT (p.x, centre.x); // opens to the right
    }
}

TEST (ProductMark, OtherNamesAndCategories)
{
    // Any other name, including an empty one, falls back to the header icon.
    EXPECT_EQ (orvek::productIcon ("Other").toString(), orvek::makeHeaderIcon().toString());
    EXPECT_EQ (orvek::productIcon ("").toString(), orvek::makeHeaderIcon().toString());
    // Only the first spelling maps to Delay. The other spellings still get the mark, but come back
    // unchanged as their own category, as does any other name.
    const std::pair<const char*, const char*> categories[] = {
        { "Vesk", "Delay" }, { "vesk", "vesk" }, { "VESK", "VESK" }, { "Other", "Other" }, { "", "" } };
    for (auto [name, category] : categories)
        EXPECT_EQ (orvek::categoryFor (name), category) << name;
}
