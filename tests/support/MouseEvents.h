// Mouse events built by hand, for headless tests of components' mouse
// handlers (no window, so nothing real can be clicked).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvek::test
{
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, position, now, 1, false);
}

// A press and release at the same point, as a click delivers them.
inline void clickAt (juce::Component& component, juce::Point<float> position,
                     juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
{
    component.mouseDown (mouseEventAt (component, position, mods));
    component.mouseUp (mouseEventAt (component, position, mods));
}
} // namespace orvek::test
