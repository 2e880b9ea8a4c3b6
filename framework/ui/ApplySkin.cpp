#include "ApplySkin.h"

#include "SkinPalettes.h"
#include "Theme.h"

namespace orvek
{
void applySkin (int skin, Accent& accent)
{
    Theme record;
    Skin chosen = Skin::studio;
    if (skin == (int) Skin::instrument)
    {
        const auto& column = paletteColumn (Skin::instrument);
        for (size_t i = 0; i < record.colours.size(); ++i)
            record.colours[i] = juce::Colour (column[i]);
        record.dark = false;
        chosen = Skin::instrument;
    }
    else if (skin == (int) Skin::onyx)
    {
        record = Theme::onyxPalette();
        accent = onyxAccent();
        chosen = Skin::onyx;
    }
    else
    {
        const auto& column = paletteColumn (Skin::studio);
        record.colours[12] = juce::Colour (column[12]);
        record.colours[13] = juce::Colour (column[13]);
    }

    auto& current = Theme::current();
    current = record;
    current.accent = accent;
    // Painters switch over the three skins; an unknown number is shown as studio.
    current.skin = chosen;

    // JUCE caches typefaces by name and style; the default sans-serif maps to
    // another face in another skin.
    juce::Typeface::clearTypefaceCache();
}
} // namespace orvek
