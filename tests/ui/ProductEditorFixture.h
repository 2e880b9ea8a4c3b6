// Shared by the product editor's headless tests: a real processor, its
// editor made through createEditor as a host makes it, and a gesture counter.
#pragma once

#include "framework/ui/ForcedSkin.h"
#include "framework/ui/HelpText.h"
#include "product/editor/VeskEditor.h"
#include "product/engine/ParameterIds.h"
#include "support/MessagePump.h"
#include "support/ParameterAccess.h"
#include "support/ProcessorGestureCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace product_editor_test
{
using EditorProcessor = testing_support::ParameterAccess<vesk::VeskProcessor>;

// Opens the product editor on a processor and closes it again as a host does.
class OpenEditor
{
public:
    explicit OpenEditor (vesk::VeskProcessor& p) : processor (p)
    {
        processor.setUiScale (1.0f);
        editor.reset (dynamic_cast<vesk::VeskEditor*> (processor.createEditorIfNeeded()));
    }
    ~OpenEditor()
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
    }

    vesk::VeskEditor* operator->() const { return editor.get(); }
    vesk::VeskEditor& operator*() const { return *editor; }

    vesk::VeskProcessor& processor;
    std::unique_ptr<vesk::VeskEditor> editor;
};

// An audio thread processing blocks of a sine, as a host's does, from
// construction to destruction.
class PlayingAudio
{
public:
    explicit PlayingAudio (juce::AudioProcessor& p) : processor (p)
    {
        processor.setPlayConfigDetails (2, 2, 48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
        thread = std::thread ([this] { run(); });
    }
    ~PlayingAudio()
    {
        stop.store (true);
        thread.join();
        processor.releaseResources();
    }
    int blocks() const { return processed.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (c, i, 0.5f * std::sin (0.01f * (float) (i + 256 * processed.load())));
            {
                const juce::ScopedLock sl (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }
            ++processed;
            std::this_thread::yield();
        }
    }

    juce::AudioProcessor& processor;
    std::atomic<bool> stop { false };
    std::atomic<int> processed { 0 };
    std::thread thread;
};

class ProductEditorTest : public ::testing::Test
{
protected:
    ~ProductEditorTest() override { orvek::forcedSkin() = skinBefore; }

    vesk::VeskPlates& plates() { return editor->plates; }
    int indexOf (const juce::String& id) { return processor.param (id).getParameterIndex(); }

    const std::optional<orvek::Skin> skinBefore = orvek::forcedSkin();
    EditorProcessor processor;
    testing_support::ProcessorGestureCounter gestures { processor };
    OpenEditor editor { processor };
};
} // namespace product_editor_test
