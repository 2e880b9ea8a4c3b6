/*
 * Stress test for one StateTestProcessor driven from three threads at once. An audio thread calls
 * processBlock under the callback lock. A host thread saves state and restores every second save.
 * The main thread plays the editor, with gestures, A/B switches, copies, undos and UI-scale
 * changes. The host and editor loops stop on their count limit or the shared 300 ms deadline,
 * while the audio loop stops only on the flag. Afterwards every side must have made progress,
 * every saved state must have parsed, and one last round trip through a fresh processor must be
 * byte-identical.
 */
#include "framework/processor/Snapshot.h"
#include "support/StateTestProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using testing_support::StateTestProcessor;

// The host saves and restores on a thread of its own while the editor works on
// the message thread and the audio thread runs. Bounded by counts and by a
// deadline, so it always ends quickly.
TEST (StateConcurrency, SavesAndRestoresWhileTheEditorAndTheAudioThreadWork)
{
    StateTestProcessor p;
    // Prepared as 2 in and 2 out at 256 samples, matching the buffer the audio thread builds, so
    // processBlock runs on a prepared processor.
    p.setPlayConfigDetails (2, 2, 48000.0, 256);
    p.prepareToPlay (48000.0, 256);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (300);
    const auto timeLeft = [deadline] { return std::chrono::steady_clock::now() < deadline; };
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, saves { 0 }, badStates { 0 };

    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 256);
                           juce::MidiBuffer midi;
                           while (! stop.load())
                           {
                               // The buffer is refilled before each block because processBlock
                               // works on it in place; the sine ramp keeps the input from being
                               // silent.
                               for (int c = 0; c < 2; ++c)
                                   for (int i = 0; i < 256; ++i)
                                       buffer.setSample (c, i, std::sin (0.01f * static_cast<float> (i)));
                               {
                                   // Holding the callback lock around processBlock, as JUCE's
                                   // wrappers do, makes any code that takes the same lock wait for
                                   // a block to finish.
                                   const juce::ScopedLock sl (p.getCallbackLock());
                                   p.processBlock (buffer, midi);
                               }
                               ++blocks;
                               std::this_thread::yield();
                           }
                       });

    std::thread host ([&]
                      {
                          for (int i = 0; i < 3000 && ! stop.load() && timeLeft(); ++i)
                          {
                              juce::MemoryBlock state;
                              p.getStateInformation (state);
                              auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
                              // A state is counted as bad if it is not JUCE binary XML or its tree
                              // lacks the AB_COMPARE child.
                              if (xml == nullptr || xml->getChildByName ("AB_COMPARE") == nullptr)
                                  ++badStates;
                              // Only odd iterations restore, so pure saves alternate with
                              // save-then-restore of the state just taken.
                              if (i % 2 == 1)
                                  p.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
                              ++saves;
                          }
                      });

    auto& mix = p.param ("mix");
    auto& cutoff = p.param ("cutoff");
    int editorSteps = 0;
    for (; editorSteps < 20000 && timeLeft(); ++editorSteps)
    {
        // t runs 0.00 to 0.99 every 100 steps and the two parameters move in opposite directions;
        // step 250 gives mix 0.5 and cutoff 0.5.
        const float t = static_cast<float> (editorSteps % 100) / 100.0f;
        mix.beginChangeGesture();
        cutoff.beginChangeGesture();
        mix.setValueNotifyingHost (t);
        cutoff.setValueNotifyingHost (1.0f - t);
        cutoff.endChangeGesture();
        mix.endChangeGesture();
        // The moduli 7, 11, 13 and 5 interleave the actions at different rates; select alternates
        // between slot 0 and slot 1 by the step's parity.
        if (editorSteps % 7 == 0)
            p.abCompare.select (editorSteps % 2);
        if (editorSteps % 11 == 0)
            p.abCompare.copyToOther();
        if (editorSteps % 13 == 0 && p.undoManager.canUndo())
            p.undoManager.undo();
        if (editorSteps % 5 == 0)
            p.setUiScale (1.0f + t);
    }

    // Set after the editor loop, the flag is what ends the audio loop, and it also ends the host
    // loop if that is still running.
    stop.store (true);
    host.join();
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_GT (saves.load(), 0);
    EXPECT_GT (editorSteps, 0);
    EXPECT_EQ (badStates.load(), 0);
    for (auto* param : p.getParameters())
    {
        // Normalised values must stay finite and within 0 to 1 after all the interleaving.
        EXPECT_TRUE (std::isfinite (param->getValue()));
        EXPECT_GE (param->getValue(), 0.0f);
        EXPECT_LE (param->getValue(), 1.0f);
    }

    // The store and the tree are still whole: one more round trip is exact.
    juce::MemoryBlock state;
    p.getStateInformation (state);
    StateTestProcessor fresh;
    fresh.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    juce::MemoryBlock again;
    fresh.getStateInformation (again);
    // A fresh processor writing back exactly the same bytes shows the final state held nothing
    // partial or stale.
    EXPECT_EQ (again, state);
}
