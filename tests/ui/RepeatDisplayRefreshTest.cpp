/*
 * Checks that refresh only asks for a repaint when something it shows changes, and then only of
 * the screen area. RefreshFixture installs a RepaintCounter as the screen's cached image, so every
 * invalidation is recorded; frame stands for one display tick, and the tests count requests after
 * parameter changes, tempo changes and drags.
 */
#include "RepeatDisplayFixture.h"

#include <gtest/gtest.h>

using namespace repeat_display_test;

namespace
{
struct RefreshFixture : ScreenFixture
{
    RefreshFixture()
    {
        screen->setCachedComponentImage (repaints); // owned by the component from here
        // Counting starts after setup, so only requests made by later frames and gestures are
        // seen.
        repaints->clear();
    }
    RepaintCounter* repaints = new RepaintCounter();
};
} // namespace

TEST (RepeatDisplayRefresh, NothingChangedRepaintsNothing)
{
    RefreshFixture f;
    // A hundred ticks with unchanged values must all be recognised as unchanged.
    for (int i = 0; i < 100; ++i)
        f.frame();
    EXPECT_EQ (f.repaints->count(), 0);
}

// A feedback change keeps the span; a Time L change gives a new one.
TEST (RepeatDisplayRefresh, AChangeRepaintsTheScreenAreaOnce)
{
    const struct
    {
        juce::String id;
        float value, span;
    } cases[] = { { vesk::ids::feedback, 75.0f, 3250.0f }, { vesk::ids::timeL, 800.0f, 5200.0f } };
    for (const auto& c : cases)
    {
        RefreshFixture f;
        f.processor.setPlain (c.id, c.value);
        // Ten ticks but a single repaint: only the first tick after the change may see a
        // difference.
        for (int i = 0; i < 10; ++i)
            f.frame();
        ASSERT_EQ (f.repaints->count(), 1) << c.id;
        EXPECT_EQ (f.repaints->areas[0], standardArea) << c.id;
        EXPECT_NEAR (f.screen->getSpanMs(), c.span, 0.01f) << c.id;
    }
}

TEST (RepeatDisplayRefresh, EveryShownValueIsWatched)
{
    // Each of these values feeds the snapshot, so each must trigger exactly one repaint; the
    // second frame checks that the change is not seen twice.
    const std::pair<juce::String, float> changes[] = {
        { vesk::ids::timeR, 700.0f }, { vesk::ids::diffusion, 50.0f }, { vesk::ids::mode, 1.0f },
        { vesk::ids::noteL, 3.0f },   { vesk::ids::noteR, 4.0f },      { vesk::ids::sync, 1.0f },
        { vesk::ids::link, 1.0f },    { vesk::ids::freeze, 1.0f },
    };
    for (const auto& [id, value] : changes)
    {
        RefreshFixture f;
        f.processor.setPlain (id, value);
        f.frame();
        f.frame();
        EXPECT_EQ (f.repaints->count(), 1) << id;
    }

    RefreshFixture f;
    f.processor.hostBpm = 97.0;
    f.frame();
    EXPECT_EQ (f.repaints->count(), 1);
}

TEST (RepeatDisplayRefresh, AHostTempoChangeMovesSyncedRepeats)
{
    ScreenFixture f;
    f.processor.setPlain (vesk::ids::sync, 1.0f);
    f.frame();
    const auto before = f.screen->buildRepeats();
    ASSERT_FALSE (before.empty());
    EXPECT_FLOAT_EQ (before.front().timeMs, 375.0f); // 1/8D at 120 bpm

    f.processor.hostBpm = 90.0;
    f.frame();
    const auto after = f.screen->buildRepeats();
    ASSERT_FALSE (after.empty());
    EXPECT_FLOAT_EQ (after.front().timeMs, 500.0f);
    // At 90 bpm every note is 120 / 90 = 4/3 longer, so 375 becomes 500 ms.
    EXPECT_FLOAT_EQ (f.screen->getSpanMs(), 6.5f * 2000.0f / 3.0f); // 1/4 on the right: 666.7 ms
    // The span scales with the times, so the picture keeps its shape.
    EXPECT_FLOAT_EQ (after.front().x, before.front().x);
}

TEST (RepeatDisplayRefresh, ADragRepaintsOnlyTheScreenArea)
{
    RefreshFixture f;
    const auto from = f.tipOf (2, 0, true);
    dragFrom (*f.screen, from, from + juce::Point<float> (30.0f, -10.0f));
    f.frame();
    ASSERT_GT (f.repaints->count(), 0);
    // Every request, whether from the drag or from the following frame, must cover exactly the
    // screen area.
    for (const auto& area : f.repaints->areas)
        EXPECT_EQ (area, standardArea);
}
