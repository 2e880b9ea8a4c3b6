// Plate pictures are rendered when the editor opens or its scale changes, on
// the message thread: the product's three plates at 200 % should take well
// under a tenth of a second.
#include "framework/ui/onyx/PlateRendering.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace orvek::onyx;

juce::Image renderProductPlate (juce::Point<int> size, float scale, int seed)
{
    return renderPlate (size, scale, Finish::purple, seed, { 0.3f * static_cast<float> (size.x), 6.4f },
                        size.x >= 120 ? 18.0f : 12.0f);
}

void BM_OnePlate (benchmark::State& state)
{
    // Plates of one size share their shadows; every iteration renders a size
    // the one before did not have, so each counts in full.
    const auto scale = static_cast<float> (state.range (0));
    int width = 696;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (renderProductPlate ({ width, 150 }, scale, 17));
        width = width == 696 ? 695 : 696;
    }
}
BENCHMARK (BM_OnePlate)->Arg (2)->Arg (4)->Unit (benchmark::kMillisecond);

// What opening the editor at 200 % renders: the two control plates (one size,
// so they share their shadows) and the output strip.
void BM_ProductPlatesAtScale2 (benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (renderProductPlate ({ 696, 150 }, 2.0f, 17));
        benchmark::DoNotOptimize (renderProductPlate ({ 696, 150 }, 2.0f, 29));
        benchmark::DoNotOptimize (renderProductPlate ({ 76, 516 }, 2.0f, 37));
    }
}
BENCHMARK (BM_ProductPlatesAtScale2)->Unit (benchmark::kMillisecond);
} // namespace
