/*
 * Tests the screen helpers that place drawing on whole device pixels and keep the render scale
 * steady. The scale is clamped to the caller's bounds and held at a recorded value while a live
 * resize runs. Snapped positions, snapped transforms and unresampled copies are checked by
 * painting into cleared ARGB images through a Graphics transform set by hand, then comparing
 * pixels. Further tests cover the text minus-sign swap, the onyx handle marker's geometry, and
 * whether the onyx screen background repeats from one call to the next.
 */
#include "framework/ui/RenderScale.h"
#include "framework/ui/UnicodeMinus.h"
#include "framework/ui/onyx/ScreenDrawing.h"

#include <gtest/gtest.h>

using namespace orvek;

TEST (ScreenKit, RenderScaleIsTheContextScaleWithinItsBounds)
{
    // With bounds [2, 4], 1.5 is raised to 2, 5 is cut to 4 and 3 passes through, and the last
    // case's lower bound is 1. Outside a live resize the result is also written to the recorded
    // value.
    struct Case { float context, lo, hi, expected; };
    for (const auto& c : { Case { 1.5f, 2, 4, 2 }, Case { 5.0f, 2, 4, 4 }, Case { 3.0f, 2, 4, 3 }, Case { 1.0f, 1, 4, 1 } })
    {
        float recorded = 0.0f;
        // False means no live resize, and the recorded value starts at zero, so it only shows what
        // the call writes.
        EXPECT_EQ (renderScaleFor (c.context, false, recorded, c.lo, c.hi), c.expected) << c.context;
        EXPECT_EQ (recorded, c.expected);
    }
}

TEST (ScreenKit, ALiveResizeKeepsTheRecordedScale)
{
    // During a live resize a non-zero recorded scale wins over the context's 3.
    float recorded = 2.0f;
    EXPECT_EQ (renderScaleFor (3.0f, true, recorded, 2, 4), 2.0f);
    EXPECT_EQ (recorded, 2.0f);
    // Nothing recorded yet: the resize records the current scale.
    float none = 0.0f;
    EXPECT_EQ (renderScaleFor (3.0f, true, none, 2, 4), 3.0f);
    EXPECT_EQ (none, 3.0f);
    // Settled: the new scale is recorded.
    EXPECT_EQ (renderScaleFor (3.0f, false, recorded, 2, 4), 3.0f);
    EXPECT_EQ (recorded, 3.0f);
    // A recorded scale outside the caller's bounds comes back within them.
    float big = 6.0f;
    // The recorded 6 is cut to the upper bound 4. Whether the call rewrites `big` is not checked.
    EXPECT_EQ (renderScaleFor (3.0f, true, big, 2, 4), 4.0f);
}

TEST (ScreenKit, PixelSnappedPositionLandsOnAWholeDevicePixel)
{
    // The returned position is in the origin's units, chosen so that (origin + position) × scale
    // is a whole number. Case three: (20 + 10.2, 52 + 0.3) × 2 = (60.4, 104.6) rounds to (60,
    // 105), giving (30, 52.5) − (20, 52) = (10, 0.5). The last case is already whole: (3 + 0.25) ×
    // 4 = 13.
    struct Case { juce::Point<float> origin, position; float scale; juce::Point<float> expected; };
    const Case cases[] = {
        { { 0, 0 }, { 10.2f, 3.4f }, 1.0f, { 10, 3 } },
        { { 0, 0 }, { 10.5f, -2.5f }, 1.0f, { 11, -3 } },         // halves away from zero
        { { 20, 52 }, { 10.2f, 0.3f }, 2.0f, { 10.0f, 0.5f } },  // (30.2, 52.3) x 2 -> (60, 105)
        { { 0, 0 }, { 10.2f, 0 }, 1.5f, { 10.0f, 0 } },          // round (15.3) / 1.5
        { { 3, 0 }, { 0.25f, 0 }, 4.0f, { 0.25f, 0 } },
    };
    for (const auto& c : cases)
    {
        const auto p = pixelSnappedPosition (c.origin, c.position, c.scale);
        EXPECT_NEAR (p.x, c.expected.x, 1.0e-5f) << c.position.toString() << " at " << c.scale;
        EXPECT_NEAR (p.y, c.expected.y, 1.0e-5f) << c.position.toString() << " at " << c.scale;
        // Rebuilds the device coordinate from the result, so each case is also checked for landing
        // on a whole pixel, not only for its listed value.
        const float deviceX = (c.origin.x + p.x) * c.scale, deviceY = (c.origin.y + p.y) * c.scale;
        EXPECT_NEAR (deviceX, std::round (deviceX), 1.0e-4f);
        EXPECT_NEAR (deviceY, std::round (deviceY), 1.0e-4f);
    }
}

