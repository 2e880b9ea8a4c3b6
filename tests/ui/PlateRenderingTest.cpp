/*
 * Tests the pieces that draw a plate and the whole render: the 32-bit random generator and its
 * starting seed, the noise grid drawn from it, the chamfered outline, the flow lines, the size,
 * repeatability and alpha of a full renderPlate image, the texture fill, and drawPathShadow
 * against juce::DropShadow. Most checks compare whole images through samePixels, and the plate
 * helper fixes every renderPlate argument except seed, finish, size and scale.
 */
#include "framework/ui/onyx/ChamferedRect.h"
#include "framework/ui/onyx/FlowLines.h"
#include "framework/ui/onyx/NoiseGrid.h"
#include "framework/ui/onyx/PathShadow.h"
#include "framework/ui/onyx/PlateRandom.h"
#include "framework/ui/onyx/PlateRendering.h"
#include "framework/ui/onyx/PlateTexture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvek::onyx;

namespace
{
// Images of different size or format never match; otherwise only each row's first width times
// pixelStride bytes are compared, so row padding is ignored.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    const size_t rowBytes = static_cast<size_t> (a.getWidth() * da.pixelStride);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), rowBytes) != 0)
            return false;
    return true;
}

juce::Image plate (int seed, Finish finish = Finish::purple, juce::Point<int> size = { 200, 90 }, float scale = 2.0f)
{
    // The last two arguments are the same for every call, so any difference between two pictures
    // comes from seed, finish, size or scale.
    return renderPlate (size, scale, finish, seed, { 0.3f * static_cast<float> (size.x), 6.4f }, 18.0f);
}
} // namespace

// Each step sets seed to seed * 1664525 + 1013904223 modulo 2^32 and returns the top 24 bits over
// 2^24; from 0 the seed becomes 1013904223.
TEST (PlateRandom, StepsAsA32BitCongruentialGenerator)
{
    std::uint32_t seed = 0;
    EXPECT_FLOAT_EQ (nextPlateRandom (seed), static_cast<float> (1013904223u >> 8) / 16777216.0f);
    EXPECT_EQ (seed, 1013904223u);

    // 0xffffffff is -1 modulo 2^32, so the seed becomes 1013904223 - 1664525 = 1012239698, and the
    // value still lies in [0, 1).
    seed = 0xffffffffu;
    const float value = nextPlateRandom (seed);
    EXPECT_EQ (seed, static_cast<std::uint32_t> (0xffffffffull * 1664525ull + 1013904223ull));
    EXPECT_GE (value, 0.0f);
    EXPECT_LT (value, 1.0f);
}

TEST (PlateRandom, GeneratorSeedWrapsModulo2To32)
{
    for (int seed : { 0, 17, 29, 37, -1, 2147483647 })
    {
        SCOPED_TRACE (seed);
        // The plate seed is wrapped to unsigned: 0 gives 1234567, and -1 gives 1234567 +
        // 1640531535 = 1641766102.
        const auto expected = static_cast<std::uint32_t> (1234567u - static_cast<std::uint32_t> (seed) * 1640531535u);
        EXPECT_EQ (plateGeneratorSeed (seed), expected);
    }
}

TEST (NoiseGrid, HasTwoSpareCellsAndDrawsOneValuePerPoint)
{
    std::uint32_t seed = 5, reference = 5;
    // 100 across at spacing 34 gives 3 cells and 30 down gives 1; two spare cells each way make 5
    // by 3, so 15 values drawn in order, leaving the seed exactly 15 draws on.
    const NoiseGrid grid (100, 30, 34.0f, seed);
    EXPECT_EQ (grid.cols, 3 + 2);
    ASSERT_EQ (grid.values.size(), static_cast<size_t> (5 * (1 + 2)));
    for (float v : grid.values)
        EXPECT_EQ (v, nextPlateRandom (reference));
    EXPECT_EQ (seed, reference);
}

