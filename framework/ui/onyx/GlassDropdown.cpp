/*
 * Handles the dropdown's input. A click or Return opens the menu that buildMenu fills, and arrow
 * keys move the index through getIndex, getCount and setIndex. The accessibility handler exposes a
 * combo box whose press opens the same menu and whose text value comes from getText.
 */
#include "GlassDropdown.h"

#include "PressHandler.h"

namespace orvek::onyx
{
GlassDropdown::GlassDropdown()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (true);
    // A click opens the menu without moving keyboard focus here, so a click alone does not bring
    // up the focus outline.
    setMouseClickGrabsKeyboardFocus (false);
}

void GlassDropdown::showMenu()
{
    if (! isEnabled() || ! buildMenu)
        return;
    juce::PopupMenu menu;
    buildMenu (menu);
    // Shown asynchronously, so this returns at once; the menu is placed at this component and is
    // at least as wide as it.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMinimumWidth (getWidth()));
}

std::optional<int> GlassDropdown::steppedIndex (int current, int count, int step)
{
    if (count < 1)
        return std::nullopt;
    // Clamped, so stepping past either end gives none: current 0 with step -1 clamps to 0, which
    // equals current. A count of 0 gives none before any clamping.
    const int target = juce::jlimit (0, count - 1, current + step);
    if (target == current)
        return std::nullopt;
    return target;
}

void GlassDropdown::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void GlassDropdown::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void GlassDropdown::mouseDown (const juce::MouseEvent&)
{
    showMenu();
}

bool GlassDropdown::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    const int code = key.getKeyCode();
    if (code == juce::KeyPress::returnKey)
    {
        showMenu();
        return true;
    }

    int step = 0;
    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::upKey)
        step = -1;
    else if (code == juce::KeyPress::rightKey || code == juce::KeyPress::downKey)
        step = 1;
    // Other keys, and arrow keys when any index function is missing, return false so the key
    // reaches the parent.
    if (step == 0 || ! getIndex || ! getCount || ! setIndex)
        return false;

    if (const auto target = steppedIndex (getIndex(), getCount(), step))
        setIndex (*target);
    // An arrow key is consumed even at either end of the list.
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> GlassDropdown::createAccessibilityHandler()
{
    return std::make_unique<PressHandler> (*this, juce::AccessibilityRole::comboBox, [this] { showMenu(); }, nullptr,
                                           juce::AccessibilityHandler::Interfaces { std::make_unique<TextValue> ([this]
                                           {
                                               return getText ? getText() : juce::String();
                                           }) });
}
} // namespace orvek::onyx
