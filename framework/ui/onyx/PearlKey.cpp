/*
 * A push key that acts on mouse down, on Return without Shift, Ctrl or Alt, and on an
 * accessibility press. Each of these goes through press, which calls onClick and repaints;
 * hovering is tracked for painting.
 */
#include "PearlKey.h"

#include "PressHandler.h"

namespace orvek::onyx
{
PearlKey::PearlKey (const juce::Path& iconPath, const juce::String& title) : icon (iconPath)
{
    setTitle (title);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (true);
    // The key can take keyboard focus, but a click does not take it.
    setMouseClickGrabsKeyboardFocus (false);
}

void PearlKey::press()
{
    if (onClick)
        onClick();
    repaint();
}

void PearlKey::mouseDown (const juce::MouseEvent&)
{
    press();
}

void PearlKey::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void PearlKey::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

bool PearlKey::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Returning false passes other keys on.
    if (key.getKeyCode() != juce::KeyPress::returnKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;
    press();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> PearlKey::createAccessibilityHandler()
{
    // The role is chosen from isOn when the handler is built, while the state lambda reads isOn
    // again at each query.
    const bool toggle = static_cast<bool> (isOn);
    return std::make_unique<PressHandler> (
        *this, toggle ? juce::AccessibilityRole::toggleButton : juce::AccessibilityRole::button, [this] { press(); },
        [this]
        {
            if (! isOn)
                return juce::AccessibleState();
            auto state = juce::AccessibleState().withCheckable();
            return isOn() ? state.withChecked() : state;
        });
}
} // namespace orvek::onyx
