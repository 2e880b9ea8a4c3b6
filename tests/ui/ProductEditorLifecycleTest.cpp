// The full product editor opened, painted, used and closed fifty times while
// the audio thread runs; the sanitizer job runs this too.
#include "ProductEditorFixture.h"
#include "support/MouseEvents.h"

#include <atomic>
#include <thread>

using namespace product_editor_test;

TEST (ProductEditorLifecycle, OpensPaintsAndClosesFiftyTimesWhileAudioRuns)
{
    const auto skinBefore = orvek::forcedSkin();
    EditorProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (c, i, 0.2f * std::sin (0.05f * (float) i));
            processor.processBlock (buffer, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    for (int i = 0; i < 50; ++i)
    {
        OpenEditor editor (processor);
        ASSERT_NE (editor.editor, nullptr) << i;
        if (i % 10 == 0)
            (void) editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        editor->plates.timerCallback();
        if (i % 3 == 0)
            orvek::test::clickAt (editor->plates.freezeKey, { 15, 15 });
        if (i % 4 == 0)
            editor->handleTap();
        orvek::test::pumpFor (5.0);
    }
    orvek::test::pumpFor (100.0);

    stop.store (true);
    audio.join();
    processor.releaseResources();
    orvek::forcedSkin() = skinBefore;
    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (orvek::openEditorCount, 0);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}
