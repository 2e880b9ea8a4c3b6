/*
 * Paints the dropdown as a glass panel holding a chevron at the right, an optional icon at the
 * left and the text between them, split into a number and a unit. The icon is left out when the
 * text would no longer fit beside it. The focus outline is drawn last, on top.
 */
#include "GlassDropdown.h"

#include "FocusOutline.h"
#include "GlassPanel.h"
#include "GlassText.h"
#include "OnyxColours.h"
#include "framework/ui/Icons.h"

#include <cmath>

namespace orvek::onyx
{
namespace
{
constexpr float sidePadding = 7.2f;
constexpr float chevronSize = 8.8f;
constexpr float iconSlotWidth = 19.2f, iconBoxWidth = 17.6f, iconBoxHeight = 12.8f, iconGap = 3.2f;
constexpr float iconRoomBeyondText = 26.4f;
constexpr float textHeight = 14.0f;

juce::Path chevron()
{
    return makePolyline ({ 6.0f, 9.0f }, { 12.0f, 15.0f }, { 18.0f, 9.0f });
}
} // namespace

GlassDropdown::SplitText GlassDropdown::splitText (const juce::String& text)
{
    const int space = text.indexOfChar (' ');
    // Only a run of digits and dots before the first space counts as a number: "12.5 ms" gives
    // "12.5" and "MS", and "Low cut" stays whole as "LOW CUT". A space at index 0 also keeps the
    // text whole.
    if (space >= 1 && text.substring (0, space).containsOnly ("0123456789."))
        return { text.substring (0, space).toUpperCase(), text.substring (space + 1).toUpperCase() };
    return { text.toUpperCase(), {} };
}

void GlassDropdown::paint (juce::Graphics& g)
{
    // Opacity is 0.4 when disabled, 1 while hovered and 0.95 otherwise; it scales the chevron, the
    // icon and the text.
    const float a = ! isEnabled() ? 0.4f : (hovered ? 1.0f : 0.95f);
    const auto panel = getLocalBounds().toFloat().reduced (1.0f);
    drawGlassPanel (g, panel, getFinish ? getFinish() : Finish::purple);

    auto content = panel.withTrimmedLeft (sidePadding).withTrimmedRight (sidePadding);
    // A panel narrower than twice the padding yields empty content, not content of negative width.
    if (content.getWidth() < 0.0f)
        content = content.withWidth (0.0f);

    // The chevron's slot shrinks with narrow content, but its 8.8-unit box stays centred on the
    // slot's middle.
    const float slot = juce::jmin (content.getWidth(), chevronSize);
    const auto chevronArea = juce::Rectangle<float> (chevronSize, chevronSize)
                                 .withCentre ({ content.getRight() - slot / 2.0f, content.getCentreY() });
    content.removeFromRight (slot);
    drawIcon (g, chevron(), chevronArea, chalk.withAlpha (0.8f * a), 1.6f);

    const auto [mainText, suffix] = splitText (getText ? getText() : juce::String());

    if (getIcon)
    {
        const float suffixAllowance = suffix.isEmpty() ? 0.0f : std::ceil (glassSuffixFont (textHeight).getStringWidthFloat (suffix)) + 3.0f;
        // The icon is shown only when the content holds the unshrunk main text, its suffix
        // allowance and 26.4 more units. Example: main text 40 wide and suffix 12 wide give an
        // allowance of 15, so 81.4 units are needed; otherwise the text keeps the whole width.
        if (content.getWidth() >= std::ceil (glassMainFont (textHeight).getStringWidthFloat (mainText)) + suffixAllowance + iconRoomBeyondText)
        {
            const float iconSlot = juce::jmin (content.getWidth(), iconSlotWidth);
            const auto box = juce::Rectangle<float> (iconBoxWidth, iconBoxHeight)
                                 .withCentre ({ content.getX() + iconSlot / 2.0f, content.getCentreY() });
            const auto icon = getIcon();
            if (! icon.isEmpty())
            {
                g.setColour (pearl.withAlpha (a));
                g.strokePath (icon, juce::PathStrokeType (1.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                              icon.getTransformToScaleToFit (box, true));
            }
            content.removeFromLeft (iconSlot);
            // The gap is clamped to the remaining width so content never goes negative.
            content.removeFromLeft (juce::jmin (content.getWidth(), iconGap));
        }
    }

    // drawGlassText fits the text to whatever width remains after the chevron and icon.
    drawGlassText (g, content, mainText, textHeight, suffix, a, true, pearl);
    drawFocusOutline (*this, g, 3.5f);
}
} // namespace orvek::onyx
