/*
 * Paints the screen into an image at twice its size and compares pixel brightness where the model
 * places bars, handles and captions. The tests compare renders before and after hover, a mode
 * change, an empty screen area, extreme host tempi and a drag whose readout is pushed toward the
 * edges. All points are given in component coordinates and scaled to image pixels by the helpers.
 */
#include "RepeatDisplayFixture.h"

#include "framework/ui/onyx/ScreenDrawing.h"

#include <gtest/gtest.h>

#include <limits>

using namespace repeat_display_test;

namespace
{
// Doubling the resolution lets half-pixel offsets, such as the 0.5 steps in the caption test, land
// on distinct pixels.
constexpr float scale = 2.0f;

juce::Image render (vesk::VeskScreen& screen)
{
    juce::Image image (juce::Image::ARGB, (int) ((float) screen.getWidth() * scale),
                       (int) ((float) screen.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    screen.paint (g);
    return image;
}

// 0..255 at a point in the component's coordinates.
float brightnessAt (const juce::Image& image, juce::Point<float> p)
{
    // Perceived brightness runs from 0 to 1, so scaling by 255 gives the 0..255 range the
    // thresholds use.
    return 255.0f * image.getPixelAt ((int) std::floor (p.x * scale), (int) std::floor (p.y * scale)).getPerceivedBrightness();
}

float meanBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += image.getPixelAt ((int) ((float) x * scale), (int) ((float) y * scale)).getPerceivedBrightness();
    return (float) (255.0 * sum / (double) (area.getWidth() * area.getHeight()));
}

// A point inside a repeat's bar, half-way between the centre line and its tip.
juce::Point<float> insideBar (ScreenFixture& f, const vesk::Repeat& r)
{
    // The midpoint between the centre line and the tip lies inside the bar whether the tip is
    // above or below the line.
    const float cy = f.screen->geometry().centreY();
    return juce::Point<float> (r.x, 0.5f * (r.y + cy)) + standardArea.getPosition().toFloat();
}
} // namespace

TEST (RepeatDisplayRendering, BrightBarsWhereTheModelPutsThem)
{
    ScreenFixture f;
    const auto image = render (*f.screen);
    const auto list = f.screen->buildRepeats();
    // With 40 % feedback, five numbers per side clear the -36 dB floor.
    ASSERT_EQ (list.size(), 10u);
    for (const auto& r : list)
    {
        const auto p = insideBar (f, r);
        EXPECT_GT (brightnessAt (image, p), 90.0f) << "repeat " << r.number << " side " << r.side;
        // 5 px wide: 4 px beside it lies only the faint diffusion tail or the dark screen.
        EXPECT_LT (brightnessAt (image, p - juce::Point<float> (4.0f, 0.0f)), 50.0f) << r.number << " " << r.side;
    }

    // The sixth repeats, at -39.8 dB, are not drawn (2250 ms left, 3000 ms right).
    const auto geo = f.screen->geometry();
    const float cy = geo.centreY() + (float) standardArea.getY();
    // 6 x 375 = 2250 lies in the upper lane, hence -4; 6 x 500 = 3000 lies in the lower lane,
    // hence +4.
    for (const auto& [t, dy] : { std::pair { 2250.0f, -4.0f }, std::pair { 3000.0f, 4.0f } })
    {
        const float x = geo.xAt (t) + (float) standardArea.getX() + 1.5f; // beside a grid line
        EXPECT_LT (brightnessAt (image, { x, cy + dy }), 40.0f) << t;
    }
}

TEST (RepeatDisplayRendering, AHoveredBarIsBrighter)
{
    ScreenFixture f;
    const auto third = f.tipOf (3, 0, true);
    const auto list = f.screen->buildRepeats();
    // Because the list alternates left and right per number, index 4 is repeat 3 on the left.
    const auto p = insideBar (f, list[4]); // repeat 3, left
    ASSERT_EQ (list[4].number, 3);

    const float plain = brightnessAt (render (*f.screen), p);
    f.screen->mouseMove (mouseAt (*f.screen, third));
    ASSERT_EQ (f.screen->getHover(), (vesk::VeskScreen::Hit { 3, 0 }));
    const float hovered = brightnessAt (render (*f.screen), p);
    EXPECT_GT (hovered, plain + 30.0f);

    // Leaving the component clears the hover, so the bar returns to its plain brightness.
    f.screen->mouseExit (mouseAt (*f.screen, { 300.0f, 400.0f }));
    EXPECT_NEAR (brightnessAt (render (*f.screen), p), plain, 1.0f);
}

TEST (RepeatDisplayRendering, OnlyTheLeftHandleInPingPong)
{
    ScreenFixture f;
    const auto stereo = render (*f.screen);
    EXPECT_GT (brightnessAt (stereo, f.handleOf (0)), 150.0f);
    EXPECT_GT (brightnessAt (stereo, f.handleOf (1)), 150.0f);

    // Mode 1 is Ping-Pong, which has no right-hand repeats, so the right handle's spot must turn
    // dark.
    f.processor.setPlain (vesk::ids::mode, 1.0f);
    f.frame();
    const auto pingPong = render (*f.screen);
    EXPECT_GT (brightnessAt (pingPong, f.handleOf (0)), 150.0f);
    EXPECT_LT (brightnessAt (pingPong, f.handleOf (1)), 30.0f);
}

TEST (RepeatDisplayRendering, AnEmptyAreaPaintsTheBackgroundOnly)
{
    ScreenFixture f;
    f.screen->setScreenArea ({});
    const auto image = render (*f.screen);

    juce::Image expected (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    {
        juce::Graphics g (expected);
        g.addTransform (juce::AffineTransform::scale (scale));
        // With an empty screen area, the whole render must match the bare background; every
        // seventh pixel in each direction is compared.
        orvek::onyx::drawScreenBackground (g, f.screen->getLocalBounds().toFloat());
    }
    int differing = 0;
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            differing += image.getPixelAt (x, y) != expected.getPixelAt (x, y);
    EXPECT_EQ (differing, 0);
}

// An absurd host tempo makes the half-beat grid lines far closer than a
// pixel; they are left out instead of greying the screen.
TEST (RepeatDisplayRendering, TheGridStaysBounded)
{
    ScreenFixture f;
    f.processor.setPlain (vesk::ids::sync, 1.0f);
    f.frame();
    // Between the repeats' times and the feedback caption, only grid and screen.
    const juce::Rectangle<int> empty (standardArea.getX() + 300, standardArea.getY() + 40, 300, 30);
    const float normal = meanBrightness (render (*f.screen), empty);

    // The grid may add at most 2 brightness levels over the normal 120 bpm render, even at an
    // infinite tempo.
    for (const double bpm : { 1.0e7, std::numeric_limits<double>::infinity() })
    {
        f.processor.hostBpm = bpm;
        f.frame();
        EXPECT_LT (meanBrightness (render (*f.screen), empty), normal + 2.0f) << bpm;
    }
}

// Only the screen area is repainted as the mouse moves, so nothing may be
// drawn outside it.
TEST (RepeatDisplayRendering, TheReadoutStaysInsideTheScreenArea)
{
    ScreenFixture f;
    const auto idle = render (*f.screen);

    const auto from = f.tipOf (2, 0, true);
    press (*f.screen, from);
    // Targets past the area's bottom edge at 198, its left edge at 22, and far below, to push the
    // readout toward the borders.
    for (const auto to : { juce::Point<float> (700.0f, 205.0f), juce::Point<float> (5.0f, 190.0f),
                           juce::Point<float> (400.0f, 480.0f) })
    {
        f.screen->mouseDrag (mouseAt (*f.screen, to, held (false), from, 1, true));
        f.frame();
        const auto dragging = render (*f.screen);

        int outside = 0, inside = 0;
        for (int y = 0; y < idle.getHeight(); ++y)
            for (int x = 0; x < idle.getWidth(); ++x)
                if (dragging.getPixelAt (x, y) != idle.getPixelAt (x, y))
                    ++(standardArea.toFloat().contains ((float) x / scale, (float) y / scale) ? inside : outside);
        EXPECT_EQ (outside, 0) << to.toString();
        EXPECT_GT (inside, 0) << to.toString();
    }
    // Releasing ends the drag gesture begun by press.
    release (*f.screen, from);
}

TEST (RepeatDisplayRendering, AHoveredHandleIsLarger)
{
    ScreenFixture f;
    const auto handle = f.handleOf (1);
    const auto rim = handle + juce::Point<float> (0.0f, 7.3f); // the ring of a hovered marker: 6 x 1.2
    const float plain = brightnessAt (render (*f.screen), rim);
    f.screen->mouseMove (mouseAt (*f.screen, handle));
    ASSERT_EQ (f.screen->getHover(), (vesk::VeskScreen::Hit { 1, 1 }));
    EXPECT_GT (brightnessAt (render (*f.screen), rim), plain + 60.0f);
}

TEST (RepeatDisplayRendering, ACaptionNearTheRightEndFlipsLeft)
{
    ScreenFixture f;
    const auto litPixels = [&] (const juce::Image& image, juce::Rectangle<float> box)
    {
        int lit = 0;
        for (float y = box.getY(); y < box.getBottom(); y += 0.5f)
            for (float x = box.getX(); x < box.getRight(); x += 0.5f)
                lit += brightnessAt (image, { x, y }) > 120.0f;
        return lit;
    };
    const auto captionBoxes = [&] (juce::Point<float> p)
    {
        // Boxes 150 x 18, starting 12 px to the right of the handle or ending 12 px to its left.
        return std::pair { juce::Rectangle<float> (p.x + 12.0f, p.y - 9.0f, 150.0f, 18.0f),
                           juce::Rectangle<float> (p.x - 162.0f, p.y - 9.0f, 150.0f, 18.0f) };
    };

    // TIME R, whose caption lane holds nothing else.
    auto [right, left] = captionBoxes (f.handleOf (1));
    EXPECT_GT (litPixels (render (*f.screen), right), 50);

    // 2/1 at 30 bpm: the engine's 12 s cap, on a 13.8 s axis.
    f.processor.setPlain (vesk::ids::sync, 1.0f);
    f.processor.setPlain (vesk::ids::noteR, 18.0f);
    f.processor.hostBpm = 30.0;
    // Time R is capped at 12000 ms on a 13800 ms span, so the handle sits near x = 22 + 44 + 636 x
    // 12000 / 13800, about 619. A box to its right would end near 781, past the area's right edge
    // at 718.
    f.frame();
    std::tie (right, left) = captionBoxes (f.handleOf (1));
    const auto image = render (*f.screen);
    EXPECT_EQ (litPixels (image, right), 0);
    EXPECT_GT (litPixels (image, left), 50);
}
