/*
 * Checks PlateImage as a cache of one rendered plate picture: it starts empty, and update or draw
 * re-render only when size, finish or seed change or the scale moves more than 0.01 from the
 * stored one. draw takes its scale from the graphics context, clamped to 2 to 4. Corner size
 * follows the plate width, and a picture rendered ahead must match one rendered in place byte for
 * byte and can be taken only once.
 */
#include "framework/ui/onyx/KeptPlates.h"
#include "framework/ui/onyx/PlateImage.h"

#include <gtest/gtest.h>

#include <cstring>

using orvek::onyx::Finish;
using orvek::onyx::PlateImage;

TEST (PlateImage, StartsEmptyAndPurple)
{
    const PlateImage plate;
    EXPECT_TRUE (plate.image.isNull());
    EXPECT_EQ (plate.width, 0);
    EXPECT_EQ (plate.height, 0);
    EXPECT_EQ (plate.scale, 0.0f);
    // finish is held as an int: 1 here, which the test name calls purple; black ends up as 0 in
    // the next test.
    EXPECT_EQ (plate.finish, 1);
    EXPECT_EQ (plate.seed, 0);
}

TEST (PlateImage, RendersOnlyWhenWhatItShowsChanged)
{
    PlateImage plate;
    EXPECT_TRUE (plate.update ({ 100, 40 }, 2.0f, Finish::purple, 17));
    // The 32-unit margin on each side gives 100 + 64 = 164 units, times scale 2 = 328 pixels.
    EXPECT_EQ (plate.image.getWidth(), 328);

    struct Step { juce::Point<int> size; float scale; Finish finish; int seed; bool renders; };
    // Each step changes one thing from the step before: 2.005 is within 0.01 of the stored 2.0, so
    // nothing renders, while 2.02 is 0.02 away and does. The last row repeats the one before it.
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
        // Held here, the old picture stays alive, so a new one cannot reuse its memory.
        const juce::Image before = plate.image;
        EXPECT_EQ (plate.update (s.size, s.scale, s.finish, s.seed), s.renders);
        EXPECT_EQ (plate.image != before, s.renders);
    }
    EXPECT_EQ (plate.width, 101);
    EXPECT_EQ (plate.finish, 0);
}

TEST (PlateImage, AScaleWithinTheToleranceKeepsTheStoredScale)
{
    PlateImage plate;
    plate.update ({ 60, 30 }, 2.0f, Finish::purple, 37);
    plate.update ({ 60, 30 }, 2.008f, Finish::purple, 37);
    // The stored scale stays at the last rendered 2.0, so a later 2.016 would be 0.016 away and
    // render, though each step was under 0.01.
    EXPECT_EQ (plate.scale, 2.0f);
}

TEST (PlateImage, CornersFollowThePlateWidth)
{
    struct Case { int width; float corner; };
    // Widths below 120 get a 12-unit corner, 120 and above get 18, and zero falls to 12.
    for (const auto& c : { Case { 76, 12.0f }, Case { 119, 12.0f }, Case { 120, 18.0f }, Case { 696, 18.0f }, Case { 0, 12.0f } })
        EXPECT_EQ (PlateImage::cornerSizeFor (c.width), c.corner) << c.width;
}

TEST (PlateImage, DrawRendersAtTheContextScaleClampedToTwoToFour)
{
    juce::Component owner;
    owner.setBounds (0, 0, 200, 100);
    PlateImage plate;
    struct Step { float contextScale; bool renders; float stored; };
    // The context scale is clamped before it is compared: 1.0 becomes 2.0, which is 0.02 from the
    // stored 2.02 and renders; 1.5 also clamps to 2.0 and does not; 5.0 becomes 4.0.
    const Step steps[] = { { 2.0f, true, 2.0f },   { 2.0f, false, 2.0f }, { 2.005f, false, 2.0f },
                           { 2.02f, true, 2.02f }, { 1.0f, true, 2.0f },  { 1.5f, false, 2.0f },
                           { 5.0f, true, 4.0f },   { 4.0f, false, 4.0f } };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.contextScale);
        juce::Image target (juce::Image::ARGB, 64, 64, true);
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (s.contextScale));
        const juce::Image before = plate.image;
        plate.draw (g, owner, { 10, 10, 60, 20 }, Finish::purple, 37);
        EXPECT_EQ (plate.image != before, s.renders);
        EXPECT_FLOAT_EQ (plate.scale, s.stored);
    }
}

TEST (PlateImage, DrawPutsThePlateOnItsRectangle)
{
    juce::Component owner;
    owner.setBounds (0, 0, 200, 100);
    PlateImage plate;
    juce::Image target (juce::Image::ARGB, 400, 200, true);
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        // At scale 2 the plate covers pixels 100 to 300 across and 60 to 140 down, so (200, 100)
        // is its middle and (200, 50) is 10 pixels above its top edge, in the shadow margin.
        plate.draw (g, owner, { 50, 30, 100, 40 }, Finish::black, 17);
    }
    EXPECT_EQ (target.getPixelAt (200, 100).getAlpha(), 255);   // the middle of the plate
    EXPECT_EQ (target.getPixelAt (2, 2).getAlpha(), 0);         // far outside its shadow
    EXPECT_GT (target.getPixelAt (200, 50).getAlpha(), 0);      // the shadow margin above it
}

TEST (PlateImage, APictureRenderedAheadIsTheOneAPaintRendersAndIsTakenOnce)
{
    // Seeds of their own, so no kept picture of another test fits.
    const auto size = juce::Point<int> (120, 60);
    // Both seeds are rendered ahead at scale 2; 901 is then taken and compared with a picture
    // rendered in place, while 902 stays kept.
    orvek::onyx::renderPlatesAhead ({ { size, 901 }, { size, 902 } }, 2.0f, Finish::black);
    const auto ahead = orvek::onyx::takePlateRenderedAhead (901);
    const auto here = PlateImage::rendered (size, 2.0f, Finish::black, 901);
    // A single core renders nothing ahead.
    if (ahead.image.isNull())
        GTEST_SKIP() << "one core";
    EXPECT_EQ (ahead.scale, 2.0f);
    EXPECT_FALSE (ahead.needsRender (size, 2.0f, Finish::black, 901));
    const juce::Image::BitmapData a (ahead.image, juce::Image::BitmapData::readOnly), b (here.image, juce::Image::BitmapData::readOnly);
    ASSERT_EQ (a.width, b.width);
    ASSERT_EQ (a.height, b.height);
    for (int y = 0; y < a.height; ++y)
        ASSERT_EQ (std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (a.width * a.pixelStride)), 0) << y;

    // A second take of 901 finds nothing, while 902, never taken, is still there.
    EXPECT_TRUE (orvek::onyx::takePlateRenderedAhead (901).image.isNull());
    EXPECT_FALSE (orvek::onyx::takePlateRenderedAhead (902).image.isNull());
}
