/*
 * Paints the segment switch. It draws a glass panel in the finish the callback gives (purple
 * without one), then a raised knob under the lit cell, then every label centred in equal cells.
 * Each label is fitted to its cell by labelFont, which drops extra kerning before it shrinks the
 * height. The focus outline is drawn last so it lies over everything else.
 */
#include "SegmentSwitch.h"

#include "FocusOutline.h"
#include "GlassPanel.h"
#include "framework/ui/Fonts.h"
#include "framework/ui/TextDrawing.h"
#include "framework/ui/Theme.h"

#include <cmath>

namespace orvek::onyx
{
namespace
{
constexpr float cellInset = 2.4f;
constexpr float knobCorner = 2.0f;
// A label never shrinks below this share of its height, even if it then overflows its cell.
constexpr float smallestLabelScale = 0.72f;
const juce::Colour selectedLabel { 0xff1c1c20 }, unselectedLabel { 0xffc8c8d0 };

void drawLitCell (juce::Graphics& g, juce::Rectangle<float> cell)
{
    juce::Path knob;
    knob.addRoundedRectangle (cell, knobCorner);
    // The shadow is drawn before the face so the face covers its inner part.
    juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 3, { 0, 1 }).drawForPath (g, knob);

    juce::ColourGradient face (juce::Colours::white, 0.0f, cell.getY(), juce::Colour (0xffb3b3ba), 0.0f, cell.getBottom(), false);
    face.addColour (0.55, juce::Colour (0xffe2e2e6));
    g.setGradientFill (face);
    g.fillPath (knob);

    g.setColour (juce::Colours::white.withAlpha (0.9f));
    // The highlight's top is rounded to a whole pixel. The highlight is inset 2 px on each side,
    // with its width held at zero or more.
    const float y = std::round (cell.getY() + 0.7f);
    g.fillRect (juce::Rectangle<float> (cell.getX() + 2.0f, y, juce::jmax (0.0f, cell.getWidth() - 4.0f), 1.0f));
}
} // namespace

juce::Font SegmentSwitch::labelFont (const juce::String& label, float availableWidth)
{
    // The onyx skin uses a condensed face; other skins use the primary face at a larger size.
    auto font = Theme::current().skin == Skin::onyx ? condensedFont (10.5f, weight::bold) : primaryFont (11.76f, weight::bold);
    // Widths are rounded up so a label that only just fits is still treated as too wide.
    float width = std::ceil (font.getStringWidthFloat (label));
    if (width > availableWidth)
    {
        font = font.withExtraKerningFactor (0.0f);
        width = std::ceil (font.getStringWidthFloat (label));
        if (width > availableWidth)
            font = font.withHeight (font.getHeight() * juce::jmax (availableWidth / width, smallestLabelScale));
    }
    return font;
}

void SegmentSwitch::paint (juce::Graphics& g)
{
    const auto panel = getLocalBounds().toFloat().reduced (1.0f);
    drawGlassPanel (g, panel, getFinish ? getFinish() : Finish::purple);

    const int count = segments.size();
    if (count > 0)
    {
        // Cells share the panel less the inset on both sides. A 100-px-wide component gives a 98
        // px panel, and with four segments each cell is (98 - 4.8) / 4 = 23.3 px.
        const float cellWidth = juce::jmax (0.0f, (panel.getWidth() - 2.0f * cellInset) / static_cast<float> (count));
        const float cellHeight = panel.getHeight() - 2.0f * cellInset;
        const auto cellAt = [&] (int i)
        {
            return juce::Rectangle<float> (panel.getX() + cellInset + cellWidth * static_cast<float> (i), panel.getY() + cellInset,
                                           cellWidth, cellHeight);
        };

        // An off single switch (-1) draws no knob.
        if (selectedIndex >= 0 && selectedIndex < count)
            drawLitCell (g, cellAt (selectedIndex));

        for (int i = 0; i < count; ++i)
        {
            // Each label gets 2 px less than its cell as margin.
            g.setFont (labelFont (segments[i], cellWidth - 2.0f));
            g.setColour (i == selectedIndex ? selectedLabel : unselectedLabel.withAlpha (0.8f));
            drawTextSnapped (g, segments[i], cellAt (i), juce::Justification::centred, true);
        }
    }
    drawFocusOutline (*this, g, 3.5f);
}
} // namespace orvek::onyx
