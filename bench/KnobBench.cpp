// A knob repaints on every frame of a drag: its face at 200 % has to stay far
// below a display frame (16.7 ms), with the dozen knobs of the editor.
#include "framework/ui/onyx/OnyxKnob.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_OnyxKnobFace (benchmark::State& state)
{
    // The plates' 64 px face, drawn at the device scale given.
    const auto scale = static_cast<float> (state.range (0));
    juce::Image image (juce::Image::ARGB, (int) (80 * scale), (int) (80 * scale), true);
    float value = 0.0f;
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        orvek::onyx::drawKnob (g, { 40.0f, 39.0f }, 64.0f * 0.5f / 1.45f, value, true, 0.0f);
        value = value > 1.0f ? 0.0f : value + 0.01f;
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_OnyxKnobFace)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
} // namespace
