// The editor opened and closed while the audio thread runs, as hosts do;
// the sanitizer job runs this too.
#include "framework/ui/ForcedSkin.h"
#include "framework/ui/Theme.h"
#include "product/editor/VeskEditor.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Calls processBlock on its own thread with 256-sample blocks for as long as the object lives; the
// constructor prepares the processor before starting the thread and the destructor joins the
// thread before releasing resources, so no block runs on an unprepared or released processor.
class AudioThread
{
public:
    explicit AudioThread (juce::AudioProcessor& p) : processor (p)
    {
        processor.setPlayConfigDetails (2, 2, 48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
        thread = std::thread ([this] { run(); });
    }
    ~AudioThread()
    {
        stop = true;
        thread.join();
        processor.releaseResources();
    }
    int blocks() const { return processed.load(); }

private:
    void run()
    {
        // Sized for the larger of the input and output channel counts, so the buffer covers both.
        juce::AudioBuffer<float> buffer (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), 256);
        juce::MidiBuffer midi;
        juce::Random random (3);
        while (! stop)
        {
            // The fixed seed of 3 makes the noise repeat across runs, and 0.1 times a value
            // between -0.5 and 0.5 keeps each sample within plus or minus 0.05.
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (c, i, 0.1f * (random.nextFloat() - 0.5f));
            processor.processBlock (buffer, midi);
            processed.fetch_add (1);
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    juce::AudioProcessor& processor;
    std::atomic<bool> stop { false };
    std::atomic<int> processed { 0 };
    std::thread thread;
};
} // namespace

TEST (EditorLifecycle, OpensAndClosesTwentyTimesWhileAudioRuns)
{
    const auto skinBefore = orvek::forcedSkin();
    vesk::VeskProcessor processor;
    AudioThread audio (processor);
    for (int i = 0; i < 20; ++i)
    {
        // A resize of the last round may have settled and stored another scale.
        processor.setUiScale (1.0f);
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<vesk::VeskEditor*> (editor.get()), nullptr) << i;
        EXPECT_EQ (editor->getWidth(), 820);
        auto& shell = dynamic_cast<vesk::VeskEditor&> (*editor);
        shell.renderScale = 2.0f;
        // Bypass is clicked on even rounds only, so it toggles on and off while audio runs.
        if (i % 2 == 0)
            orvek::test::clickAt (shell.bypassChip, { 40, 10 });
        editor->setSize (1000 + i, 620);
        orvek::test::pumpFor (20.0);
        // Tells the processor before the unique_ptr deletes the editor at the end of the round,
        // the order a host uses.
        processor.editorBeingDeleted (editor.get());
    }
    orvek::test::pumpFor (300.0);
    orvek::forcedSkin() = skinBefore;
    EXPECT_EQ (orvek::openEditorCount, 0);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    // Blocks must still advance within two seconds after all rounds, so the audio thread kept
    // running throughout.
    const int before = audio.blocks();
    EXPECT_TRUE (orvek::test::pumpUntil ([&] { return audio.blocks() > before; }, 2000.0));
}

TEST (EditorLifecycle, CreateEditorForcesTheOnyxSkin)
{
    const auto before = orvek::forcedSkin();
    // Cleared first, so the check shows that createEditor itself forces onyx.
    orvek::forcedSkin().reset();
    vesk::VeskProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_EQ (orvek::forcedSkin(), orvek::Skin::onyx);
    EXPECT_EQ (orvek::Theme::current().skin, orvek::Skin::onyx);
    EXPECT_EQ (dynamic_cast<juce::GenericAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_NE (dynamic_cast<vesk::VeskEditor*> (editor.get()), nullptr);
    editor.reset();
    orvek::forcedSkin() = before;
}
