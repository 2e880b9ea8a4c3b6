// The product editor as a user meets it: opening it to its first full paint
// (at 100 % and 200 %), and one display frame of an idle editor while audio
// runs. On the message thread, as in a host; the plates' pictures render
// ahead on threads of their own.
#include "product/editor/VeskEditor.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace
{
// Paints the whole editor as a display of the given scale shows it.
void paintAt (juce::Component& editor, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (820 * scale), juce::roundToInt (620 * scale), false);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    editor.paintEntireComponent (g, true);
}

void BM_EditorOpenToFirstPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const float scale = (float) state.range (0);
    const bool cold = state.range (1) != 0;
    vesk::VeskProcessor processor;
    int finish = 1;
    const auto openAndPaint = [&] {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        paintAt (*editor, scale);
        processor.editorBeingDeleted (editor.get());
    };
    // Fonts, glyphs and the shared shadow layer are loaded once per process.
    openAndPaint();
    for (auto _ : state)
    {
        // Cold: each opening alternates the finish, so the plates render in
        // full, as the first opening of a session does. Otherwise a reopening.
        if (cold)
            processor.setOnyxFinish (finish = 1 - finish);
        openAndPaint();
    }
}
// The plates render on threads of their own while the editor is built: what
// counts is the wall clock's time, with the cores the benchmark is given.
BENCHMARK (BM_EditorOpenToFirstPaint)->ArgNames ({ "scale", "cold" })->ArgsProduct ({ { 1, 2 }, { 1, 0 } })->Unit (benchmark::kMillisecond)->UseRealTime();

// One display frame of an editor nobody touches while audio runs (a playing
// track, or silence): every frame step the display refresh drives, and the
// paint of what they repaint (the strip's changed parts).
void BM_IdleEditorFrameWithAudio (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const float scale = (float) state.range (0);
    const float level = state.range (1) != 0 ? 0.3f : 0.0f;
    vesk::VeskProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    std::atomic<bool> stop { false };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (7);
        while (! stop.load())
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (c, i, level * (random.nextFloat() - 0.5f));
            processor.processBlock (buffer, midi);
            std::this_thread::sleep_for (std::chrono::microseconds (5333));
        }
    });

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto& e = dynamic_cast<vesk::VeskEditor&> (*editor);
    paintAt (e, scale);

    juce::Image frame (juce::Image::ARGB, juce::roundToInt (820 * scale), juce::roundToInt (620 * scale), false);
    double t = 0.0;
    for (auto _ : state)
    {
        t += 1.0 / 60.0;
        e.screen.refresh();
        const auto before = e.strip.shown();
        const bool meterMoved = e.strip.advanceMeters (t);
        for (auto& knob : e.plates.knobs)
            knob.advanceFrame (t);
        e.plates.timeLKnob->advanceFrame (t);
        e.plates.timeRKnob->advanceFrame (t);
        e.outputKnob.advanceFrame (t);
        for (auto* chip : { &e.bypassChip, &e.deltaChip, &e.matchChip, &e.tapChip, &e.extScChip })
            chip->advanceFrame (1.0 / 60.0);
        if (! meterMoved)
            continue;
        // What the moving meters repaint.
        const auto changed = e.strip.changedArea (before, e.strip.shown()) + e.strip.getPosition();
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.reduceClipRegion (changed);
        e.paintEntireComponent (g, true);
    }

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    stop.store (true);
    audio.join();
}
BENCHMARK (BM_IdleEditorFrameWithAudio)->ArgNames ({ "scale", "playing" })->ArgsProduct ({ { 1, 2 }, { 1, 0 } })->Unit (benchmark::kMicrosecond);
} // namespace
