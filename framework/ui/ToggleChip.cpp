/*
 * Draws and drives an on/off chip. Clicks, Return and an accessibility press all go through
 * toggle. With a bound parameter, toggle writes it as one complete gesture and the light follows
 * when valueChanged is called; without one, toggle flips the light itself, and in both cases
 * onToggle runs afterwards. Hover and glow are animated values: input events set their targets,
 * and the vblank callback steps them once per display frame and repaints only when one moved.
 * Paint draws a key for the instrument skin and a pill for every other skin, and fades the whole
 * chip when it is disabled.
 */
#include "ToggleChip.h"

#include "DerivedColours.h"
#include "DisplayCase.h"
#include "Fonts.h"
#include "Icons.h"
#include "KeyCap.h"
#include "PressHandler.h"
#include "TextDrawing.h"
#include "Theme.h"

#include <cmath>

namespace orvek
{
namespace
{
constexpr float pillPadding = 10.0f;
constexpr float keyRadius = 4.0f;
constexpr float keyTravel = 3.0f;
constexpr float iconStroke = 1.8f;
constexpr float iconGap = 4.0f;

// Only the onyx skin uses the standard font; the instrument skin leaves the switch and gets the
// largest size, 14.56.
juce::Font chipCaptionFont (Skin skin, int weightIndex)
{
    switch (skin)
    {
        case Skin::onyx: return standardFont (12.0f, weightIndex);
        case Skin::studio: return primaryFont (13.44f, weightIndex, false);
        case Skin::instrument: break;
    }
    return primaryFont (14.56f, weightIndex, false);
}

// Clamps width and height at zero, so a component smaller than its insets gives an empty rectangle
// rather than a negative one.
juce::Rectangle<float> nonNegative (float x, float y, float w, float h)
{
    return { x, y, std::max (0.0f, w), std::max (0.0f, h) };
}
} // namespace

ToggleChip::ToggleChip (juce::String caption, juce::RangedAudioParameter* parameter, juce::UndoManager*)
    : text (std::move (caption)),
      frameCallback (this, [this] {
          const double now = juce::Time::getMillisecondCounterHiRes() / 1000.0;
          const double step = frameStep (lastFrameTime, now);
          // Stored after the step is measured, so the next frame measures from this one.
          lastFrameTime = now;
          if (advanceFrame (step))
              repaint();
      })
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    setTitle (text);
    if (parameter != nullptr)
    {
        attachment = std::make_unique<juce::ParameterAttachment> (*parameter, [this] (float v) { valueChanged (v); }, nullptr);
        // The initial update runs valueChanged with the parameter's current value, which sets
        // glow.target; copying that into glow.current then shows a chip that starts lit at full
        // glow, without fading in.
        attachment->sendInitialUpdate();
        glow.current = glow.target;
    }
}

ToggleChip::~ToggleChip() = default;

void ToggleChip::valueChanged (float plainValue)
{
    // For example, a bool parameter at 1.0 lights the chip and one at 0.0 turns it off.
    lit = plainValue >= 0.5f;
    glow.target = lit ? 1.0f : 0.0f;
    repaint();
}

void ToggleChip::toggle()
{
    // Taken from the light before the write. With a bound parameter the light changes only when
    // the parameter reports back, so onToggle is given the intended state either way.
    const bool next = ! lit;
    if (attachment != nullptr)
        attachment->setValueAsCompleteGesture (next ? 1.0f : 0.0f);
    else
    {
        lit = next;
        glow.target = next ? 1.0f : 0.0f;
        repaint();
    }
    if (onToggle)
        onToggle (next);
}

void ToggleChip::setLit (bool on)
{
    lit = on;
    glow.target = on ? 1.0f : 0.0f;
    repaint();
}

bool ToggleChip::advanceFrame (double seconds)
{
    const bool hoverMoved = hover.advance (seconds);
    const bool glowMoved = glow.advance (seconds);
    return hoverMoved || glowMoved;
}

int ToggleChip::getIdealWidth() const
{
    const auto skin = Theme::current().skin;
    // In the instrument skin the margin is 40, or 52 with an icon; in other skins it is 26, or 40.
    // For example, a 37.2 px caption without an icon in the studio skin is 38 + 26 = 64.
    const int margin = skin == Skin::instrument ? (hasIcon ? 52 : 40) : (hasIcon ? 40 : 26);
    return (int) std::ceil (chipCaptionFont (skin, weight::semiBold).getStringWidthFloat (toDisplayCase (text))) + margin;
}

