/*
 * Paints a square key face. paint() insets the component bounds by 2.5 px on every side, reads the
 * lit state from the optional isOn callback and the hover from the hovered flag, hands them to
 * drawPearlKey, and then draws the focus outline over the result. drawPearlKey draws in layers: a
 * cached drop shadow, a dark frame 1.5 px outside the body, a diagonal gradient face, bevel lines
 * and the icon. A lit key is drawn pressed: its face moves down and right and shrinks by 1 px, its
 * shadow lightens and its highlight dims.
 */
#include "PearlKey.h"

#include "FocusOutline.h"
#include "ShadowCache.h"
#include "framework/ui/Icons.h"

namespace orvek::onyx
{
void PearlKey::paint (juce::Graphics& g)
{
    // isOn is tested before it is called, so a key with no callback paints as unlit.
    const bool lit = isOn && isOn();
    const auto b = getLocalBounds().toFloat();
    // The jmax calls keep the body from going negative on components narrower or shorter than 5
    // px; a 40 x 30 component gives a body at (2.5, 2.5), 35 x 25.
    const juce::Rectangle<float> body (b.getX() + 2.5f, b.getY() + 2.5f, juce::jmax (0.0f, b.getWidth() - 5.0f),
                                       juce::jmax (0.0f, b.getHeight() - 5.0f));
    // Hover is either 0 or 1 here, and drawPearlKey brightens the gradient's midpoint by up to 8%
    // of it.
    drawPearlKey (g, body, icon, lit, hovered ? 1.0f : 0.0f);
    drawFocusOutline (*this, g, 2.0f);
}

void drawPearlKey (juce::Graphics& g, juce::Rectangle<float> r, const juce::Path& icon, bool lit, float hover)
{
    juce::Path shadow;
    // The shadow shape is the body moved 1.5 right and 3 down.
    shadow.addRectangle (r.getX() + 1.5f, r.getY() + 3.0f, r.getWidth(), r.getHeight());
    ShadowCache::get (g, shadow, juce::Colours::black.withAlpha (lit ? 0.4f : 0.8f), 3, {}, "key");

    g.setColour (juce::Colour (0xff0b0b0d));
    g.fillRect (r.expanded (1.5f));

    // The lit face moves 0.5 right and 1.3 down and loses 1 px of size, so its right edge stays
    // 0.5 inside r.
    const auto face = lit ? juce::Rectangle<float> (r.getX() + 0.5f, r.getY() + 1.3f, juce::jmax (0.0f, r.getWidth() - 1.0f),
                                                    juce::jmax (0.0f, r.getHeight() - 1.0f))
                          : r;
    juce::ColourGradient fill (lit ? juce::Colour (0xffd0d0d6) : juce::Colours::white, face.getX(), face.getY(),
                               lit ? juce::Colour (0xff8a8a92) : juce::Colour (0xffa6a6ae), face.getRight(), face.getBottom(), false);
    fill.addColour (0.5, (lit ? juce::Colour (0xffc4c4ca) : juce::Colour (0xffe8e8ec)).brighter (hover * 0.08f));
    g.setGradientFill (fill);
    g.fillRect (face);

    // Light lines run along the left and top edges and dark lines along the right and bottom,
    // which gives a raised bevel.
    const float x = face.getX(), y = face.getY(), right = face.getRight(), bottom = face.getBottom();
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.4f : 0.9f));
    g.drawLine (x + 0.5f, bottom, x + 0.5f, y + 0.5f, 1.0f);
    g.drawLine (x + 0.5f, y + 0.5f, right, y + 0.5f, 1.0f);
    g.setColour (juce::Colour (60, 60, 70).withAlpha (0.6f));
    g.drawLine (right - 0.5f, y, right - 0.5f, bottom - 0.5f, 1.0f);
    g.drawLine (right - 0.5f, bottom - 0.5f, x, bottom - 0.5f, 1.0f);

    // The icon is inset by 17% of the face width on every side; a 35-wide face leaves 5.95 px
    // around it.
    drawIcon (g, icon, face.reduced (0.17f * face.getWidth()), juce::Colour (0xff141416), 2.0f);
}
} // namespace orvek::onyx
