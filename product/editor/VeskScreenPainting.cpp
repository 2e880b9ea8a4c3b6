#include "VeskScreen.h"

namespace vesk
{
void VeskScreen::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void VeskScreen::renderContent (float) {}
void VeskScreen::paintReadout (juce::Graphics&) {}
juce::String VeskScreen::contentKeyFor (float) const { return {}; }
} // namespace vesk
