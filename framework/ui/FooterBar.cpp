/*
 * The bar registers on the canvas for the mouse events of all its descendants and looks up the
 * help text of the component under the pointer. It repaints only when that text changes. Chips are
 * placed right to left by chipBounds whenever the bar is resized or gains a chip. paint fits the
 * help text, or the hint when none is set, into the space left of the leftmost visible chip.
 */
#include "FooterBar.h"

#include "Fonts.h"
#include "HelpText.h"
#include "TextDrawing.h"
#include "Theme.h"

#include <cmath>

namespace orvek
{
// The canvas must outlive the bar, since the destructor reaches it through this pointer.
FooterBar::FooterBar (juce::Component& canvas) : content (&canvas)
{
    content->addMouseListener (this, true);
}

FooterBar::~FooterBar()
{
    content->removeMouseListener (this);
}

void FooterBar::addChip (juce::Component* chip, int width)
{
    chips.emplace_back (chip, width);
    addAndMakeVisible (chip);
    resized();
}

void FooterBar::mouseEnter (const juce::MouseEvent& e)
{
    const auto text = findHelp (e.eventComponent);
    if (text != helpText)
    {
        helpText = text;
        repaint();
    }
}

void FooterBar::mouseExit (const juce::MouseEvent&)
{
    if (helpText.isNotEmpty())
    {
        helpText.clear();
        repaint();
    }
}

std::vector<juce::Rectangle<int>> FooterBar::chipBounds (juce::Rectangle<int> bar, const std::vector<int>& widths)
{
    const int h = std::max (0, bar.getHeight() - 2);
    const int chipHeight = std::min (h - 8, chipMaxHeight);
    const int y = bar.getY() + 2 + (h - chipHeight) / 2;
    // Example: a bar 400 x 32 with widths {60, 50} gives chips of height 22 at y 6, x 332 and x
    // 274; widths too large shrink to the room left, leaving later chips zero wide.
    int e = std::max (0, bar.getWidth() - 2 * chipInset);

    std::vector<juce::Rectangle<int>> places;
    for (int width : widths)
    {
        const int f = std::min (width, e);
        places.emplace_back (bar.getX() + chipInset + e - f, y, f, chipHeight);
        // The gap is capped by the room left, so the remaining width never goes negative.
        e -= f + std::min (e - f, chipGap);
    }
    return places;
}

juce::Rectangle<int> FooterBar::textArea (juce::Rectangle<int> bar, std::optional<juce::Rectangle<int>> leftmostChip)
{
    const int left = bar.getX() + textLeft;
    const int width = leftmostChip ? std::max (0, leftmostChip->getX() - textGapToChips - left)
                                   : std::max (0, bar.getWidth() - 2 * textLeft);
    return { left, bar.getY() + 2, width, std::max (0, bar.getHeight() - 2) };
}

juce::Rectangle<int> FooterBar::currentTextArea() const
{
    std::optional<juce::Rectangle<int>> leftmost;
    // Chips are stored right to left, so the last visible one found is the leftmost.
    for (const auto& chip : chips)
        if (chip.first->isVisible())
            leftmost = chip.first->getBounds();
    return textArea (getLocalBounds(), leftmost);
}

void FooterBar::resized()
{
    std::vector<int> widths;
    for (const auto& chip : chips)
        widths.push_back (chip.second);
    const auto places = chipBounds (getLocalBounds(), widths);
    for (size_t i = 0; i < chips.size(); ++i)
        chips[i].first->setBounds (places[i]);
    repaint();
}

void FooterBar::paint (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    const auto skin = theme.skin;
    if (skin == Skin::instrument)
    {
        g.setColour (theme.colour (11));
        g.fillRect (juce::Rectangle<float> (0.0f, 1.0f, (float) getWidth(), 1.5f));
    }
    else
    {
        g.setColour (theme.colour (0).withAlpha (0.7f));
        g.fillRect (getLocalBounds());
        g.setColour (theme.colour (7));
        g.fillRect (0, 0, getWidth(), 1);
    }

    const auto area = currentTextArea();
    // Under 90 px the bar shows no text at all.
    if (area.getWidth() < minimumTextWidth)
        return;

    const bool isHint = helpText.isEmpty();
    juce::String text = isHint ? juce::String (defaultHint) : helpText;
    const float baseHeight = skin == Skin::instrument ? 11.5f : 12.0f;
    auto font = skin == Skin::onyx ? standardFont (baseHeight, weight::regular)
                                   : primaryFont (baseHeight * 1.12f, weight::regular, false);
    g.setColour (theme.colour (isHint ? 13 : 12));

    const auto fits = [&] { return (float) area.getWidth() >= std::ceil (font.getStringWidthFloat (text)); };
    // Only the hint has a shorter form; help text that does not fit goes straight to the smaller
    // fitted draw.
    if (! fits() && isHint)
        text = shortHint;
    if (fits())
    {
        g.setFont (font);
        drawTextSnapped (g, text, area.toFloat(), juce::Justification::centredLeft, true);
        return;
    }
    g.setFont (skin == Skin::onyx ? standardFont (11.0f, weight::regular) : primaryFont (12.32f, weight::regular, false));
    drawFittedTextSnapped (g, text, area, juce::Justification::centredLeft, 2, 1.0f);
}
} // namespace orvek
