/*
 * The framework's shared look-and-feel. Only one instance lives at a time, handed out through a
 * weak pointer. applyTheme copies the current theme into JUCE's colour ids, so a skin change needs
 * another applyTheme call. The font getters and the typeface lookup test the skin on every call,
 * so they follow a skin change without any refresh.
 */
#include "LookAndFeel.h"

#include "EmbeddedTypefaces.h"
#include "Fonts.h"
#include "Theme.h"

namespace orvek
{
namespace
{
bool onyxSkin() { return Theme::current().skin == Skin::onyx; }

// Under onyx the Inter face at its size, else Geist at 1.12 times it.
juce::Font lookFont (float onyxHeight, int weightIndex)
{
    // Sizes are given as onyx heights. Under the other skins 13 becomes 14.56.
    return onyxSkin() ? standardFont (onyxHeight, weightIndex) : primaryFont (onyxHeight * 1.12f, weightIndex);
}
} // namespace

std::shared_ptr<LookAndFeel> LookAndFeel::getShared()
{
    struct Holder
    {
        juce::SpinLock lock;
        std::weak_ptr<LookAndFeel> shared;
    };
    // The holder keeps only a weak pointer, so the object dies when the last editor drops its
    // shared_ptr, and the next call builds a new one.
    static Holder holder;
    // The spin lock makes the check and the creation one step, so two callers cannot each build an
    // instance.
    const juce::SpinLock::ScopedLockType lock (holder.lock);
    if (auto existing = holder.shared.lock())
        return existing;
    auto created = std::make_shared<LookAndFeel>();
    // The object is themed before any caller receives it.
    created->applyTheme();
    holder.shared = created;
    return created;
}

void LookAndFeel::applyTheme()
{
    const auto& theme = Theme::current();
    const auto c = [&theme] (int index) { return theme.colour (index); };
    const auto active = theme.activeColour();
    const auto instrument = theme.skin == Skin::instrument;

    // These are the nine colours of LookAndFeel_V4's ColourScheme in its fixed order. Setting the
    // scheme also resets the colour ids that JUCE derives from it.
    setColourScheme ({ c (1), c (3), c (4), c (7), c (11), c (4), c (0), theme.accent[0], c (11) });

    const std::pair<int, juce::Colour> ids[] = {
        { juce::PopupMenu::backgroundColourId, c (4) },
        { juce::PopupMenu::textColourId, c (11) },
        { juce::PopupMenu::highlightedBackgroundColourId, theme.highlightFill() },
        { juce::PopupMenu::highlightedTextColourId, c (11) },
        { juce::TextEditor::backgroundColourId, c (0) },
        { juce::TextEditor::textColourId, c (11) },
        { juce::TextEditor::highlightColourId, active.withAlpha (0.35f) },
        { juce::TextEditor::outlineColourId, c (8) },
        { juce::TextEditor::focusedOutlineColourId, active },
        { juce::CaretComponent::caretColourId, instrument ? c (11) : theme.accent[0] },
        { juce::AlertWindow::backgroundColourId, c (4) },
        { juce::AlertWindow::textColourId, c (11) },
        { juce::AlertWindow::outlineColourId, c (8) },
        { juce::TextButton::buttonColourId, c (5) },
        { juce::TextButton::textColourOffId, c (11) },
        { juce::TextButton::textColourOnId, c (11) },
        { juce::ScrollBar::thumbColourId, c (8) },
        // The instrument skin's tooltips are dark on its light surfaces.
        { juce::TooltipWindow::backgroundColourId, instrument ? c (11) : c (4) },
        { juce::TooltipWindow::textColourId, instrument ? c (4) : c (11) },
        { juce::TooltipWindow::outlineColourId, c (8) },
    };
    // These ids are set after the scheme, so they override the values that setColourScheme
    // derived.
    for (const auto& [id, colour] : ids)
        setColour (id, colour);
}

juce::Typeface::Ptr LookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName())
    {
        // Onyx always uses condensed face 0, whatever the font's bold flag. Other skins pick
        // SemiBold for bold fonts and Regular otherwise.
        auto face = onyxSkin() ? condensedTypeface (0) : primaryTypeface (font.isBold() ? weight::semiBold : weight::regular);
        // JUCE must never get null here; a face that failed to load falls back to the base.
        if (face != nullptr)
            return face;
    }
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

juce::Font LookAndFeel::getTextButtonFont (juce::TextButton&, int) { return lookFont (13.0f, weight::medium); }
juce::Font LookAndFeel::getPopupMenuFont() { return lookFont (13.0f, weight::regular); }
// The title is 16 under onyx and 17.92 under the other skins.
juce::Font LookAndFeel::getAlertWindowTitleFont() { return lookFont (16.0f, weight::semiBold); }
juce::Font LookAndFeel::getAlertWindowMessageFont() { return lookFont (14.0f, weight::regular); }
juce::Font LookAndFeel::getAlertWindowFont() { return lookFont (13.5f, weight::regular); }
juce::Font LookAndFeel::menuSemiBoldFont() { return lookFont (13.0f, weight::semiBold); }

juce::Font LookAndFeel::tooltipFont()
{
    // This getter skips lookFont: the non-onyx size is a fixed 14, not 12.5 × 1.12.
    return onyxSkin() ? standardFont (12.5f, weight::regular) : primaryFont (14.0f, weight::regular);
}

int LookAndFeel::getPopupMenuBorderSize() { return 6; }
} // namespace orvek
