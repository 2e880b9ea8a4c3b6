#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvek::onyx
{
// The keyboard-focus outline of an onyx control, drawn only while the
// component itself (not a child) has the focus.
void drawFocusOutline (const juce::Component& component, juce::Graphics& g, float cornerSize);
} // namespace orvek::onyx