TEST (NoiseGrid, SamplesItsPointsExactlyAndSmoothlyBetween)
{
    std::uint32_t seed = 9;
    const NoiseGrid grid (40, 40, 10.0f, seed);
    // Values are stored row by row: column i of row j sits at i + j * cols.
    const auto at = [&] (int i, int j) { return grid.values[static_cast<size_t> (i + j * grid.cols)]; };
    // Spacing 10 puts point (2, 3) at (20, 30); the smoothstep weight 3t² - 2t³ is 0.5 at t = 0.5,
    // and 0.1875 - 0.03125 = 0.15625 at t = 0.25.
    EXPECT_FLOAT_EQ (grid.sample (20.0f, 30.0f), at (2, 3));
    // Half way, the smoothstep weight is one half.
    EXPECT_FLOAT_EQ (grid.sample (25.0f, 30.0f), 0.5f * (at (2, 3) + at (3, 3)));
    // A quarter of the way, it is 0.15625.
    EXPECT_NEAR (grid.sample (20.0f, 32.5f), at (2, 3) + (at (2, 4) - at (2, 3)) * 0.15625f, 1e-6f);
}

TEST (ChamferedRect, CutsEveryCornerAt45Degrees)
{
    // A cut of 8 on the box from (10, 20) to (110, 70) moves each corner 8 along both its edges,
    // giving eight points clockwise from the top left; (11, 21) lies in the cut-away triangle
    // because 1 + 1 is less than 8.
    const auto path = chamferedRect ({ 10.0f, 20.0f, 100.0f, 50.0f }, 8.0f);
    const juce::Point<float> expected[] = { { 18, 20 }, { 102, 20 }, { 110, 28 }, { 110, 62 },
                                            { 102, 70 }, { 18, 70 }, { 10, 62 }, { 10, 28 } };
    juce::Path::Iterator it (path);
    size_t n = 0;
    bool closed = false;
    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::closePath)
        {
            closed = true;
            continue;
        }
        ASSERT_LT (n, std::size (expected));
        EXPECT_EQ (it.elementType, n == 0 ? juce::Path::Iterator::startNewSubPath : juce::Path::Iterator::lineTo);
        EXPECT_FLOAT_EQ (it.x1, expected[n].x);
        EXPECT_FLOAT_EQ (it.y1, expected[n].y);
        ++n;
    }
    EXPECT_EQ (n, std::size (expected));
    EXPECT_TRUE (closed);
    EXPECT_TRUE (path.contains (60.0f, 45.0f));
    EXPECT_FALSE (path.contains (11.0f, 21.0f)); // cut away
}

TEST (FlowLines, AZeroLengthDirectionEndsTheLine)
{
    EXPECT_FALSE (stepAlongFlow ({ 1.0f, 2.0f }, { 0.0f, 0.0f }).has_value());
    EXPECT_FALSE (stepAlongFlow ({ 1.0f, 2.0f }, { std::nanf (""), 0.0f }).has_value());
    // (3, 4) has length 5, so the step is 3 along (0.6, 0.8): (1, 2) + (1.8, 2.4) = (2.8, 4.4).
    const auto next = stepAlongFlow ({ 1.0f, 2.0f }, { 3.0f, 4.0f });
    ASSERT_TRUE (next.has_value());
    EXPECT_FLOAT_EQ (next->x, 2.8f);
    EXPECT_FLOAT_EQ (next->y, 4.4f);
}

TEST (FlowLines, DriftRightAndStopPastTheFace)
{
    const auto vortices = plateVortices (300.0f, 100.0f);
    // Far from every vortex the flow is (1, 0.15), rightward and slightly downward.
    const auto far = flowDirection ({ 1.0e6f, 1.0e6f }, vortices);
    EXPECT_NEAR (far.x, 1.0f, 1e-4f);
    EXPECT_NEAR (far.y, 0.15f, 1e-4f);

    for (int i : { 0, 85, 169 })
    {
        const auto line = flowLinePath (i, 300.0f, 100.0f, vortices);
        EXPECT_TRUE (line.getBounds().getX() >= -20.0f - 3.1f);
        EXPECT_LE (line.getBounds().getRight(), 300.0f + 20.0f + 3.0f);
        EXPECT_FALSE (line.isEmpty());
    }
}

TEST (PlateRendering, SizesCarryThe32PixelMargin)
{
    struct Case { juce::Point<int> size; float scale; int width, height; };
    // The image is (size + 64) * scale: 696 + 64 = 760, times 2 = 1520, and 150 + 64 = 214, times
    // 2 = 428. An empty size still gets the margin (64 * 2 = 128), and a tiny scale never goes
    // below one pixel.
    const Case cases[] = { { { 696, 150 }, 2.0f, 1520, 428 },
                           { { 696, 150 }, 4.0f, 3040, 856 },
                           { { 76, 516 }, 2.0f, 280, 1160 },
                           { { 696, 150 }, 2.5f, 1900, 535 },
                           { { 0, 0 }, 2.0f, 128, 128 },
                           { { 10, 10 }, 0.001f, 1, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size.toString() + " x" + juce::String (c.scale));
        const auto image = plate (17, Finish::purple, c.size, c.scale);
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
    }
}

