// Cost of reading outside XML: a saved state of the product as a host hands
// it back (unwrapped and parsed), and the same state restored whole.
#include "framework/processor/SafeXml.h"
#include "product/engine/VeskProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
juce::MemoryBlock productState()
{
    vesk::VeskProcessor processor;
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void BM_ReadState (benchmark::State& state)
{
    const auto block = productState();
    for (auto _ : state)
        benchmark::DoNotOptimize (orvek::parseBinaryXmlSafely (block.getData(), (int) block.getSize()));
    state.SetBytesProcessed (state.iterations() * (int64_t) block.getSize());
}
BENCHMARK (BM_ReadState);

void BM_RestoreState (benchmark::State& state)
{
    vesk::VeskProcessor processor;
    const auto block = productState();
    for (auto _ : state)
        processor.setStateInformation (block.getData(), (int) block.getSize());
}
BENCHMARK (BM_RestoreState);
} // namespace
