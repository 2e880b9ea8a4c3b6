// The full product editor opened, painted, used and closed fifty times while
// the audio thread runs; the sanitizer job runs this too.
#include "ProductEditorFixture.h"
#include "support/MouseEvents.h"

using namespace product_editor_test;

TEST (ProductEditorLifecycle, OpensPaintsAndClosesFiftyTimesWhileAudioRuns)
{
    const auto skinBefore = orvek::forcedSkin();
    EditorProcessor processor;
    auto audio = std::make_unique<PlayingAudio> (processor);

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

    EXPECT_GT (audio->blocks(), 0);
    audio.reset();
    orvek::forcedSkin() = skinBefore;
    EXPECT_EQ (orvek::openEditorCount, 0);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}
