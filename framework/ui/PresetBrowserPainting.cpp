// The browser's panel, rows and keys.
#include "PresetBrowser.h"

#include "DisplayCase.h"
#include "Fonts.h"
#include "TextDrawing.h"
#include "Theme.h"

#include <cmath>

namespace orvek
{
namespace
{
// Both read the current theme on each call, so painting follows a skin change without cached
// state.
bool onyx() { return Theme::current().skin == Skin::onyx; }
bool instrument() { return Theme::current().skin == Skin::instrument; }

// The onyx skin uses the standard face; the others the primary one, a size larger.
juce::Font rowFont (float onyxHeight, float otherHeight, int weight)
{
    return onyx() ? standardFont (onyxHeight, weight) : primaryFont (otherHeight, weight);
}

juce::Path starPath (juce::Point<float> centre)
{
    juce::Path star;
    // The star has inner radius 3.4 and outer 7.2 around the origin; scaling by 0.9722 gives an
    // outer radius of about 7.0 px, and scaling before translating keeps the centre exact.
    star.addStar ({}, 5, 3.4f, 7.2f);
    star.applyTransform (juce::AffineTransform::scale (0.9722f).translated (centre));
    return star;
}

// The star's box shrinks in rows narrower than 48 px.
float starCentreX (int width)
{
    // A 300 px row puts the star at 276, 24 px from the right; a 40 px row gives 14 + 12 / 2 = 20,
    // and anything 28 px or narrower sits at 14.
    return width >= 48 ? static_cast<float> (width - 24) : 14.0f + static_cast<float> (std::max (width - 28, 0)) / 2.0f;
}
} // namespace

void PresetBrowser::paint (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    const auto b = getLocalBounds();
    // The panel is inset 2 px on each side, clamped at zero size, and its shadow is drawn first so
    // the panel covers the shadow's inner part.
    const juce::Rectangle<int> panel (b.getX() + 2, b.getY() + 2, std::max (b.getWidth() - 4, 0), std::max (b.getHeight() - 4, 0));

    juce::DropShadow (juce::Colours::black.withAlpha (0.35f), 10, { 0, 3 }).drawForRectangle (g, panel);

    const float radius = instrument() ? 4.0f : 12.0f;
    g.setColour (theme.colour (instrument() ? 3 : 4));
    g.fillRoundedRectangle (panel.toFloat(), radius);

    // Insetting by half a pixel puts the outline's stroke on whole pixels.
    const juce::Rectangle<float> outline (panel.getX() + 0.5f, panel.getY() + 0.5f,
                                          std::max (panel.getWidth() - 1.0f, 0.0f), std::max (panel.getHeight() - 1.0f, 0.0f));
    g.setColour (theme.colour (instrument() ? 11 : 8));
    g.drawRoundedRectangle (outline, radius, instrument() ? 1.5f : 1.0f);
}

// The list's selected flag is unused; highlighting is decided in paintPresetRow from
// selectedPreset.
void PresetBrowser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    if (row < 0 || row >= getNumRows())
        return;
    const auto& r = rows[static_cast<size_t> (row)];
    if (r.isHeader)
        paintHeaderRow (g, r.text, width, height);
    else
        paintPresetRow (g, r.presetIndex, width, height);
}

void PresetBrowser::paintHeaderRow (juce::Graphics& g, const juce::String& rowText, int w, int h)
{
    const auto& theme = Theme::current();
    const auto text = toDisplayCase (rowText);
    const auto font = rowFont (11.5f, 12.88f, 2);
    g.setFont (font);
    g.setColour (theme.colour (12));
    drawTextSnapped (g, text, { 12.0f, 0.0f, static_cast<float> (w - 24), static_cast<float> (h - 5) },
                     juce::Justification::bottomLeft, true);

    // The rule starts 8 px after the measured text and runs to 12 px from the right; with w = 300
    // and 60 px of text it spans 80 to 288, and it is skipped when the text leaves no room.
    const float textWidth = std::ceil (font.getStringWidthFloat (text));
    const float ruleX = 12.0f + textWidth + 8.0f;
    const float ruleY = static_cast<float> (h - 5) - 0.4f * font.getAscent();
    if (static_cast<float> (w - 12) > ruleX)
    {
        g.setColour (theme.colour (14).withMultipliedAlpha (0.6f));
        g.fillRect (juce::Rectangle<float> (ruleX, ruleY, static_cast<float> (w - 12) - ruleX, 1.0f));
    }
}