TEST (PlateRendering, TheSameSeedGivesTheSamePicture)
{
    EXPECT_TRUE (samePixels (plate (17), plate (17)));
    EXPECT_TRUE (samePixels (plate (29, Finish::black), plate (29, Finish::black)));
}

TEST (PlateRendering, TheProductSeedsAndTheFinishesGiveDifferentPictures)
{
    // Seeds 17, 29 and 37 must all differ, and the black finish must differ from purple for the
    // same seed.
    const auto a = plate (17), b = plate (29), c = plate (37);
    EXPECT_FALSE (samePixels (a, b));
    EXPECT_FALSE (samePixels (a, c));
    EXPECT_FALSE (samePixels (b, c));
    EXPECT_FALSE (samePixels (plate (17, Finish::black), a));
}

TEST (PlateRendering, TheMarginIsTransparentAndTheFaceOpaque)
{
    const auto image = plate (17);
    // (0, 0) lies in the margin; the centre lies on the face.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    const auto centre = image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
    EXPECT_EQ (centre.getAlpha(), 255);
}

TEST (PlateTexture, IsOpaqueAndVariesWithTheSeed)
{
    const auto render = [] (int plateSeed)
    {
        // 160 by 60 pixels is the 100 by 37.5 face at scale 1.6.
        juce::Image texture (juce::Image::RGB, 160, 60, true);
        std::uint32_t seed = plateGeneratorSeed (plateSeed);
        renderPlateTexture (texture, 100.0f, 37.5f, 1.6f, Finish::purple, seed);
        return texture;
    };
    const auto texture = render (17);
    juce::uint8 least = 255, most = 0;
    for (int y = 0; y < texture.getHeight(); ++y)
        for (int x = 0; x < texture.getWidth(); ++x)
        {
            const auto pixel = texture.getPixelAt (x, y);
            EXPECT_EQ (pixel.getAlpha(), 255);
            least = std::min (least, pixel.getBlue());
            most = std::max (most, pixel.getBlue());
        }
    // A blue-channel spread above 20 shows the texture is not a flat fill.
    EXPECT_GT (most - least, 20);
    EXPECT_TRUE (samePixels (texture, render (17)));
    EXPECT_FALSE (samePixels (texture, render (29)));
}

TEST (PlateTexture, TinyFacesNeverFail)
{
    // A face at most 6 units high has no dot rows; a 1-pixel image is the least.
    for (float h : { 0.0f, 3.0f, 6.0f })
    {
        juce::Image texture (juce::Image::RGB, 1, 1, false);
        std::uint32_t seed = 1;
        renderPlateTexture (texture, 0.0f, h, 1.6f, Finish::black, seed);
        EXPECT_EQ (texture.getPixelAt (0, 0).getAlpha(), 255);
    }
}

// For each box, radius, offset and scale, drawPathShadow and DropShadow::drawForPath must fill
// equal images, down to a 1 by 1 box with radius 1.
TEST (PathShadow, DrawsExactlyWhatJuceDropShadowDraws)
{
    struct Case { juce::Rectangle<float> box; int radius; juce::Point<int> offset; float scale; };
    const Case cases[] = { { { 10.0f, 12.0f, 120.0f, 40.0f }, 30, { 0, 0 }, 1.0f },
                           { { 4.0f, 8.0f, 90.5f, 33.2f }, 22, { 0, 14 }, 1.6f },
                           { { 30.0f, 20.0f, 3.0f, 2.0f }, 3, { -2, 1 }, 2.0f },
                           { { 0.0f, 0.0f, 1.0f, 1.0f }, 1, { 0, 0 }, 1.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.box.toString());
        const auto path = chamferedRect (c.box, 4.0f);
        const auto render = [&] (bool ours)
        {
            juce::Image image (juce::Image::ARGB, 320, 200, true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            const juce::DropShadow shadow (juce::Colours::black.withAlpha (0.8f), c.radius, c.offset);
            if (ours)
                drawPathShadow (g, path, shadow);
            else
                shadow.drawForPath (g, path);
            return image;
        };
        EXPECT_TRUE (samePixels (render (true), render (false)));
    }
}
