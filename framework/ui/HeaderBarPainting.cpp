// The header's brand per skin, its preset group plate and the preset field.
#include "HeaderBar.h"

#include "DerivedColours.h"
#include "Fonts.h"
#include "HeaderBarRules.h"
#include "Icons.h"
#include "KeyCap.h"
#include "LogoMark.h"
#include "ProductMark.h"
#include "TextDrawing.h"
#include "Theme.h"
#include "framework/ui/onyx/OnyxColours.h"

#include <cmath>

namespace orvek
{
namespace
{
// familyName and makerName are used only by the onyx brand. Each wordmark belongs to one of the
// other two skins.
const juce::String familyName { "Morvel" };
const juce::String makerName { "Kavrick Engineering" };
const juce::String instrumentWordmark { "orvek audio" };
const juce::String studioWordmark { "ORVEK AUDIO" };

// A downward V on the 24-unit icon grid, drawn at the right end of the preset field.
juce::Path chevronIcon()
{
    juce::Path p;
    p.startNewSubPath (6.0f, 9.0f);
    p.lineTo (12.0f, 15.0f);
    p.lineTo (18.0f, 9.0f);
    return p;
}

// Rounds up so the width is never under-counted when compared with integer room. For example,
// 101.2 becomes 102.
int textWidth (const juce::Font& font, const juce::String& text)
{
    return static_cast<int> (std::ceil (font.getStringWidthFloat (text)));
}

// Moving the edges in by half a pixel puts a 1 px stroke on whole pixels. For example, (10, 20,
// 100, 30) becomes (10.5, 20.5, 99, 29). Sizes below 1 clamp to zero.
juce::Rectangle<float> halfPixelInset (juce::Rectangle<int> r)
{
    return { r.getX() + 0.5f, r.getY() + 0.5f, std::max (r.getWidth() - 1.0f, 0.0f), std::max (r.getHeight() - 1.0f, 0.0f) };
}
} // namespace

void HeaderBar::paint (juce::Graphics& g)
{
    // Each painter draws its skin's brand and the plate behind the preset group. The onyx and
    // studio painters also fill the background.
    switch (Theme::current().skin)
    {
        case Skin::instrument: paintInstrumentBranding (g); break;
        case Skin::studio: paintStudioBranding (g); break;
        case Skin::onyx: paintOnyxBranding (g); break;
    }
}

void HeaderBar::paintOnyxBranding (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    const int w = getWidth(), h = getHeight();
    const float bx = static_cast<float> (brandArea.getX()), by = static_cast<float> (brandArea.getY());
    const float bw = static_cast<float> (brandArea.getWidth()), bh = static_cast<float> (brandArea.getHeight());

    g.fillAll (onyx::ink);
    g.setColour (theme.colour (7));
    g.fillRect (0, h - 1, w, 1);

    // The flag is set before decoding, so a failed decode is not retried on every paint. In that
    // case logo stays invalid and is skipped.
    if (! logoLoaded)
    {
        logoLoaded = true;
        logo = juce::ImageFileFormat::loadFrom (embedded::logoMarkPng, embedded::logoMarkPngSize);
    }
    // The logo is centred in a slot of at most 46 px. The slot shrinks when the brand area is
    // narrower than that.
    const float logoBox = std::min (bw, 46.0f);
    if (logo.isValid())
    {
        // The height is capped at 42 px and leaves 4 px above and below. Width follows the image's
        // aspect ratio. When bh is 8 or less, lh is not positive and nothing is drawn.
        const float lh = std::min (42.0f, bh - 8.0f);
        const float lw = static_cast<float> (logo.getWidth()) * lh / static_cast<float> (logo.getHeight());
        if (lh > 0.0f)
        {
            g.setOpacity (1.0f);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.drawImage (logo, { bx + logoBox / 2.0f - lw / 2.0f, by + bh / 2.0f - lh / 2.0f, lw, lh },
                         juce::RectanglePlacement::stretchToFit);
        }
    }

    // rest is the brand width still unused. Each std::min keeps the next piece inside it, so in a
    // narrow area the later pieces get zero width instead of spilling past the edge.
    float rest = bw - logoBox;
    const float nameGap = std::min (rest, 8.0f);
    rest -= nameGap;
    const float nameX = bx + logoBox + nameGap;
    const auto nameFont = brandFont (31.0f, true);
    const float nameWidth = std::min (rest, std::ceil (nameFont.getStringWidthFloat (familyName)) + 8.0f);
    rest -= nameWidth;
    {
        juce::GlyphArrangement glyphs;
        // The baseline sits 0.36 of the ascent below the brand area's middle.
        glyphs.addLineOfText (nameFont, familyName, nameX, by + bh / 2.0f + 0.36f * nameFont.getAscent());
        juce::Path name;
        glyphs.createPath (name);
        // The glyphs are turned into a path so they can be tilted 3 degrees about the centre of
        // the name's slot. The sheen gradient then spans the tilted bounds.
        name.applyTransform (juce::AffineTransform::rotation (-0.0523599f, nameX + nameWidth / 2.0f, by + bh / 2.0f));
        g.setGradientFill (sheenGradient (name.getBounds(), 1.0f));
        g.fillPath (name);
    }

    const float columnGap = std::min (rest, 10.0f);
    rest -= columnGap;
    const float columnX = nameX + nameWidth + columnGap;
    g.setFont (standardFont (14.0f, 3));
    g.setColour (theme.colour (11));
    // The category fills the upper 52 % and sits on the split line. The maker name below hangs
    // from the same line.
    drawTextSnapped (g, categoryFor (productName), { columnX, by, rest, 0.52f * bh }, juce::Justification::bottomLeft, true);
    g.setFont (standardFont (11.0f, 2));
    g.setColour (theme.colour (13));
    drawTextSnapped (g, makerName, { columnX, by + 0.52f * bh, rest, 0.48f * bh }, juce::Justification::topLeft, true);

    g.setColour (theme.colour (7));
    g.drawRoundedRectangle (halfPixelInset (groupUnion()), 4.0f, 1.0f);
}

void HeaderBar::paintInstrumentBranding (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    const int bx = brandArea.getX(), by = brandArea.getY(), bw = brandArea.getWidth(), bh = brandArea.getHeight();
    const int iconBox = std::min (bw, 26);

    drawIcon (g, productIcon (productName),
              { static_cast<float> (bx + (iconBox - 24) / 2.0f), static_cast<float> (by + (bh - 24) / 2.0f), 24.0f, 24.0f },
              theme.colour (11), 2.1f);

    const auto title = categoryFor (productName).toLowerCase();
    const int titleX = bx + iconBox + std::min (bw - iconBox, 10);
    // The title may run until 16 px before the previous button. The font shrinks one point per
    // step from 26 and stops at 17, even if the title is still too wide there.
    const int available = previousButton.getX() - 16 - titleX;
    float size = 26.0f;
    auto font = uiFont (size, 800);
    while (size > 17.0f && textWidth (font, title) > available)
        font = uiFont (--size, 800);
    g.setFont (font);
    g.setColour (theme.colour (11));
    // The glyph box runs from baseline - ascent to baseline + descent. Adding (ascent - descent) /
    // 2 to the middle centres that box vertically.
    drawTextAt (g, title, titleX, static_cast<int> (std::round (by + bh / 2.0f + (font.getAscent() - font.getDescent()) / 2.0f)),
                juce::Justification::left);

    const auto wordmarkFont = primaryFont (12.88f, 1);
    const int left = saveButton.getRight() + 14, right = undoButton.getX() - 12;
    // The wordmark is drawn only when it fits whole between save + 14 and undo - 12. Otherwise it
    // is left out rather than clipped.
    if (textWidth (wordmarkFont, instrumentWordmark) <= right - left)
    {
        g.setFont (wordmarkFont);
        g.setColour (theme.colour (12));
        drawTextSnapped (g, instrumentWordmark,
                         { static_cast<float> (left), 0.0f, static_cast<float> (right - left), static_cast<float> (getHeight()) },
                         juce::Justification::centredRight, false);
    }

    g.setColour (theme.colour (11));
    g.fillRect (juce::Rectangle<float> (0.0f, getHeight() - 2.0f, static_cast<float> (getWidth()), 1.5f));

    const auto plate = groupUnion();
    // The key-cap plate is 3 px shorter than the group, with its height clamped at zero.
    drawKeyCap (g, plate.withHeight (std::max (plate.getHeight() - 3, 0)).toFloat(), 4.0f, theme.colour (5), 0.0f);
}

void HeaderBar::paintStudioBranding (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    const float h = static_cast<float> (getHeight());
    const int bx = brandArea.getX(), by = brandArea.getY(), bw = brandArea.getWidth(), bh = brandArea.getHeight();

    // Vertical gradient from colour 2 at the top to colour 1 at the bottom, both at 90 % alpha.
    g.setGradientFill (juce::ColourGradient (theme.colour (2).withMultipliedAlpha (0.9f), 0.0f, 0.0f,
                                             theme.colour (1).withMultipliedAlpha (0.9f), 0.0f, h, false));
    g.fillAll();
    g.setColour (theme.colour (7));
    g.fillRect (0, getHeight() - 1, getWidth(), 1);

    const int tileBox = std::min (bw, 34);
    // A 32 px tile centred in a slot of at most 34 px. The 20 px icon inset by 6 leaves 6 px on
    // every side.
    const juce::Rectangle<float> tile (bx + (tileBox - 32) / 2.0f, by + (bh - 32) / 2.0f, 32.0f, 32.0f);
    g.setGradientFill (juce::ColourGradient (theme.accent[0].withMultipliedAlpha (0.2f), tile.getTopLeft(),
                                             theme.accent[1].withMultipliedAlpha (0.2f), tile.getBottomRight(), false));
    g.fillRoundedRectangle (tile, 8.0f);
    drawIcon (g, productIcon (productName), { tile.getX() + 6.0f, tile.getY() + 6.0f, 20.0f, 20.0f }, theme.accent[0], 2.0f);

    const int rest = bw - tileBox;
    const int gap = std::min (rest, 10);
    const float columnX = static_cast<float> (bx + tileBox + gap);
    const float columnW = static_cast<float> (rest - gap);
    // The upper 40 % holds the mark and the wordmark. The lower 60 % holds the category.
    const float upper = 0.4f * bh;

    const float markW = std::min (columnW, 12.0f);
    drawIcon (g, makeHeaderIcon(), { columnX + (markW - 12.0f) / 2.0f, by + (upper - 12.0f) / 2.0f, 12.0f, 12.0f },
              theme.colour (13), 1.8f);
    // The 12 px mark and the 4 px gap after it shrink with a narrow column, so textX never passes
    // the column's right edge.
    const float afterMark = std::min (columnW - markW, 4.0f);
    const float textX = columnX + markW + afterMark;
    g.setFont (captionFont (9.5f));
    g.setColour (theme.colour (13));
    drawTextSnapped (g, studioWordmark, { textX, static_cast<float> (by), columnX + columnW - textX, upper },
                     juce::Justification::centredLeft, true);

    g.setFont (primaryFont (19.04f, 3));
    g.setColour (theme.colour (11));
    drawTextSnapped (g, categoryFor (productName), { columnX, by + upper, columnW, 0.6f * bh }, juce::Justification::topLeft, true);

    const auto plate = groupUnion();
    // The fill covers the whole plate. The outline is inset half a pixel so its 1 px stroke stays
    // sharp.
    g.setColour (theme.colour (0).withMultipliedAlpha (0.55f));
    g.fillRoundedRectangle (plate.toFloat(), 8.0f);
    g.setColour (theme.colour (7));
    g.drawRoundedRectangle (halfPixelInset (plate), 8.0f, 1.0f);
}

void HeaderBar::PresetField::paint (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    // Both dark skins use theme colour 5 for the hover fill. The instrument skin uses a faint
    // black wash.
    const bool onyxOrStudio = theme.skin != Skin::instrument;
    const int w = getWidth(), h = getHeight();

    if (hovered)
    {
        g.setColour (onyxOrStudio ? theme.colour (5).withMultipliedAlpha (0.7f) : juce::Colours::black.withAlpha (0.05f));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);
    }

