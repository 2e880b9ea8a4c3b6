// The look-and-feel's buttons, text editors, alert boxes, resize corner and tooltips.
#include "LookAndFeel.h"
#include "LookAndFeelGeometry.h"

#include "KeyCap.h"
#include "TextDrawing.h"
#include "Theme.h"

namespace orvek
{
namespace
{
// A rectangle inset by half a pixel, so that a 1 px outline falls on pixels.
juce::Rectangle<float> outlineBox (float x, float y, float width, float height)
{
    // (0, 0, 100, 30) becomes (0.5, 0.5, 99, 29), so a 1 px stroke centred on the edge lands on
    // whole pixels.
    return { x + 0.5f, y + 0.5f, std::max (0.0f, width - 1.0f), std::max (0.0f, height - 1.0f) };
}
} // namespace

void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    const auto& theme = Theme::current();
    const auto bounds = button.getLocalBounds().toFloat();
    const auto b = outlineBox (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    // The colour passed in by JUCE is ignored. Non-instrument skins fill with theme colour 4 while
    // pressed, 6 on hover and 5 otherwise.
    if (theme.skin != Skin::instrument)
    {
        g.setColour (theme.colour (down ? 4 : highlighted ? 6 : 5));
        g.fillRoundedRectangle (b, 5.0f);
        g.setColour (theme.colour (8));
        g.drawRoundedRectangle (b, 5.0f, 1.0f);
        return;
    }
    // The key is inset 1 px and leaves a further 3 px below it. A 30 px button gives b = 29 and a
    // key 24 px tall.
    const juce::Rectangle<float> key (b.getX() + 1.0f, b.getY() + 1.0f, std::max (0.0f, b.getWidth() - 2.0f),
                                      std::max (0.0f, std::max (0.0f, b.getHeight() - 2.0f) - 3.0f));
    // Hover picks the fill colour. Pressing passes 0.7 as the last argument instead of 0.
    drawKeyCap (g, key, 4.0f, theme.colour (highlighted ? 6 : 5), down ? 0.7f : 0.0f);
    // With false, only the button's own focus counts, not a child's.
    if (button.hasKeyboardFocus (false))
        drawFocusRing (g, key, 4.0f);
}

void LookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    g.setColour (Theme::current().colour (0));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 5.0f);
}

void LookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // With true, focus held by any of the editor's children also lights the outline.
    g.setColour (textEditorOutlineColour (editor.hasKeyboardFocus (true)));
    g.drawRoundedRectangle (outlineBox (0.0f, 0.0f, (float) width, (float) height), 5.0f, 1.0f);
}

juce::Colour LookAndFeel::textEditorOutlineColour (bool focused)
{
    const auto& theme = Theme::current();
    // Static, so other components can draw an outline that matches the editor's.
    return focused ? theme.activeColour() : theme.colour (8);
}

void LookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                juce::TextLayout& textLayout)
{
    drawAlertPanel (g, alert.getLocalBounds().toFloat());
    // The text is drawn after the panel so that it lies on top.
    textLayout.draw (g, textArea.toFloat());
}

void LookAndFeel::drawAlertPanel (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const auto& theme = Theme::current();
    g.setColour (theme.colour (4));
    g.fillRoundedRectangle (bounds, 8.0f);
    g.setColour (theme.colour (8));
    g.drawRoundedRectangle (outlineBox (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight()), 8.0f, 1.0f);
}

void LookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    const auto& theme = Theme::current();
    // The instrument skin draws no grip here. Content::paintInstrument draws its own dots at the
    // panel's corner.
    if (theme.skin == Skin::instrument)
        return;
    g.setColour (theme.colour (12).withAlpha (isMouseOver || isMouseDragging ? 0.9f : 0.45f));
    // Three dots in an L: one centred 6 px in from the bottom-right corner, the others 5 px to its
    // left and 5 px above it.
    for (auto [dx, dy] : { std::pair (0, 0), std::pair (-5, 0), std::pair (0, -5) })
        g.fillEllipse (juce::Rectangle<float> (2.4f, 2.4f).withCentre ({ (float) (w - 6 + dx), (float) (h - 6 + dy) }));
}

juce::Rectangle<int> LookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                    juce::Rectangle<int> parentArea)
{
    return tooltipBoundsFor (tooltipFont(), tipText, screenPos, parentArea);
}

void LookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // Unlike the other drawing here, the tooltip reads JUCE colour ids, so it changes colour only
    // after applyTheme has run.
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 5.0f);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (outlineBox (0.0f, 0.0f, (float) width, (float) height), 5.0f, 1.0f);
    g.setColour (findColour (juce::TooltipWindow::textColourId));
    g.setFont (tooltipFont());
    // The 12 px side insets match the 24 px of padding in tooltipBoundsFor, and the 4 px top and
    // bottom sit within its 14 px of extra height.
    drawFittedTextSnapped (g, text, { 12, 4, std::max (0, width - 24), std::max (0, height - 8) },
                           juce::Justification::centredLeft, 1, 0.0f);
}
} // namespace orvek
