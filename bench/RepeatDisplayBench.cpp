// The repeat display's cost per display frame: a refresh that finds nothing
// changed (every frame of an idle editor), and a full content render at
// scale 2 (a frame in which a shown value changed).
#include "product/editor/VeskScreen.h"

#include <benchmark/benchmark.h>

namespace
{
struct DisplayBench
{
    DisplayBench()
    {
        auto set = [this] (const juce::String& id, float v)
        {
            auto* p = processor.apvts.getParameter (id);
            p->setValueNotifyingHost (p->convertTo0to1 (v));
        };
        set (vesk::ids::sync, 0.0f);
        set (vesk::ids::timeL, 375.0f);
        set (vesk::ids::timeR, 500.0f);
        set (vesk::ids::feedback, 40.0f);
        set (vesk::ids::diffusion, 30.0f);
        screen.setBounds (0, 0, 732, 536);
        screen.setScreenArea ({ 22, 10, 696, 188 });
        screen.refresh();
    }

    juce::ScopedJuceInitialiser_GUI gui;
    vesk::VeskProcessor processor;
    vesk::VeskScreen screen { processor };
};

void BM_RepeatDisplayRefreshUnchanged (benchmark::State& state)
{
    DisplayBench b;
    for (auto _ : state)
        b.screen.refresh();
}
BENCHMARK (BM_RepeatDisplayRefreshUnchanged);

void BM_RepeatDisplayContentRenderScale2 (benchmark::State& state)
{
    DisplayBench b;
    // The background picture the content starts from.
    juce::Image target (juce::Image::RGB, 1464, 1072, false);
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        b.screen.paint (g);
    }
    for (auto _ : state)
        b.screen.renderContent (2.0f);
}
BENCHMARK (BM_RepeatDisplayContentRenderScale2)->Unit (benchmark::kMicrosecond);
} // namespace
