#include "Knob.h"

namespace orvek
{
void Knob::paint (juce::Graphics&) {}
void Knob::paintInstrumentFace (juce::Graphics&, float) {}
void Knob::paintStudioFace (juce::Graphics&, float) {}
void Knob::paintLabelAndValue (juce::Graphics&, float, float) {}
} // namespace orvek