TEST (ScreenKit, WithUnicodeMinusReplacesEveryHyphenMinus)
{
    // The character with code point 0x2212, the Unicode minus sign.
    const juce::String minus = juce::String::charToString ((juce::juce_wchar) 0x2212);
    struct Case { juce::String in, out; };
    // The second case shows that a subtraction hyphen between spaces is swapped too, not only a
    // leading sign. Text without hyphens, and the empty string, come back unchanged.
    for (const auto& c : { Case { "-3.5 dB", minus + "3.5 dB" }, Case { "-1 - -2", minus + "1 " + minus + " " + minus + "2" },
                           Case { "12 ms", "12 ms" }, Case { "", "" } })
        EXPECT_EQ (withUnicodeMinus (c.in), c.out) << c.in;
}

TEST (ScreenKit, HandleMarkerSizes)
{
    const juce::Point<float> centre (50, 40);
    struct Case { float size; bool highlighted; float disc, ring, middle; };
    // The expected sizes fit ring = 2 × s, disc = ring + 2 and centre = 1.16 × s. Here s is 6, or
    // 6 × 1.2 = 7.2 when highlighted: 14.4 + 2 = 16.4.
    for (const auto& c : { Case { 6, true, 16.4f, 14.4f, 1.16f * 7.2f }, Case { 6, false, 14, 12, 1.16f * 6 } })
    {
        const auto shape = onyx::handleMarkerShape (centre, c.size, c.highlighted);
        EXPECT_FLOAT_EQ (shape.disc.getWidth(), c.disc);
        EXPECT_FLOAT_EQ (shape.disc.getHeight(), c.disc);
        EXPECT_FLOAT_EQ (shape.ring.getWidth(), c.ring);
        EXPECT_FLOAT_EQ (shape.centre.getWidth(), c.middle);
        // All three circles must share the marker's centre whatever their sizes.
        for (auto r : { shape.disc, shape.ring, shape.centre })
            EXPECT_EQ (r.getCentre(), centre);
    }
}

TEST (ScreenKit, ScreenBackgroundIsInkWithFaintStreaksAndTheSameEveryTime)
{
    auto render = [] {
        juce::Image image (juce::Image::ARGB, 300, 160, true);
        juce::Graphics g (image);
        onyx::drawScreenBackground (g, { 0, 0, 300, 160 });
        return image;
    };
    // Two separate renders must match pixel for pixel, so the streaks cannot change from call to
    // call.
    const auto a = render(), b = render();
    int lighter = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 300; ++x)
        {
            const auto p = a.getPixelAt (x, y);
            // ASSERT stops at the first mismatch, so a failure does not print up to 300 × 160 =
            // 48000 messages.
            ASSERT_EQ (p.getARGB(), b.getPixelAt (x, y).getARGB());
            ASSERT_EQ (p.getAlpha(), 255);
            ASSERT_LT (p.getBrightness(), 0.12f) << x << "," << y;
            // Red above 6 is how this test counts a pixel as lit by a streak against the ink.
            if (p.getRed() > 6)
                ++lighter;
        }
    EXPECT_GT (lighter, 500) << "the streaks show, faintly";
    // The vignette darkens the corner against the middle.
    EXPECT_LE (a.getPixelAt (0, 0).getBrightness(), a.getPixelAt (150, 72).getBrightness());
}

