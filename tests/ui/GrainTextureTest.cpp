/*
 * Checks that makeGrainTexture fills an image of the requested square size with white pixels whose
 * alpha runs from 0 to 6. Every call gives the same image, drawn row by row from a juce::Random
 * built from a fixed value.
 */
#include "framework/ui/GrainTexture.h"

#include <gtest/gtest.h>

TEST (GrainTexture, IsTheSameEveryTimeWhiteWithAlphasBelowSeven)
{
    juce::Image a, b;
    orvek::makeGrainTexture (a, 128);
    orvek::makeGrainTexture (b, 128);
    ASSERT_EQ (a.getWidth(), 128);
    ASSERT_EQ (a.getHeight(), 128);
    EXPECT_EQ (a.getFormat(), juce::Image::ARGB);

    // There is one counter for each alpha from 0 to 6. With 128 x 128 = 16384 pixels, each level
    // averages about 2340, so a floor of 1800 catches a skewed or missing level.
    int alphaSeen[7] = {};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const auto p = a.getPixelAt (x, y);
            ASSERT_EQ (p.getARGB(), b.getPixelAt (x, y).getARGB());
            ASSERT_LT (p.getAlpha(), 7);
            if (p.getAlpha() > 0)
                ASSERT_EQ (p.withAlpha ((juce::uint8) 255), juce::Colours::white) << x << "," << y;
            ++alphaSeen[p.getAlpha()];
        }
    for (int n : alphaSeen)
        EXPECT_GT (n, 1800);
}

TEST (GrainTexture, FollowsTheFixedSeedRowByRow)
{
    juce::Image image;
    orvek::makeGrainTexture (image, 4);
    juce::Random random (0x5eed);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), random.nextInt (7)) << x << "," << y;
}
