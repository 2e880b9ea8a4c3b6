/*
 * Tests ShadowCache, a cache of rendered drop shadows shared by the whole process. Its key holds
 * the shape's size and fractional position in quarter pixels, plus colour, radius, offset and a
 * caller tag. Because entries outlast each test, the tests measure changes in size() around draws.
 * One test fills the cache past capacity to see it emptied, and one compares its output with
 * juce::DropShadow drawn directly.
 */
#include "framework/ui/onyx/ShadowCache.h"

#include <gtest/gtest.h>

using orvek::onyx::ShadowCache;

namespace
{
juce::Path box (float x, float y, float w = 40.0f, float h = 20.0f)
{
    juce::Path p;
    p.addRoundedRectangle (x, y, w, h, 3.0f);
    return p;
}

// Black at 0.8 alpha, radius 4, offset (0, 2): the same shadow the last test draws through
// juce::DropShadow.
void draw (juce::Image& target, const juce::Path& path, const juce::String& key = "test")
{
    juce::Graphics g (target);
    ShadowCache::get (g, path, juce::Colours::black.withAlpha (0.8f), 4, { 0, 2 }, key);
}

// The cache lives for the process; every test starts from a count it reads.
size_t entriesAfter (const std::function<void()>& action)
{
    const auto before = ShadowCache::size();
    action();
    return ShadowCache::size() - before;
}
} // namespace

TEST (ShadowCache, BinsTheFractionalPositionToQuarterPixels)
{
    juce::Image target (juce::Image::ARGB, 200, 100, true);
    const float y = 30.0f + static_cast<float> (ShadowCache::size() % 50); // a fresh shape each run
    struct Case { float x; size_t newEntries; };
    // The fraction of x rounds to the nearest quarter: 10.1 → 0 (cached), 11.05 → 0 (the whole
    // pixel does not count), 10.3 → 0.25 (new), 10.2 → 0.25 (cached), 10.4 → 0.5 (new).
    const Case cases[] = { { 10.0f, 1 }, { 10.1f, 0 }, { 11.05f, 0 }, { 10.3f, 1 }, { 10.2f, 0 }, { 10.4f, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        EXPECT_EQ (entriesAfter ([&] { draw (target, box (c.x, y)); }), c.newEntries);
    }
}

TEST (ShadowCache, KeysNameEverythingTheShadowDependsOn)
{
    const juce::Rectangle<float> b (10.3f, 5.0f, 40.0f, 20.5f);
    const auto base = ShadowCache::keyFor (b, juce::Colour (0xe6000000), 6, { 0, 2 }, "glass");
    // The size is in quarter pixels, so 40 × 20.5 becomes 160x82. x = 10.3 bins to 0.25, the
    // colour is written as its unsigned ARGB, then come the radius and the offset.
    EXPECT_EQ (base, "glass:160x82:0.25,0:" + juce::String (0xe6000000u) + ":6:0,2");
    EXPECT_NE (base, ShadowCache::keyFor (b, juce::Colour (0xe6000000), 6, { 0, 2 }, "key"));
    EXPECT_NE (base, ShadowCache::keyFor (b, juce::Colour (0xe6000001), 6, { 0, 2 }, "glass"));
    EXPECT_NE (base, ShadowCache::keyFor (b, juce::Colour (0xe6000000), 5, { 0, 2 }, "glass"));
    EXPECT_NE (base, ShadowCache::keyFor (b, juce::Colour (0xe6000000), 6, { 1, 2 }, "glass"));
    EXPECT_NE (base, ShadowCache::keyFor (b.withWidth (40.2f), juce::Colour (0xe6000000), 6, { 0, 2 }, "glass"));
    // Moving by whole pixels keeps the key, so one entry serves the shape anywhere it has the same
    // fractional position.
    EXPECT_EQ (base, ShadowCache::keyFor (b.translated (7.0f, 3.0f), juce::Colour (0xe6000000), 6, { 0, 2 }, "glass"));
}

TEST (ShadowCache, PastItsCapacityTheNextNewShadowEmptiesItFirst)
{
    juce::Image target (juce::Image::ARGB, 64, 64, true);
    // Each box is one pixel wider than the last, so each draw makes a new key until the cache
    // holds one entry over capacity.
    for (int i = 0; ShadowCache::size() < ShadowCache::capacity + 1; ++i)
        draw (target, box (1.0f, 1.0f, 10.0f + static_cast<float> (i), 10.0f), "fill");
    EXPECT_EQ (ShadowCache::size(), ShadowCache::capacity + 1);

    draw (target, box (1.0f, 1.0f, 5.0f, 5.0f), "one more");
    // The new shadow emptied the cache before being stored, leaving only itself.
    EXPECT_EQ (ShadowCache::size(), 1u);
}

TEST (ShadowCache, DrawsTheShadowWhereJuceWouldWithinAPixel)
{
    const auto path = box (20.25f, 12.0f);
    juce::Image cached (juce::Image::ARGB, 100, 60, true), direct (juce::Image::ARGB, 100, 60, true);
    draw (cached, path);
    {
        juce::Graphics g (direct);
        juce::DropShadow (juce::Colours::black.withAlpha (0.8f), 4, { 0, 2 }).drawForPath (g, path);
    }
    int worst = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            worst = std::max (worst, std::abs (cached.getPixelAt (x, y).getAlpha() - direct.getPixelAt (x, y).getAlpha()));
    // Cached drawing at x = 20.25 must match the direct drop shadow within 2 alpha levels per
    // pixel.
    EXPECT_LE (worst, 2);
    // The box spans 20.25–60.25 by 12–32 and the shadow is pushed down 2, so (40, 24) sits under
    // its middle. (2, 2) is beyond the blur.
    EXPECT_GT (cached.getPixelAt (40, 24).getAlpha(), 150); // under the middle of the shape
    EXPECT_EQ (cached.getPixelAt (2, 2).getAlpha(), 0);
}
