/*
 * setHelp stores one text twice, as a component property and as an accessibility description.
 * findHelp walks up the parents until it finds that property.
 */
#include "HelpText.h"

namespace orvek
{
void setHelp (juce::Component& component, const juce::String& help)
{
    component.getProperties().set (helpProperty, help);
    component.setDescription (help);
}

juce::String findHelp (const juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (c->getProperties().contains (helpProperty))
            return c->getProperties()[helpProperty].toString();
    return {};
}
} // namespace orvek
