// The look-and-feel's popup menus.
#include "LookAndFeel.h"
#include "LookAndFeelGeometry.h"

#include "Fonts.h"
#include "TextDrawing.h"
#include "Theme.h"

namespace orvek
{
void LookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto& theme = Theme::current();
    // The 1 px border is drawn inside the bounds, over the fill's outer pixels.
    g.setColour (theme.colour (4));
    g.fillRect (0, 0, width, height);
    g.setColour (theme.colour (8));
    g.drawRect (0, 0, width, height, 1);
}

void LookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                     bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                     const juce::String& shortcutKeyText, const juce::Drawable*, const juce::Colour*)
{
    const auto& theme = Theme::current();
    if (isSeparator)
    {
        g.setColour (theme.colour (7));
        // A 1 px line at the vertical middle, inset 8 px at each side.
        g.fillRect (area.getX() + 8, area.getY() + area.getHeight() / 2, std::max (0, area.getWidth() - 16), 1);
        return;
    }

    const auto layout = popupItemLayout (area);
    // Disabled items get no highlight, even under the pointer.
    if (isHighlighted && isActive)
    {
        g.setColour (theme.highlightFill());
        g.fillRoundedRectangle (layout.box.toFloat(), theme.skin == Skin::instrument ? 4.0f : 5.0f);
    }

    // A 6 px dot centred in the tick column. It is skipped when the item is too narrow to have a
    // column.
    if (isTicked && ! layout.tickColumn.isEmpty())
    {
        const auto dot = juce::Rectangle<float> (6.0f, 6.0f).withCentre (
            { (float) layout.tickColumn.getX() + (float) layout.tickColumn.getWidth() / 2.0f,
              (float) layout.box.getY() + (float) layout.box.getHeight() / 2.0f });
        // Instrument uses a solid active colour. The other skins run the accent gradient
        // diagonally across the dot.
        if (theme.skin == Skin::instrument)
            g.setColour (theme.activeColour());
        else
            g.setGradientFill (theme.accentGradient (dot.getTopLeft(), dot.getBottomRight(), 1.0f));
        g.fillEllipse (dot);
    }

    // Colour 11 is for enabled items and 13 for disabled ones.
    g.setColour (theme.colour (isActive ? 11 : 13));
    // Ticked items use SemiBold. getIdealPopupMenuItemSize measures every label in SemiBold, so a
    // ticked label still fits.
    g.setFont (isTicked ? menuSemiBoldFont() : getPopupMenuFont());
    drawFittedTextSnapped (g, text, layout.textColumn, juce::Justification::centredLeft, 1, 0.0f);

    // The arrow and the shortcut share the right end of the text column, so a submenu item shows
    // no shortcut.
    if (hasSubMenu)
    {
        g.setColour (theme.colour (12));
        g.strokePath (submenuArrow (layout),
                      juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    else if (shortcutKeyText.isNotEmpty())
    {
        g.setColour (theme.colour (13));
        drawTextSnapped (g, shortcutKeyText, layout.textColumn.toFloat(), juce::Justification::centredRight, true);
    }
}

void LookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    const auto onyx = Theme::current().skin == Skin::onyx;
    // 12.88 is 11.5 scaled by the same 1.12 that lookFont applies to the primary face.
    g.setFont (onyx ? standardFont (11.5f, weight::semiBold) : primaryFont (12.88f, weight::semiBold)); // 12.5 under onyx
    g.setColour (Theme::current().colour (13));
    // The header is inset 14 px at each side and sits bottom-left, 3 px above the area's bottom
    // edge.
    drawFittedTextSnapped (g, sectionName,
                           { area.getX() + 14, area.getY(), std::max (0, area.getWidth() - 28), std::max (0, area.getHeight() - 3) },
                           juce::Justification::bottomLeft, 1, 0.0f);
}

void LookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = 9;
        return;
    }
    // The 56 px cover the item layout's fixed 40 px (8 of box inset, 20 of padding, 12 of tick
    // column) plus 16 spare.
    idealWidth = (int) std::ceil (menuSemiBoldFont().getStringWidthFloat (text)) + 56;
    idealHeight = 30;
}
} // namespace orvek
