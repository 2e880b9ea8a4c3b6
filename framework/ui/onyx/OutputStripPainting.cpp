#include "OutputStrip.h"

namespace orvek::onyx
{
void OutputStrip::paintMeter (juce::Graphics&, Finish) {}
void OutputStrip::paint (juce::Graphics&) {}
} // namespace orvek::onyx
