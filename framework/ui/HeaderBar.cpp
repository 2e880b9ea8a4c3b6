#include "HeaderBar.h"

#include "Theme.h"
#include "onyx/OnyxColours.h"

namespace orvek
{
HeaderBar::HeaderBar (OrvekProcessor& p, juce::String name) : processor (p), productName (std::move (name)) {}

void HeaderBar::paint (juce::Graphics& g)
{
    if (Theme::current().skin != Skin::onyx)
        return;
    g.fillAll (onyx::ink);
    g.setColour (Theme::current().colour (7));
    g.fillRect (0, getHeight() - 1, getWidth(), 1);
}
} // namespace orvek
