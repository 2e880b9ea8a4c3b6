#pragma once

#include "framework/processor/OrvekProcessor.h"

namespace vesk
{
class VeskProcessor : public orvek::OrvekProcessor
{
public:
    VeskProcessor();
    ~VeskProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;

protected:
    void prepareDsp (double sampleRate, int maximumBlockSize) override;
    void processDsp (juce::AudioBuffer<float>& mainBus, juce::AudioBuffer<float>* sidechain) override;
    void resetDsp() override;
};
} // namespace vesk
