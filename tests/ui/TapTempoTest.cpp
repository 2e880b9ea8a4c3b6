// Tap tempo through the editor's Tap chip, on a clock the test drives.
#include "ProductEditorFixture.h"
#include "support/MouseEvents.h"

using namespace product_editor_test;
namespace ids = vesk::ids;

namespace
{
class TapTempoTest : public ProductEditorTest
{
protected:
    TapTempoTest()
    {
        // The editor reads this clock instead of real time, so every tap interval is exact.
        editor->tapClock = [this] { return nowMs; };
    }

    void tapAt (double ms)
    {
        nowMs = ms;
        // Goes through a click on the chip, so the chip's mouse path is tested along with the tap
        // logic.
        orvek::test::clickAt (editor->tapChip, { 10, 10 });
    }

    double nowMs = 0.0;
};
} // namespace

TEST_F (TapTempoTest, OneTapOnlyFlashesTheChipUntilTheNextTick)
{
    const float timeBefore = processor.plain (ids::timeL);
    processor.setPlain (ids::sync, 1.0f);
    tapAt (1000.0);
    EXPECT_TRUE (editor->tapChip.lit);
    EXPECT_TRUE (editor->tap.flashPending);
    EXPECT_EQ (gestures.begins, 0);
    EXPECT_FLOAT_EQ (processor.plain (ids::timeL), timeBefore);
    EXPECT_FLOAT_EQ (processor.plain (ids::sync), 1.0f);

    // The next timer tick clears both the lit chip and the pending flash.
    editor->timerCallback();
    EXPECT_FALSE (editor->tapChip.lit);
    EXPECT_FALSE (editor->tap.flashPending);
    // A tick with nothing pending leaves the chip alone.
    editor->tapChip.setLit (true);
    // With no flash pending, the tick leaves a lit chip alone.
    editor->timerCallback();
    EXPECT_TRUE (editor->tapChip.lit);
}

TEST_F (TapTempoTest, TwoTapsHalfASecondApartTurnSyncOffAndSetTimeL)
{
    processor.setPlain (ids::sync, 1.0f);
    tapAt (10000.0);
    tapAt (10500.0);
    // An interval of 500 ms sets Time L to 500 and switches sync off.
    EXPECT_FLOAT_EQ (processor.plain (ids::sync), 0.0f);
    EXPECT_NEAR (processor.plain (ids::timeL), 500.0f, 0.01f);
    const int sync = indexOf (ids::sync), timeL = indexOf (ids::timeL);
    // Each of sync and Time L gets exactly one gesture, and all of them are closed.
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);
    EXPECT_EQ (gestures.openCount(), 0);
    EXPECT_EQ (gestures.open.count (sync), 1u);
    EXPECT_EQ (gestures.open.count (timeL), 1u);

    // Each write is an undo step of its own.
    processor.undoManager.undo();
    EXPECT_FLOAT_EQ (processor.plain (ids::sync), 0.0f);
    // The first undo reverts Time L while sync stays 0, so sync is written first. The second undo
    // brings sync back to 1.
    processor.undoManager.undo();
    EXPECT_FLOAT_EQ (processor.plain (ids::sync), 1.0f);
}

TEST_F (TapTempoTest, WithSyncAlreadyOffSyncStillGetsItsGesture)
{
    processor.setPlain (ids::sync, 0.0f);
    tapAt (0.0);
    tapAt (500.0);
    EXPECT_NEAR (processor.plain (ids::timeL), 500.0f, 0.01f);
    EXPECT_FLOAT_EQ (processor.plain (ids::sync), 0.0f);
    // The sync write and its gesture happen even when sync is already off.
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.open.count (indexOf (ids::sync)), 1u);
}