void PresetBrowser::paintPresetRow (juce::Graphics& g, int i, int w, int h)
{
    auto& pm = presets();
    // Indices outside the manager's entries draw nothing.
    if (i < 0 || i >= static_cast<int> (pm.entries.size()))
        return;

    const auto& theme = Theme::current();
    // With 28 px rows d is 26, a 1 px gap above and below the fill; the accent bar then runs from
    // y 5 for 18 px.
    const int d = std::max (h - 2, 0);
    const bool selected = i == selectedPreset;
    const bool hovered = i == hoveredPreset;

    if (selected || hovered)
    {
        g.setColour (selected ? theme.activeColour().withMultipliedAlpha (instrument() ? 0.16f : 0.22f) : theme.colour (6));
        g.fillRoundedRectangle (juce::Rectangle<float> (4.0f, 1.0f, static_cast<float> (w - 8), static_cast<float> (d)), 5.0f);
    }
    if (selected)
    {
        g.setColour (theme.activeColour());
        g.fillRoundedRectangle (juce::Rectangle<float> (4.0f, 5.0f, 3.0f, static_cast<float> (std::max (d - 8, 0))), 1.5f);
    }

    const auto star = starPath ({ starCentreX (w), static_cast<float> (h) / 2.0f });
    if (pm.isFavourite (i))
    {
        g.setColour (theme.activeColour());
        g.fillPath (star);
    }
    else
    {
        g.setColour (theme.colour (hovered ? 12 : 14));
        g.strokePath (star, juce::PathStrokeType (1.2f));
    }

    int categoryWidth = 0;
    // The category shows only while a filter is typed; its right edge sits at w - 34, clear of the
    // star, and its width caps at w - 48.
    if (searchBox->getText().trim().isNotEmpty())
    {
        const auto category = PresetManager::displayCategory (pm.entries[static_cast<size_t> (i)]);
        const auto font = rowFont (11.5f, 12.88f, 0);
        categoryWidth = std::max (0, std::min (static_cast<int> (std::ceil (font.getStringWidthFloat (category))) + 6, w - 48));
        g.setFont (font);
        g.setColour (theme.colour (13));
        drawTextSnapped (g, category,
                         { static_cast<float> (w - 34 - categoryWidth), 1.0f, static_cast<float> (categoryWidth), static_cast<float> (d) },
                         juce::Justification::centredRight, true);
    }

    const bool current = i == pm.currentIndex;
    // The loaded preset uses weight 2 and the active colour; others use weight 0 and the theme's
    // text colour.
    g.setFont (rowFont (13.5f, 15.12f, current ? 2 : 0));
    g.setColour (current ? theme.activeColour() : theme.colour (11));
    // The name column narrows by the category width: with w = 300 and a 66 px category the name
    // spans 14 to 200, where the category starts.
    drawFittedTextSnapped (g, pm.entries[static_cast<size_t> (i)].name, { 14, 1, w - 48 - categoryWidth, d },
                           juce::Justification::centredLeft, 1, 0.0f);
}

void PresetBrowser::Key::paint (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    const auto area = juce::Rectangle<float> (0.5f, 0.5f, std::max (getWidth() - 1.0f, 0.0f), std::max (getHeight() - 1.0f, 0.0f));
    // The hover fill appears only on an enabled key, and a disabled key's label takes a different
    // theme colour.
    g.setColour (theme.colour (hovered && enabled ? 6 : 5));
    g.fillRoundedRectangle (area, 5.0f);
    g.setColour (theme.colour (7));
    g.drawRoundedRectangle (area, 5.0f, 1.0f);

    g.setFont (rowFont (12.5f, 14.0f, 1));
    g.setColour (theme.colour (enabled ? 11 : 14));
    drawFittedTextSnapped (g, label, getLocalBounds(), juce::Justification::centred, 1, 0.0f);
}
} // namespace orvek