// A disabled chip never starts a hover.
void ToggleChip::mouseEnter (const juce::MouseEvent&) { hover.target = isEnabled() ? 1.0f : 0.0f; }
void ToggleChip::mouseExit (const juce::MouseEvent&) { hover.target = 0.0f; }

void ToggleChip::enablementChanged()
{
    // Drops the hover, so a chip disabled under the mouse does not keep its highlight.
    hover.target = 0.0f;
    repaint();
}

void ToggleChip::mouseUp (const juce::MouseEvent& e)
{
    // A release outside the bounds does nothing, so dragging off the chip before letting go
    // cancels the click.
    if (! isEnabled() || ! getLocalBounds().contains (e.getPosition()))
        return;
    // Alt-click goes to onAltClick only when one is set; otherwise it toggles like a plain click.
    if (e.mods.isAltDown() && onAltClick)
        onAltClick();
    else
        toggle();
}

bool ToggleChip::keyPressed (const juce::KeyPress& key)
{
    // Any other key returns false, so it passes on to the parent components.
    if (isEnabled() && key.getKeyCode() == juce::KeyPress::returnKey)
    {
        toggle();
        return true;
    }
    return false;
}

std::unique_ptr<juce::AccessibilityHandler> ToggleChip::createAccessibilityHandler()
{
    return pressHandler (*this, juce::AccessibilityRole::toggleButton, [this] { toggle(); },
                         [this] {
                             // Always reported as checkable, and as checked while lit.
                             auto state = juce::AccessibleState().withCheckable();
                             return lit ? state.withChecked() : state;
                         });
}

void ToggleChip::paint (juce::Graphics& g)
{
    const bool disabled = ! isEnabled();
    // Everything drawn until the matching endTransparencyLayer is composited at 40%.
    if (disabled)
        g.beginTransparencyLayer (0.4f);

    const auto& theme = Theme::current();
    // The half-pixel inset keeps one-pixel strokes inside the component's bounds.
    const auto b = nonNegative (0.5f, 0.5f, (float) getWidth() - 1.0f, (float) getHeight() - 1.0f);
    // A warning chip lights in colour 15 instead of the theme's active colour.
    const auto litColour = warning ? theme.colour (15) : theme.activeColour();
    const auto base = theme.colour (5).interpolatedWith (theme.colour (6), hover.current);
    if (theme.skin == Skin::instrument)
        paintKey (g, b, base, litColour);
    else
        paintPill (g, b, base, litColour);

    if (disabled)
        g.endTransparencyLayer();
}

void ToggleChip::paintPill (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour base, juce::Colour litColour)
{
    const auto& theme = Theme::current();
    const float h = hover.current, gl = glow.current;
    // A radius of half the height gives the pill fully round ends.
    const float radius = b.getHeight() / 2.0f;
    g.setColour (base);
    g.fillRoundedRectangle (b, radius);

    juce::Colour outline = theme.colour (7);
    // Below a thousandth of glow, the tint is skipped and the outline keeps colour 7. Above it,
    // the fill tint reaches 16% and the outline 55% of the lit colour.
    if (gl > 0.001f)
    {
        g.setColour (litColour.withMultipliedAlpha (0.16f * gl));
        g.fillRoundedRectangle (b, radius);
        outline = litColour.withMultipliedAlpha (0.55f * gl);
    }
    g.setColour (outline);
    g.drawRoundedRectangle (b, radius, 1.0f);
    // False means only this chip's own focus counts, not focus on a child.
    if (hasKeyboardFocus (false))
        drawFocusRing (g, b, radius);

    auto area = nonNegative (b.getX() + pillPadding, b.getY(), b.getWidth() - 2.0f * pillPadding, b.getHeight());
    // Moves from colour 12 halfway toward colour 11 at full hover, then toward the brightened lit
    // colour in proportion to the glow.
    const auto contentColour = theme.colour (12).interpolatedWith (theme.colour (11), 0.5f * h)
                                   .interpolatedWith (litColour.brighter (0.2f), gl);
    if (hasIcon)
    {
        // 62% of the area height, capped by its width. For example, an area of 80 × 23 gives a
        // 14.26 px square.
        const float side = std::min (area.getWidth(), 0.62f * area.getHeight());
        const auto square = juce::Rectangle<float> (area.getX(), area.getCentreY() - side / 2.0f, side, side);
        area.removeFromLeft (side);
        drawIcon (g, icon, square, contentColour, iconStroke);
        area.removeFromLeft (std::min (area.getWidth(), iconGap));
    }
    // The caption switches to semibold once the glow passes half.
    g.setFont (chipCaptionFont (theme.skin, gl > 0.5f ? weight::semiBold : weight::medium));
    g.setColour (contentColour);
    drawTextSnapped (g, toDisplayCase (text), area,
                     hasIcon ? juce::Justification::centredLeft : juce::Justification::centred, true);
}