    // The chevron takes a 12 px slot that ends 10 px before the right edge.
    const juce::Rectangle<float> chevronBox (static_cast<float> (w - 10 - 12), 0.0f, 12.0f, static_cast<float> (h));
    drawIcon (g, chevronIcon(), chevronBox, theme.colour (12), 1.8f);

    const bool onyxSkin = theme.skin == Skin::onyx;
    const auto nameFont = onyxSkin ? standardFont (14.0f, 1) : primaryFont (15.68f, 1);
    const auto starFont = onyxSkin ? standardFont (15.0f, 3) : primaryFont (16.8f, 3);
    // The name is centred in the span from 10 to w - 26, which ends 4 px before the chevron.
    // presetNameRoom uses the same w - 36.
    const int areaX = 10;
    const int areaW = std::max (w - 36, 0);

    // Room for the star is held back on both sides, so a centred name with the star after it stays
    // inside the span.
    const auto room = presetNameRoom (w, starFont.getStringWidthFloat ("*"), edited);
    const auto shown = shortenPresetName (name, [&] (const juce::String& s) { return nameFont.getStringWidthFloat (s); }, room);
    const int shownWidth = textWidth (nameFont, shown);
    // Only the name is centred. The star sits 3 px after its end, inside the reserve that
    // presetNameRoom kept.
    const int x = static_cast<int> (std::round (areaX + areaW / 2.0f - shownWidth / 2.0f));
    const int baseline = static_cast<int> (std::round (h / 2.0f + (nameFont.getAscent() - nameFont.getDescent()) / 2.0f));

    g.setFont (nameFont);
    g.setColour (theme.colour (11));
    drawTextAt (g, shown, x, baseline, juce::Justification::left);

    if (edited)
    {
        g.setFont (starFont);
        g.setColour (theme.activeColour());
        drawTextAt (g, "*", x + shownWidth + 3, baseline, juce::Justification::left);
    }
}
} // namespace orvek
