/*
 * Builds each font from an embedded typeface through makeFont, adjusting height and kerning per
 * use. The getters that depend on the skin read the current theme at every call, so onyx gets
 * Roboto Condensed and the other skins Geist.
 */
#include "Fonts.h"

#include "EmbeddedTypefaces.h"
#include "Theme.h"

namespace orvek
{
namespace
{
bool onyxSkin() { return Theme::current().skin == Skin::onyx; }

// Small captions and values grow a little, never below 11.
float smallTextHeight (float height) { return height < 13.0f ? std::max (height + 1.0f, 11.0f) : height; }
} // namespace

juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height, float extraKerning)
{
    // Never setBold or setTypefaceName on these: JUCE would then look a system
    // font up by name and drop the embedded face.
    auto font = typeface != nullptr ? juce::Font (typeface) : juce::Font();
    return font.withHeight (height).withExtraKerningFactor (extraKerning);
}

int weightIndexFor (int cssWeight)
{
    if (cssWeight < 450) return 0;
    if (cssWeight < 550) return 1;
    if (cssWeight < 650) return 2;
    if (cssWeight < 750) return 3;
    return 4;
}

juce::Font primaryFont (float height, int weightIndex, bool)
{
    return makeFont (primaryTypeface (weightIndex), height, 0.0f);
}

juce::Font condensedFont (float height, int weightIndex, bool)
{
    // Example: height 12 becomes 16.26; the tabular flag is ignored.
    return makeFont (condensedTypeface (weightIndex > 3 ? 1 : 0), height * 1.355f, 0.02f);
}

juce::Font standardFont (float height, int weightIndex)
{
    // Inter is never set smaller than 12.5.
    return makeFont (standardTypeface (weightIndex), std::max (height, 12.5f), 0.0f);
}

juce::Font brandFont (float height, bool display)
{
    return makeFont (brandTypeface (display), height, 0.0f);
}

juce::Font uiFont (float height, int weight)
{
    const auto index = weightIndexFor (weight);
    if (onyxSkin())
        return condensedFont (height, index, false);
    // Example: weight 600 maps to index 2 with kerning -0.005, and 700 to index 3 with -0.025; the
    // height grows by 1.12.
    return makeFont (primaryTypeface (index), height * 1.12f, index <= 2 ? -0.005f : -0.025f);
}

juce::Font captionFont (float height)
{
    // A 10 px caption grows to 11, then to 12.32 on the Geist path; 13 and above stay as given.
    const auto h = smallTextHeight (height);
    if (onyxSkin())
        return condensedFont (h, 2, false); // Roboto Condensed Medium
    return makeFont (primaryTypeface (weight::medium), h * 1.12f, 0.01f);
}

juce::Font valueFont (float height, int weightIndex)
{
    const auto h = smallTextHeight (height);
    if (onyxSkin())
        return condensedFont (h, weightIndex, true);
    // Values scale by 1.08 on the Geist path, after the small-text bump.
    return primaryFont (h * 1.08f, weightIndex, true);
}
} // namespace orvek
