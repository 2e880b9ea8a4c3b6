#include "framework/ui/onyx/PlateImage.h"

#include <gtest/gtest.h>

using orvek::onyx::Finish;
using orvek::onyx::PlateImage;

namespace
{
// A render gives a new picture; the pixel data's address tells them apart.
const void* pictureOf (const PlateImage& plate)
{
    return plate.image.isValid() ? plate.image.getPixelData() : nullptr;
}
} // namespace

TEST (PlateImage, StartsEmptyAndPurple)
{
    const PlateImage plate;
    EXPECT_TRUE (plate.image.isNull());
    EXPECT_EQ (plate.width, 0);
    EXPECT_EQ (plate.height, 0);
    EXPECT_EQ (plate.scale, 0.0f);
    EXPECT_EQ (plate.finish, 1);
    EXPECT_EQ (plate.seed, 0);
}

TEST (PlateImage, RendersOnlyWhenWhatItShowsChanged)
{
    PlateImage plate;
    EXPECT_TRUE (plate.update ({ 100, 40 }, 2.0f, Finish::purple, 17));
    EXPECT_EQ (plate.image.getWidth(), 328);
    const auto* first = pictureOf (plate);

    struct Step { juce::Point<int> size; float scale; Finish finish; int seed; bool renders; };
    const Step steps[] = {
        { { 100, 40 }, 2.0f, Finish::purple, 17, false },   // drawn again as it was
        { { 100, 40 }, 2.005f, Finish::purple, 17, false }, // a scale change within 0.01
        { { 100, 40 }, 2.02f, Finish::purple, 17, true },
        { { 100, 40 }, 2.02f, Finish::black, 17, true },
        { { 100, 40 }, 2.02f, Finish::black, 29, true },
        { { 101, 40 }, 2.02f, Finish::black, 29, true },
        { { 101, 41 }, 2.02f, Finish::black, 29, true },
        { { 101, 41 }, 2.02f, Finish::black, 29, false },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.size.toString() + " " + juce::String (s.scale) + " " + juce::String ((int) s.finish) + " " + juce::String (s.seed));
        const auto* before = pictureOf (plate);
        EXPECT_EQ (plate.update (s.size, s.scale, s.finish, s.seed), s.renders);
        EXPECT_EQ (pictureOf (plate) != before, s.renders);
    }
    EXPECT_NE (pictureOf (plate), first);
    EXPECT_EQ (plate.width, 101);
    EXPECT_EQ (plate.finish, 0);
}

TEST (PlateImage, AScaleWithinTheToleranceKeepsTheStoredScale)
{
    PlateImage plate;
    plate.update ({ 60, 30 }, 2.0f, Finish::purple, 37);
    plate.update ({ 60, 30 }, 2.008f, Finish::purple, 37);
    EXPECT_EQ (plate.scale, 2.0f);
}

TEST (PlateImage, CornersFollowThePlateWidth)
{
    struct Case { int width; float corner; };
    for (const auto& c : { Case { 76, 12.0f }, Case { 119, 12.0f }, Case { 120, 18.0f }, Case { 696, 18.0f }, Case { 0, 12.0f } })
        EXPECT_EQ (PlateImage::cornerSizeFor (c.width), c.corner) << c.width;
}
