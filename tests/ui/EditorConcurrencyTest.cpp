// The product editor at work on the message thread (its timers and display
// frames driven here) while the audio thread processes and a host thread
// saves, restores and automates. The sanitizer job runs it under
// ThreadSanitizer; bounded by counts and a deadline, so it always ends quickly.
#include "ProductEditorFixture.h"
#include "support/MouseEvents.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace product_editor_test;
namespace ids = vesk::ids;

TEST (EditorConcurrency, TheEditorWorksWhileAudioRunsAndTheHostSavesRestoresAndAutomates)
{
    // The forced skin is global, so it is saved here and put back at the end.
    const auto skinBefore = orvek::forcedSkin();
    EditorProcessor p;
    OpenEditor editor (p);
    double tapNow = 0.0;
    // Tap times come from tapNow, which the frame loop moves on by 500 ms before each tap, so the
    // taps are 500 ms apart.
    editor->tapClock = [&tapNow] { return tapNow; };
    // The first paint renders the cached pictures before the threads start.
    editor->renderScale = 2.0f;
    (void) editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

    // One 1.5 s deadline bounds both the host thread and the frame loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (1500);
    const auto timeLeft = [deadline] { return std::chrono::steady_clock::now() < deadline; };
    std::atomic<bool> stop { false };
    std::atomic<int> hostRounds { 0 };
    // The audio is created after the editor and reset before the final checks, so it is not still
    // processing while the results are read.
    auto audio = std::make_unique<PlayingAudio> (p);

    std::thread host ([&] {
        auto& mode = p.param (ids::mode);
        auto& freeze = p.param (ids::freeze);
        auto& sync = p.param (ids::sync);
        auto& link = p.param (ids::link);
        auto& feedback = p.param (ids::feedback);
        // Ends at 5000 rounds, at the stop flag, or at the deadline, whichever comes first.
        for (int i = 0; i < 5000 && ! stop.load() && timeLeft(); ++i)
        {
            // Cycles the three-choice mode through the normalised values 0, 0.5 and 1.
            mode.setValueNotifyingHost ((float) (i % 3) / 2.0f);
            freeze.setValueNotifyingHost (i % 4 == 0 ? 1.0f : 0.0f);
            sync.setValueNotifyingHost (i % 6 < 3 ? 1.0f : 0.0f);
            link.setValueNotifyingHost (i % 5 == 0 ? 1.0f : 0.0f);
            feedback.setValueNotifyingHost ((float) (i % 10) / 10.0f);
            // Every 8th round saves the state, and every 16th round restores the state it has just
            // saved.
            if (i % 8 == 0)
            {
                juce::MemoryBlock state;
                p.getStateInformation (state);
                if (i % 16 == 0)
                    p.setStateInformation (state.getData(), (int) state.getSize());
            }
            ++hostRounds;
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    auto& plates = editor->plates;
    int frames = 0;
    double seconds = 0.0;
    // Each pass stands for one 1/60 s display frame. Messages, meters, the knob animation and the
    // tap chip advance in every pass.
    for (; frames < 100000 && timeLeft(); ++frames)
    {
        seconds += 1.0 / 60.0;
        orvek::test::pumpPending();
        editor->screen.refresh();
        editor->strip.advanceMeters (seconds);
        plates.knobs[0].advanceFrame (seconds);
        editor->tapChip.advanceFrame (1.0 / 60.0);
        // The timers run every 6th frame, which is 10 times per simulated second.
        if (frames % 6 == 0)
        {
            plates.timerCallback();
            editor->timerCallback();
        }
        if (frames % 10 == 0)
        {
            tapNow += 500.0;
            editor->handleTap();
        }
        // Every 25th frame clicks the freeze key while the host thread is also writing freeze.
        if (frames % 25 == 0)
            orvek::test::clickAt (plates.freezeKey, { 15, 15 });
        if (frames % 50 == 0)
            p.setOnyxFinish (frames % 100 == 0 ? 0 : 1);
        if (frames % 40 == 0)
            (void) editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    }

    // The host thread is stopped and joined before its round count is read.
    stop.store (true);
    host.join();
    // The block count is read while the audio still exists, then the audio is torn down.
    const int blocks = audio->blocks();
    audio.reset();
    // With every other thread stopped, the pending messages and one timer pass let the plates
    // catch up with the final parameter values.
    orvek::test::pumpPending();
    plates.timerCallback();

    EXPECT_GT (blocks, 0);
    EXPECT_GT (hostRounds.load(), 0);
    EXPECT_GT (frames, 0);
    // The plates end showing what the parameters hold.
    EXPECT_EQ (plates.syncShown, p.plain (ids::sync) >= 0.5f);
    EXPECT_EQ (plates.isFrozen(), p.plain (ids::freeze) > 0.5f);
    for (auto* param : p.getParameters())
        EXPECT_TRUE (std::isfinite (param->getValue()));

    // The processor is told the editor is going before the editor is destroyed.
    editor.processor.editorBeingDeleted (editor.editor.get());
    editor.editor.reset();
    orvek::forcedSkin() = skinBefore;
}
