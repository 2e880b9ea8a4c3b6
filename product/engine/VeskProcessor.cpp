#include "VeskProcessor.h"

namespace vesk
{
VeskProcessor::VeskProcessor()
    : orvek::OrvekProcessor ({}, "Vesk", {}, orvek::ProcessorOptions { true, true })
{
}

VeskProcessor::~VeskProcessor() = default;

juce::AudioProcessorEditor* VeskProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void VeskProcessor::prepareDsp (double, int) {}

void VeskProcessor::processDsp (juce::AudioBuffer<float>&, juce::AudioBuffer<float>*) {}

void VeskProcessor::resetDsp() {}
} // namespace vesk

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new vesk::VeskProcessor();
}
