// The editor shell as the plug-in opens it, and the footer chips in every
// skin and state.
#include "Sheet.h"

#include "framework/ui/ApplySkin.h"
#include "framework/ui/FooterBar.h"
#include "framework/ui/ForcedSkin.h"
#include "framework/ui/HelpText.h"
#include "framework/ui/Icons.h"
#include "framework/ui/Theme.h"
#include "framework/ui/ToggleChip.h"
#include "product/editor/VeskEditor.h"

namespace
{
void useSkin (orvek::Skin skin)
{
    // Every skin gets the product's accent.
    orvek::Accent accent = vesk::VeskEditor::productAccent();
    orvek::applySkin ((int) skin, accent);
}

juce::Image snapshotOf (juce::Component& c)
{
    // The image matches the component's size and starts transparent. False means the component's
    // alpha is respected.
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

// One row: a footer with help text, then chips unlit, hovered, lit, lit
// warning with the power icon, and disabled.
juce::Image chipRow (orvek::Skin skin)
{
    useSkin (skin);
    juce::Component canvas;
    canvas.setSize (820, 32);
    orvek::FooterBar footer (canvas);
    canvas.addAndMakeVisible (footer);
    footer.setBounds (0, 0, 820, 32);
    orvek::ToggleChip bypass ("Bypass", nullptr, nullptr), delta ("Delta", nullptr, nullptr), match ("Match +1.5", nullptr, nullptr),
        tap ("Tap", nullptr, nullptr), ext ("Ext SC", nullptr, nullptr);
    bypass.icon = orvek::powerIcon();
    bypass.hasIcon = bypass.warning = true;
    bypass.setLit (true);
    match.setLit (true);
    // Only tap's hover target is set here. The loop below copies each target into current, so the
    // snapshot shows end states without running animation frames.
    tap.hover.target = 1.0f;
    ext.setEnabled (false);
    for (auto* chip : { &bypass, &delta, &match, &tap, &ext })
    {
        chip->glow.current = chip->glow.target;
        chip->hover.current = chip->hover.target;
    }
    footer.addChip (&bypass, 96);
    footer.addChip (&delta, 84);
    footer.addChip (&match, 104);
    // Tap and Ext take their ideal widths, while the other chips get fixed widths.
    footer.addChip (&tap, tap.getIdealWidth());
    footer.addChip (&ext, ext.getIdealWidth());
    // The onyx row is drawn with empty help text.
    footer.helpText = skin == orvek::Skin::onyx ? juce::String() : "Delta: listen to what the effect adds or removes (wet minus dry)";

    juce::Image row (juce::Image::ARGB, 820, 40, true);
    juce::Graphics g (row);
    g.fillAll (orvek::Theme::current().colour (skin == orvek::Skin::instrument ? 3 : 1));
    // The 32-high footer is drawn 4 points down in its 40-point row.
    g.drawImageAt (snapshotOf (footer), 0, 4);
    return row;
}
} // namespace

static orvek::sheet::Registration reg ("editor-shell", [] {
    // The forced skin is set before the editor is built.
    orvek::forcedSkin() = orvek::Skin::onyx;
    vesk::VeskProcessor processor;
    juce::Image editorImage;
    {
        vesk::VeskEditor editor (processor);
        editorImage = snapshotOf (editor);
    }

    const int rows = 3;
    // 640 + 3 * 44 + 10 = 782 high. The rows start at y = 640, 684 and 728, so the last one ends
    // at 768.
    juce::Image sheet (juce::Image::ARGB, 840, 640 + rows * 44 + 10, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff808080));
    g.drawImageAt (editorImage, 10, 10);
    int y = 640;
    for (auto skin : { orvek::Skin::onyx, orvek::Skin::studio, orvek::Skin::instrument })
    {
        g.drawImageAt (chipRow (skin), 10, y);
        y += 44;
    }
    // The instrument skin from the last row is replaced by onyx before returning.
    useSkin (orvek::Skin::onyx);
    return sheet;
});
