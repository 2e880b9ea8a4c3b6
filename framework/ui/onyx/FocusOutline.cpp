/*
 * Draws a 1.5-unit pearl rounded outline, inset half a unit, only while the component itself holds
 * keyboard focus.
 */
#include "FocusOutline.h"

#include "OnyxColours.h"

namespace orvek::onyx
{
void drawFocusOutline (const juce::Component& component, juce::Graphics& g, float cornerSize)
{
    if (! component.hasKeyboardFocus (false))
        return;
    const auto b = component.getLocalBounds().toFloat();
    g.setColour (pearl);
    // jmax keeps the outline's size non-negative for components under one unit wide or tall.
    g.drawRoundedRectangle (b.getX() + 0.5f, b.getY() + 0.5f, juce::jmax (0.0f, b.getWidth() - 1.0f),
                            juce::jmax (0.0f, b.getHeight() - 1.0f), cornerSize, 1.5f);
}
} // namespace orvek::onyx
