/*
 * IconButton draws an icon whose background and colour follow its hovered, pressed, active and
 * clickable flags. Mouse release inside the bounds and the Return key both call onClick only when
 * canClick holds: onClick is set, the button is clickable, and it is enabled. The accessibility
 * press checks only onClick and clickable. The mouse handlers set hovered and pressed and repaint.
 * enablementChanged clears both, so a disabled button does not stay highlighted.
 */
#include "IconButton.h"

#include "HelpText.h"
#include "Icons.h"
#include "KeyCap.h"
#include "PressHandler.h"
#include "Theme.h"

namespace orvek
{
namespace
{
constexpr float cornerRadius = 5.0f;
constexpr float iconStroke = 1.7f;
} // namespace

IconButton::IconButton (juce::Path iconPath, juce::String help) : icon (std::move (iconPath))
{
    setHelp (*this, help);
    setTitle (titleFromHelp (help));
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (true);
    // The button can be reached with Tab, but clicking it does not take keyboard focus.
    setMouseClickGrabsKeyboardFocus (false);
}

juce::String IconButton::titleFromHelp (const juce::String& help)
{
    // For example, "Save: stores the preset" gives "Save". Help text without a colon is returned
    // whole.
    return help.upToFirstOccurrenceOf (":", false, false);
}

void IconButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = isEnabled();
    repaint();
}

void IconButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void IconButton::mouseDown (const juce::MouseEvent&)
{
    pressed = isEnabled();
    repaint();
}

void IconButton::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;
    repaint();
    // A press counts only if it is released inside the button. Dragging out cancels it.
    if (getLocalBounds().contains (e.getPosition()) && canClick())
        onClick();
}

void IconButton::enablementChanged()
{
    hovered = pressed = false;
    repaint();
}

bool IconButton::keyPressed (const juce::KeyPress& key)
{
    // Once past the Return check, the key is reported handled even when the button cannot click.
    if (key.getKeyCode() != juce::KeyPress::returnKey)
        return false;
    if (canClick())
        onClick();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> IconButton::createAccessibilityHandler()
{
    return pressHandler (*this, juce::AccessibilityRole::button, [this] {
        if (onClick && clickable)
            onClick();
    });
}

void IconButton::paint (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    const auto skin = theme.skin;
    const juce::Rectangle<float> r (1.0f, 1.0f, std::max (0.0f, (float) getWidth() - 2.0f), std::max (0.0f, (float) getHeight() - 2.0f));
    juce::Colour iconColour;

    // The onDark look applies only on the instrument skin. It uses a white overlay and a white
    // icon whatever the active and clickable flags are.
    if (onDark && skin == Skin::instrument)
    {
        if (hovered)
        {
            g.setColour (juce::Colours::white.withAlpha (pressed ? 0.22f : 0.12f));
            g.fillRoundedRectangle (r, cornerRadius);
        }
        iconColour = juce::Colours::white.withAlpha (hovered ? 1.0f : 0.8f);
    }
    else
    {
        const bool dark = skin != Skin::instrument;
        // A background is drawn when the button is active, or when it is hovered and clickable.
        // Active takes precedence over the pressed shading.
        if ((hovered && clickable) || active)
        {
            if (active)
                g.setColour (dark ? theme.accent[0].withAlpha (0.16f) : theme.activeColour().withAlpha (0.18f));
            else if (dark)
                g.setColour (theme.colour (5).withAlpha (pressed ? 1.0f : 0.7f));
            else
                g.setColour (juce::Colours::black.withAlpha (pressed ? 0.12f : 0.06f));
            g.fillRoundedRectangle (r, cornerRadius);
        }
        if (hasKeyboardFocus (false))
            drawFocusRing (g, { r.getX() + 3.0f, r.getY() + 3.0f, std::max (0.0f, r.getWidth() - 6.0f), std::max (0.0f, r.getHeight() - 6.0f) },
                           cornerRadius);
        // Not clickable overrides active, which overrides hover, in choosing the icon colour.
        if (! clickable)
            iconColour = theme.colour (14);
        else if (active)
            iconColour = dark ? theme.accent[0] : theme.activeColour();
        else
            iconColour = theme.colour (hovered ? 11 : 12);
    }

    // The icon is inset by 20 % of the height on each side. For a 28 px button, r is 26, the inset
    // is 5.2 and the icon box is 15.6.
    const float inset = 0.2f * r.getHeight();
    drawIcon (g, icon, { r.getX() + inset, r.getY() + inset, std::max (0.0f, r.getWidth() - 2.0f * inset), std::max (0.0f, r.getHeight() - 2.0f * inset) },
              iconColour, iconStroke);
}
} // namespace orvek
