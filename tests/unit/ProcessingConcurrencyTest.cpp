// The product's processor used from the threads a host uses at the same time:
// its audio thread processing blocks (with host automation arriving there),
// a host thread saving and restoring the state, and the message thread (the
// test's own) making gestures, undo and redo, preset loads, A/B switches and
// Delta and Match changes. Run under ThreadSanitizer by tools/reliability.sh.
#include "product/engine/VeskProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Keeps only parameters that cast to RangedAudioParameter, in host order; any others are dropped,
// so the list can be shorter than the host's.
std::vector<juce::RangedAudioParameter*> rangedParameters (juce::AudioProcessor& p)
{
    std::vector<juce::RangedAudioParameter*> list;
    for (auto* param : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
            list.push_back (ranged);
    return list;
}

// Returns false on the first NaN or infinity in any channel, and true for a buffer with no
// channels or no samples.
bool allSamplesFinite (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (c, i)))
                return false;
    return true;
}
} // namespace

TEST (ProcessingConcurrency, AudioHostAndMessageThreadsAtOnce)
{
    vesk::VeskProcessor p;
    const auto params = rangedParameters (p);
    // Both worker loops pick a parameter with nextInt (params.size()), so an empty list would
    // leave no index to draw.
    ASSERT_FALSE (params.empty());
    // Prepared for 128-sample blocks, the largest length the audio thread ever passes.
    p.prepareToPlay (48000.0, 128);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, nonFinite { 0 }, stateCycles { 0 };

    // Runs until stop is set, which happens only after the host thread has joined, so blocks keep
    // flowing through every host and message-thread step.
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (4, 128);
                           juce::MidiBuffer midi;
                           juce::Random random (7);
                           while (! stop.load())
                           {
                               // Host automation reaches the processor on the audio thread.
                               params[(size_t) random.nextInt ((int) params.size())]->setValueNotifyingHost (random.nextFloat());
                               // Block length varies from 1 to 128 samples, never above the size
                               // prepared above.
                               const int n = 1 + random.nextInt (128);
                               // The view borrows the first two channels of the four-channel
                               // buffer with n samples, so each block can change length without
                               // allocating.
                               juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, n);
                               for (int c = 0; c < 2; ++c)
                                   for (int i = 0; i < n; ++i)
                                       view.setSample (c, i, random.nextFloat() - 0.5f);
                               p.processBlock (view, midi);
                               if (! allSamplesFinite (view))
                                   nonFinite.fetch_add (1);
                               blocks.fetch_add (1);
                           }
                       });

    // Sixty save/restore cycles. Every fifth one (i = 0, 5, 10, ...) keeps its snapshot in older,
    // and when i % 7 == 3 that older snapshot is restored right after the fresh one. For example,
    // i = 3 restores the state saved at i = 0, and i = 10 restores the one from i = 5, because
    // older is replaced only after the check.
    std::thread host ([&]
                      {
                          juce::MemoryBlock older;
                          for (int i = 0; i < 60; ++i)
                          {
                              juce::MemoryBlock state;
                              p.getStateInformation (state);
                              p.setStateInformation (state.getData(), (int) state.getSize());
                              if (i % 7 == 3 && ! older.isEmpty())
                                  p.setStateInformation (older.getData(), (int) older.getSize());
                              if (i % 5 == 0)
                                  older = state;
                              juce::ignoreUnused (p.getTailLengthSeconds());
                              stateCycles.fetch_add (1);
                              std::this_thread::yield();
                          }
                      });

    juce::Random random (11);
    const int presets = (int) p.presetManager.entries.size();
    // 300 gestures, each followed by one action chosen by i % 10, so each action runs 30 times;
    // remainder 0 resets the processor.
    for (int i = 0; i < 300; ++i)
    {
        auto* param = params[(size_t) random.nextInt ((int) params.size())];
        param->beginChangeGesture();
        param->setValueNotifyingHost (random.nextFloat());
        param->setValueNotifyingHost (random.nextFloat());
        param->endChangeGesture();

        switch (i % 10)
        {
            case 1: p.undoManager.undo(); break;
            case 2: p.undoManager.redo(); break;
            // Selects slot 1 for i = 3 and slot 0 for i = 13, alternating every ten iterations.
            case 3: p.abCompare.select (i % 20 < 10 ? 1 : 0); break;
            case 4: p.abCompare.copyToOther(); break;
            case 5: if (presets > 0) p.presetManager.load (random.nextInt (presets)); break;
            case 6: p.deltaOn = ! p.deltaOn.load(); break;
            case 7: p.matchOn = ! p.matchOn.load(); break;
            case 8: juce::ignoreUnused (p.toggleMatchedBypass()); break;
            // loadInit runs for i = 9, 39, 69, ... and loadDefault for every other i ending in 9.
            case 9: if (i % 30 == 9) p.presetManager.loadInit(); else p.presetManager.loadDefault(); break;
            default: p.reset(); break;
        }
    }

    host.join();
    stop = true;
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (stateCycles.load(), 60);
    EXPECT_EQ (nonFinite.load(), 0);

    // What the threads left behind is a consistent state.
    for (auto* param : params)
        EXPECT_TRUE (std::isfinite (param->getValue()) && param->getValue() >= 0.0f && param->getValue() <= 1.0f)
            << param->paramID;
    // A get, set, get round trip must give byte-identical state, so restoring what was saved
    // changes nothing that is saved.
    juce::MemoryBlock first, second;
    p.getStateInformation (first);
    p.setStateInformation (first.getData(), (int) first.getSize());
    p.getStateInformation (second);
    EXPECT_EQ (first, second);
}
