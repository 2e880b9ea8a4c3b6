// What a painter pays for its text: a font from the getters (a juce::Font per
// call, the face parsed once) and a pixel-snapped label at scale 2.

#include "framework/ui/ApplySkin.h"
#include "framework/ui/Fonts.h"
#include "framework/ui/TextDrawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

namespace
{
void useOnyx()
{
    static juce::ScopedJuceInitialiser_GUI juce;
    orvek::Accent accent;
    orvek::applySkin (2, accent);
}

void BM_UiFont (benchmark::State& state)
{
    useOnyx();
    for (auto _ : state)
        benchmark::DoNotOptimize (orvek::uiFont (11.0f, 500));
}
BENCHMARK (BM_UiFont);

void BM_DrawTextSnappedLabel (benchmark::State& state)
{
    useOnyx();
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    g.setColour (juce::Colours::white);
    g.setFont (orvek::valueFont (12.0f));
    const auto text = juce::String::fromUTF8 ("\xe2\x88\x92" "12.5 dB");
    for (auto _ : state)
        orvek::drawTextSnapped (g, text, { 4, 2, 60, 16 }, juce::Justification::centred, true);
}
BENCHMARK (BM_DrawTextSnappedLabel);
} // namespace