namespace
{
// The picture stands unresampled with its top-left pixel at `at`, nothing
// drawn on either side of it.
void expectPictureAt (const juce::Image& screen, const juce::Image& picture, juce::Point<int> at)
{
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            EXPECT_EQ (screen.getPixelAt (at.x + x, at.y + y).getARGB(), picture.getPixelAt (x, y).getARGB()) << x << "," << y;
    // The screen image was created cleared, so alpha 0 one pixel outside each edge means nothing
    // spilled past the picture.
    EXPECT_EQ (screen.getPixelAt (at.x - 1, at.y).getAlpha(), 0);
    EXPECT_EQ (screen.getPixelAt (at.x + picture.getWidth(), at.y).getAlpha(), 0);
    EXPECT_EQ (screen.getPixelAt (at.x, at.y - 1).getAlpha(), 0);
    EXPECT_EQ (screen.getPixelAt (at.x, at.y + picture.getHeight()).getAlpha(), 0);
}
} // namespace

TEST (ScreenKit, PixelSnapTransformPutsAPictureAtAFractionalOffsetOnWholeDevicePixels)
{
    // A 4 x 4 picture rendered at 2 pixels per unit, every pixel different.
    juce::Image picture (juce::Image::ARGB, 4, 4, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixelAt (x, y, juce::Colour ((juce::uint8) (40 + 50 * x), (juce::uint8) (40 + 50 * y), (juce::uint8) 200));

    juce::Component window, child;
    window.setBounds (0, 0, 20, 10);
    window.addAndMakeVisible (child);
    // The child sits 3 units right of the window's origin. The Graphics transform below repeats
    // that offset and a scale of 2 by hand, because the test paints straight into an image rather
    // than through a component's paint call.
    child.setBounds (3, 0, 10, 10);

    juce::Image screen (juce::Image::ARGB, 40, 20, true);
    {
        juce::Graphics g (screen);
        // Translation then scaling maps a child point p to (p + (3, 0)) × 2, so the child's origin
        // falls at device pixel (6, 0).
        g.addTransform (juce::AffineTransform::translation (3.0f, 0.0f).scaled (2.0f));
        // The last argument says the picture already holds 2 pixels per unit, so its 4 × 4 pixels
        // cover 2 × 2 units and are copied one to one.
        pixelSnapTransform (g, child, picture, { 1.3f, 2.2f }, 2.0f);
    }
    // (3 + 1.3) x 2 = 8.6 rounds to 9, 2.2 x 2 = 4.4 to 4: the picture starts at device pixel (9, 4), unblurred.
    expectPictureAt (screen, picture, { 9, 4 });
    // Detaches the child explicitly before both locals go out of scope.
    window.removeChildComponent (&child);
}

TEST (ScreenKit, APictureOfDevicePixelsIsCopiedUnresampledAtAFractionalScale)
{
    // A canvas scaled by 1.5 puts the child's origin at device pixel (4.5, 3).
    juce::Image picture (juce::Image::ARGB, 3, 2, true);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixelAt (x, y, juce::Colour ((juce::uint8) (60 * x + 20), (juce::uint8) (90 * y + 30), (juce::uint8) 180));

    juce::Component window, canvas, child;
    window.setBounds (0, 0, 40, 20);
    window.addAndMakeVisible (canvas);
    canvas.setBounds (0, 0, 20, 10);
    // The canvas scale only sets up the component tree. The Graphics transform below reproduces
    // it, with the child's (3, 2) offset scaled to (4.5, 3).
    canvas.setTransform (juce::AffineTransform::scale (1.5f));
    canvas.addAndMakeVisible (child);
    child.setBounds (3, 2, 10, 5);

    juce::Image screen (juce::Image::ARGB, 40, 20, true);
    {
        juce::Graphics g (screen);
        g.addTransform (juce::AffineTransform::scale (1.5f).translated (3.0f * 1.5f, 2.0f * 1.5f));
        // The origin comes out fractional, 4.5, so a plain draw at this scale would resample.
        const auto origin = deviceOrigin (g, child);
        EXPECT_NEAR (origin.x, 4.5f, 1.0e-4f);
        EXPECT_NEAR (origin.y, 3.0f, 1.0e-4f);
        // The picture lands at device pixel (7, 5) whole, even though the origin is fractional and
        // the scale is 1.5.
        drawOnDevicePixels (g, picture, { 7, 5 }, origin);
    }
    expectPictureAt (screen, picture, { 7, 5 });
    canvas.removeChildComponent (&child);
    window.removeChildComponent (&canvas);
}