void ToggleChip::paintKey (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour base, juce::Colour litColour)
{
    const auto& theme = Theme::current();
    const float h = hover.current, gl = glow.current;
    // The key sits 1 px in at the top and sides and leaves 4 px spare at the bottom, room for the
    // face to travel down.
    const auto key = nonNegative (b.getX() + 1.0f, b.getY() + 1.0f, b.getWidth() - 2.0f, b.getHeight() - 5.0f);
    const auto keyColour = base.interpolatedWith (litColour, gl);
    drawKeyCap (g, key, keyRadius, keyColour, 0.7f * gl);
    // At full glow the face drops 3 × 0.7 = 2.1 px, so it looks pressed.
    const auto face = key.translated (0.0f, keyTravel * 0.7f * gl);

    // The hover fades as the glow rises, so a fully lit key shows none.
    const float hoverAmount = (1.0f - gl) * h;
    if (hoverAmount > 0.001f)
        drawChipHover (g, face, keyRadius, hoverAmount);
    // The LED is centred 8.5 px in from the face's top-right corner and lights once the glow
    // passes half.
    drawChipLed (g, { face.getRight() - 8.5f, face.getY() + 8.5f }, gl > 0.5f, ledColour (keyColour));
    if (hasKeyboardFocus (false))
        drawFocusRing (g, face, keyRadius);

    // 11 px in from each side, with a further 8 px kept on the right for the LED, each step
    // clamped at zero. For example, a 100 px face leaves 100 − 22 − 8 = 70 px.
    auto area = nonNegative (face.getX() + 11.0f, face.getY(), std::max (std::max (face.getWidth() - 22.0f, 0.0f) - 8.0f, 0.0f),
                             face.getHeight());
    if (hasIcon)
    {
        const float side = std::min (area.getWidth(), 0.55f * area.getHeight());
        const auto square = juce::Rectangle<float> (area.getX(), area.getCentreY() - side / 2.0f, side, side);
        area.removeFromLeft (side);
        drawIcon (g, icon, square, theme.colour (11), iconStroke);
        area.removeFromLeft (std::min (area.getWidth(), iconGap));
    }
    g.setFont (chipCaptionFont (Skin::instrument, gl > 0.5f ? weight::semiBold : weight::medium));
    g.setColour (theme.colour (11));
    // The fitted text call takes an integer rectangle, so each edge is rounded on its own.
    const auto rounded = juce::Rectangle<int>::leftTopRightBottom ((int) std::round (area.getX()), (int) std::round (area.getY()),
                                                                  (int) std::round (area.getRight()), (int) std::round (area.getBottom()));
    drawFittedTextSnapped (g, toDisplayCase (text), rounded,
                           hasIcon ? juce::Justification::centredLeft : juce::Justification::centred, 1, 0.85f);
}

void ToggleChip::drawChipHover (juce::Graphics& g, juce::Rectangle<float> face, float radius, float amount)
{
    g.setColour (juce::Colours::black.withAlpha (0.16f * amount));
    // Inset by half a pixel, so the one-pixel outline stays inside the face.
    g.drawRoundedRectangle (nonNegative (face.getX() + 0.5f, face.getY() + 0.5f, face.getWidth() - 1.0f, face.getHeight() - 1.0f),
                            radius, 1.0f);
}

void ToggleChip::drawChipLed (juce::Graphics& g, juce::Point<float> centre, bool isLit, juce::Colour colour)
{
    // Makes a square of side d centred on the LED point.
    const auto disc = [centre] (float d) { return juce::Rectangle<float> (d, d).withCentre (centre); };
    // A lit LED is a 9 px halo at 35% with a solid 5 px core.
    if (isLit)
    {
        g.setColour (colour.withAlpha (0.35f));
        g.fillEllipse (disc (9.0f));
        g.setColour (colour);
        g.fillEllipse (disc (5.0f));
        return;
    }
    // An unlit LED is a 5 px disc of colour 14, slightly darkened, with a faint dark rim.
    g.setColour (Theme::current().colour (14).darker (0.1f));
    const auto off = disc (5.0f);
    g.fillEllipse (off);
    g.setColour (juce::Colours::black.withAlpha (0.18f));
    g.drawEllipse ({ off.getX() + 0.25f, off.getY() + 0.25f, 4.5f, 4.5f }, 0.75f);
}
} // namespace orvek