TEST_F (TapTempoTest, TheTapTable)
{
    struct Case
    {
        const char* name;
        std::vector<double> taps;
        float expectedTimeL; // < 0: Time L keeps its value and no gesture is sent
        size_t tapsKept;
    };
    // Time L becomes the average gap between kept taps, (last − first) / (kept − 1). Three taps 0,
    // 300, 900 give 900 / 2 = 450. Intervals above 4000 ms or below 1 ms write nothing, yet the
    // taps are still kept.
    const Case cases[] = {
        { "one tap", { 1000.0 }, -1.0f, 1 },
        { "500 ms apart", { 1000.0, 1500.0 }, 500.0f, 2 },
        // A first interval of 1000 ms, then five of 400: only the last five taps count.
        { "six taps, the last five at 400 ms", { 0.0, 1000.0, 1400.0, 1800.0, 2200.0, 2600.0 }, 400.0f, 5 },
        { "six at 400 ms", { 0.0, 400.0, 800.0, 1200.0, 1600.0, 2000.0 }, 400.0f, 5 },
        { "three taps", { 0.0, 300.0, 900.0 }, 450.0f, 3 },
        // More than 5000 ms since the last tap starts a new series.
        { "a gap of more than 5000 ms", { 0.0, 500.0, 5500.5 }, -1.0f, 1 },
        // Exactly 5000 ms continues it: (5400 - 0) / 2, not 400.
        { "exactly 5000 ms", { 0.0, 5000.0, 5400.0 }, 2700.0f, 3 },
        { "4500 ms apart", { 0.0, 4500.0 }, -1.0f, 2 },
        { "4000 ms apart, the top of the range", { 0.0, 4000.0 }, 4000.0f, 2 },
        { "less than a millisecond", { 0.0, 0.5 }, -1.0f, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets its own processor and editor, so neither the tap series nor parameter
        // values carry over.
        EditorProcessor fresh;
        OpenEditor e (fresh);
        testing_support::ProcessorGestureCounter counter (fresh);
        double now = 0.0;
        e->tapClock = [&now] { return now; };
        float lastSet = -1.0f;
        for (size_t i = 0; i < c.taps.size(); ++i)
        {
            // The series' earlier taps set what they set; the last one is checked.
            if (i + 1 == c.taps.size())
            {
                // Only the final tap's gestures are counted, and Time L as it stood before that
                // tap is the baseline when nothing is written.
                counter.begins = 0;
                lastSet = fresh.plain (ids::timeL);
            }
            now = c.taps[i];
            e->handleTap();
            EXPECT_TRUE (e->tap.flashPending);
        }
        EXPECT_EQ (e->tap.tapTimesMs.size(), c.tapsKept);
        if (c.expectedTimeL < 0.0f)
        {
            EXPECT_EQ (counter.begins, 0);
            EXPECT_FLOAT_EQ (fresh.plain (ids::timeL), lastSet);
        }
        else
        {
            // Two gestures: one for sync and one for Time L.
            EXPECT_EQ (counter.begins, 2);
            EXPECT_NEAR (fresh.plain (ids::timeL), c.expectedTimeL, 0.01f);
            EXPECT_FLOAT_EQ (fresh.plain (ids::sync), 0.0f);
        }
    }
}

TEST_F (TapTempoTest, TheSeriesStartsEmptyInEveryEditor)
{
    tapAt (0.0);
    // The processor is told the editor is going away before the editor is destroyed, then a new
    // one is opened on the same processor.
    processor.editorBeingDeleted (editor.editor.get());
    editor.editor.reset();
    OpenEditor again (processor);
    // The series lives in the editor, not the processor, so a reopened editor starts with no taps.
    EXPECT_TRUE (again->tap.tapTimesMs.empty());
    EXPECT_FALSE (again->tap.flashPending);
}

TEST (TapTempoRule, KeepsAtMostFiveTapsOldestFirst)
{
    vesk::TapTempo tap;
    for (int i = 0; i < 8; ++i)
        tap.tap (100.0 * i);
    // Eight taps at 100 ms steps keep only the last five, the oldest first.
    EXPECT_EQ (tap.tapTimesMs, (std::vector<double> { 300.0, 400.0, 500.0, 600.0, 700.0 }));
}
