// The editor's look in the onyx skin at scale 2: every icon, every embedded
// face with the readouts' characters, popup menu items in their states, key
// caps, buttons, a tooltip, an alert box, a text field and the palette.
#include "Sheet.h"

#include "framework/ui/ApplySkin.h"
#include "framework/ui/EmbeddedTypefaces.h"
#include "framework/ui/Fonts.h"
#include "framework/ui/Icons.h"
#include "framework/ui/KeyCap.h"
#include "framework/ui/LookAndFeel.h"
#include "framework/ui/ProductMark.h"
#include "framework/ui/TextDrawing.h"
#include "framework/ui/Theme.h"
#include "framework/ui/onyx/OnyxColours.h"

namespace
{
// The sheet's size in points. The image is scale times larger in pixels.
constexpr int sheetWidth = 820, sheetHeight = 1040;
constexpr float scale = 2.0f;

// The current theme is looked up on every call, so colours follow the skin applied in
// paintLookSheet.
const orvek::Theme& theme() { return orvek::Theme::current(); }

void caption (juce::Graphics& g, const juce::String& text, int x, int baseline)
{
    g.setColour (theme().colour (13));
    g.setFont (orvek::standardFont (11.0f, orvek::weight::medium));
    orvek::drawTextAt (g, text, x, baseline, juce::Justification::left);
}

// The heading draws a 1 px rule with a 16-point margin on each side, with its text on a baseline
// 18 points below.
void heading (juce::Graphics& g, const juce::String& text, int y)
{
    g.setColour (theme().colour (7));
    g.fillRect (16, y, sheetWidth - 32, 1);
    g.setColour (orvek::onyx::pearl);
    g.setFont (orvek::condensedFont (11.0f, orvek::weight::bold));
    orvek::drawTextAt (g, text, 16, y + 18, juce::Justification::left);
}

// Each section painter takes its top y and returns the y below what it drew, and paintLookSheet
// chains them.
int paintIcons (juce::Graphics& g, int y)
{
    heading (g, "ICONS", y);
    const std::pair<const char*, juce::Path> icons[] = {
        { "previous", orvek::previousIcon() }, { "next", orvek::nextIcon() },         { "save", orvek::saveIcon() },
        { "undo", orvek::undoIcon() },         { "copy", orvek::copyIcon() },         { "settings", orvek::settingsIcon() },
        { "power", orvek::powerIcon() },       { "maker", orvek::makeHeaderIcon() },  { "Vesk", orvek::productIcon ("Vesk") },
    };
    // Nine 40-point boxes at a 62-point pitch leave x at 16 + 9 * 62 = 574, so the wide box starts
    // at 584.
    int x = 16;
    for (const auto& [name, path] : icons)
    {
        const juce::Rectangle<float> box ((float) x, (float) y + 28, 40, 40);
        g.setColour (theme().colour (3));
        g.fillRect (box);
        // The icon box is reduced by 4 on each side, giving 32 x 32 inside the 40-point box, and
        // the stroke is 1.6.
        orvek::drawIcon (g, path, box.reduced (4), orvek::onyx::pearl, 1.6f);
        caption (g, name, x, y + 82);
        x += 62;
    }
    // A non-square area: the icon fits the short side, centred.
    const juce::Rectangle<float> wide ((float) x + 10, (float) y + 36, 48, 24);
    g.setColour (theme().colour (8));
    g.drawRect (wide, 1.0f);
    orvek::drawIcon (g, orvek::powerIcon(), wide, theme().accent[0], 1.6f);
    caption (g, "48 x 24", x + 10, y + 82);
    // The section is 96 points tall: 28 for the heading, the 40-point box, and captions on the
    // baseline at +82.
    return y + 96;
}

int paintFaces (juce::Graphics& g, int y)
{
    heading (g, "FACES: 11, 14 AND 20 PX", y);
    const std::pair<const char*, juce::Typeface::Ptr> faces[] = {
        { "Geist Regular", orvek::primaryTypeface (0) },     { "Geist Medium", orvek::primaryTypeface (1) },
        { "Geist SemiBold", orvek::primaryTypeface (2) },    { "Geist Bold", orvek::primaryTypeface (3) },
        { "Geist ExtraBold", orvek::primaryTypeface (4) },   { "Roboto Cond. Medium", orvek::condensedTypeface (0) },
        { "Roboto Cond. Bold", orvek::condensedTypeface (1) }, { "Inter Regular", orvek::standardTypeface (0) },
        { "Inter Medium", orvek::standardTypeface (1) },     { "Inter SemiBold", orvek::standardTypeface (2) },
        { "Inter Bold", orvek::standardTypeface (3) },       { "Sedgwick Ave", orvek::brandTypeface (false) },
        { "Sedgwick Ave Display", orvek::brandTypeface (true) },
    };
    // fromUTF8 makes the multibyte sequences in the literal be read as UTF-8.
    const auto sample = juce::String::fromUTF8 ("\xe2\x88\x92" "12.5 dB  1/8D  \xe2\x88\x9e  0123456789");
    // Thirteen faces at 26 points per row take 338 points below the heading.
    y += 28;
    for (const auto& [name, face] : faces)
    {
        caption (g, name, 16, y + 16);
        g.setColour (orvek::onyx::pearl);
        int x = 150;
        for (float size : { 11.0f, 14.0f, 20.0f })
        {
            g.setFont (orvek::makeFont (face, size, 0.0f));
            orvek::drawTextAt (g, sample, x, y + 16, juce::Justification::left);
            // Each size starts 18 points past the previous sample's measured width, rounded up.
            x += (int) std::ceil (g.getCurrentFont().getStringWidthFloat (sample)) + 18;
        }
        y += 26;
    }
    // The getters the onyx widgets use, and JUCE's default font through the look.
    const std::pair<const char*, juce::Font> getters[] = {
        { "uiFont 11/500", orvek::uiFont (11, 500) }, { "captionFont 9.5", orvek::captionFont (9.5f) },
        { "valueFont 12", orvek::valueFont (12) },    { "default sans", juce::Font (15.0f) },
    };
    // Four font getters at a 200-point pitch: x = 16, 216, 416, 616.
    int x = 16;
    for (const auto& [name, font] : getters)
    {
        caption (g, name, x, y + 16);
        g.setColour (orvek::onyx::chalk);
        g.setFont (font);
        // Only the part of the sample before its "  0" run is drawn: upToFirstOccurrenceOf leaves
        // out the match and is case sensitive.
        orvek::drawTextAt (g, sample.upToFirstOccurrenceOf ("  0", false, false), x, y + 36, juce::Justification::left);
        x += 200;
    }
    return y + 52;
}

int paintMenu (juce::Graphics& g, orvek::LookAndFeel& look, int y)
{
    heading (g, "POPUP MENU, TOOLTIP, ALERT, TEXT FIELD", y);
    y += 28;
    // Height = 6 top padding + 24 header + 6 items of 30 + a 9-point separator + 6 bottom padding
    // = 225.
    const juce::Rectangle<int> menu (16, y, 230, 6 + 24 + 30 * 6 + 9 + 6);
    {
        juce::Graphics::ScopedSaveState state (g);
        // The origin moves to the menu's corner, so the look draws in menu-local coordinates. The
        // saved state undoes this at the block's end.
        g.setOrigin (menu.getPosition());
        look.drawPopupMenuBackground (g, menu.getWidth(), menu.getHeight());
        int row = 6;
        look.drawPopupMenuSectionHeader (g, { 0, row, menu.getWidth(), 24 }, "Delay");
        row += 24;
        struct Item
        {
            const char* text;
            bool active, highlighted, ticked, sub;
            const char* shortcut;
        } items[] = {
            { "Normal item", true, false, false, false, "" },     { "Highlighted", true, true, false, false, "Ctrl+S" },
            { "Ticked item", true, false, true, false, "" },      { "Ticked, highlighted", true, true, true, false, "" },
            { "Inactive item", false, true, false, false, "" },   { "Interface size", true, false, false, true, "" },
        };
        for (const auto& item : items)
        {
            // The first flag is false, meaning not a separator. The rest come from the item:
            // active, highlighted, ticked and has submenu.
            look.drawPopupMenuItem (g, { 0, row, menu.getWidth(), 30 }, false, item.active, item.highlighted, item.ticked,
                                    item.sub, item.text, item.shortcut, nullptr, nullptr);
            row += 30;
        }
        // A 9-point row drawn with the separator flag set.
        look.drawPopupMenuItem (g, { 0, row, menu.getWidth(), 9 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }
    // A 20 px item draws its highlight only.
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ({ menu.getRight() + 10, y + 6 });
        look.drawPopupMenuBackground (g, 20, 42);
        look.drawPopupMenuItem (g, { 0, 6, 20, 30 }, false, true, true, true, false, "Hidden", {}, nullptr, nullptr);
    }
    caption (g, "20 px item", menu.getRight() + 4, y + 64);

    const juce::String tip = "Feedback: how much of each repeat returns";
    // The whole sheet is passed as the parent area, so the tooltip's position is kept within the
    // sheet.
    const auto tipBounds = look.getTooltipBounds (tip, { 560, y + 10 }, { 0, 0, sheetWidth, sheetHeight });
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (tipBounds.getPosition());
        look.drawTooltip (g, tip, tipBounds.getWidth(), tipBounds.getHeight());
    }
    // The menu is usually the taller part: y + 225 against y + 40.
    return std::max (menu.getBottom(), y + 40);
}

// JUCE's AlertWindow needs a display to lay itself out, so the sheet builds
// the same box from the look's panel, fonts and colours.
juce::Rectangle<int> paintAlert (juce::Graphics& g, orvek::LookAndFeel& look, juce::Point<int> origin)
{
    // A fixed 330 x 176 panel. Text and field are 290 wide, leaving a 20-point margin on each
    // side.
    const juce::Rectangle<int> box (origin.x, origin.y, 330, 176);
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (box.getPosition());
    orvek::LookAndFeel::drawAlertPanel (g, box.withZeroOrigin().toFloat());
    juce::AttributedString text;
    const auto colour = look.findColour (juce::AlertWindow::textColourId);
    text.append ("Save preset\n\n", look.getAlertWindowTitleFont(), colour);
    text.append ("Name the preset. One of the same name is replaced.", look.getAlertWindowMessageFont(), colour);
    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (text, 290.0f);
    layout.draw (g, { 20, 16, 290, layout.getHeight() });

    juce::TextEditor name;
    name.setLookAndFeel (&look);
    name.setFont (look.getAlertWindowFont());
    name.setBounds (0, 0, 290, 28);
    name.setText ("Dark hall");
    // setOrigin is relative to the current origin. The field lands at (20, 88) in the box, then
    // Save at (20, 132) and Cancel at (120, 132).
    g.setOrigin ({ 20, 88 });
    name.paintEntireComponent (g, false);
    g.setOrigin ({ 0, 44 });
    for (auto* label : { "Save", "Cancel" })
    {
        juce::TextButton button (label);
        button.setLookAndFeel (&look);
        button.setBounds (0, 0, 90, 28);
        button.paintEntireComponent (g, false);
        g.setOrigin ({ 100, 0 });
    }
    // The box is returned so paintComponents can place the field, resizer and captions beside and
    // under it.
    return box;
}

void paintComponents (juce::Graphics& g, orvek::LookAndFeel& look, int y)
{
    // The alert shares the menu's band, 50 points below its top. Its caption ends at menuTop +
    // 240, above the buttons, which start after paintMenu's menuTop + 253.
    const auto alert = paintAlert (g, look, { 318, y + 50 });
    juce::TextEditor field;
    field.setLookAndFeel (&look);
    field.setBounds (0, 0, 148, 28);
    field.setText ("Tape " + juce::String::fromUTF8 ("\xe2\x88\x92") + "3 dB");
    {
        juce::Graphics::ScopedSaveState state (g);
        // The alert's right edge is 318 + 330 = 648, so the field spans 664 to 812, inside the 820
        // width.
        g.setOrigin ({ alert.getRight() + 16, y + 60 });
        field.paintEntireComponent (g, false);
    }
    caption (g, "text field", alert.getRight() + 16, y + 104);
    caption (g, "alert box", alert.getX(), alert.getBottom() + 14);

    const int resizerX = alert.getRight() + 16;
    g.setColour (theme().colour (3));
    g.fillRect (resizerX, y + 120, 40, 40);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ({ resizerX, y + 120 });
        // The flags draw the corner as hovered and not dragged.
        look.drawCornerResizer (g, 40, 40, true, false);
    }
    caption (g, "resize corner", resizerX, y + 176);
}

int paintButtons (juce::Graphics& g, orvek::LookAndFeel& look, int y)
{
    heading (g, "KEY CAPS (PRESS 0, 0.7, 1) AND TEXT BUTTONS", y);
    y += 30;
    // Three colours times three presses give nine caps at a 54-point pitch. x ends at 16 + 9 * 54
    // = 502, so the focus ring sits at 508.
    const juce::Colour caps[] = { juce::Colour (0xffecece7), juce::Colour (0xfff6f6f2), juce::Colour (0xff2b3442) };
    int x = 16;
    for (auto colour : caps)
        for (float press : { 0.0f, 0.7f, 1.0f })
        {
            orvek::drawKeyCap (g, { (float) x, (float) y, 44, 24 }, 4, colour, press);
            // juce::String(press, 1) gives one decimal place: "0.0", "0.7", "1.0".
            caption (g, juce::String (press, 1), x + 12, y + 44);
            x += 54;
        }
    orvek::drawFocusRing (g, { (float) x + 6, (float) y, 44, 24 }, 4);
    caption (g, "focus", x + 12, y + 44);

    juce::TextButton button ("Save");
    button.setLookAndFeel (&look);
    button.setBounds (0, 0, 80, 26);
    x = 16;
    // Normal, hovered and pressed, 96 points apart.
    for (auto [over, down] : { std::pair (false, false), std::pair (true, false), std::pair (true, true) })
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ({ x, y + 56 });
        // A default-constructed juce::Colour is passed as the background colour.
        look.drawButtonBackground (g, button, {}, over, down);
        look.drawButtonText (g, button, over, down);
        x += 96;
    }
    return y + 92;
}

void paintPalette (juce::Graphics& g, int y)
{
    heading (g, "ONYX PALETTE (THEME COLOURS 0 TO 19, ACCENT 0 TO 3)", y);
    // Twenty-four swatches at a 33-point pitch: the last starts at 16 + 23 * 33 = 775 and ends at
    // 803. Swatches 20 to 23 show accents 0 to 3, captioned a0 to a3.
    for (int i = 0; i < 24; ++i)
    {
        const auto colour = i < 20 ? theme().colour (i) : theme().accent[i - 20];
        // Over white and black halves, so that the translucent hairlines show.
        const juce::Rectangle<float> swatch (16.0f + (float) i * 33.0f, (float) y + 28, 28, 28);
        g.setColour (juce::Colours::white);
        g.fillRect (swatch.withHeight (14));
        g.setColour (juce::Colours::black);
        g.fillRect (swatch.withTrimmedTop (14));
        g.setColour (colour);
        g.fillRect (swatch);
        caption (g, i < 20 ? juce::String (i) : "a" + juce::String (i - 20), (int) swatch.getX() + 6, y + 72);
    }
}

juce::Image paintLookSheet()
{
    orvek::Accent accent;
    orvek::applySkin ((int) orvek::Skin::onyx, accent);
    auto look = orvek::LookAndFeel::getShared();
    // As the default look and feel, it also serves components and fonts that are never given one,
    // such as juce::Font(15.0f). It is reset to nullptr before returning.
    juce::LookAndFeel::setDefaultLookAndFeel (look.get());

    juce::Image image (juce::Image::ARGB, (int) (sheetWidth * scale), (int) (sheetHeight * scale), true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (orvek::onyx::ink);
        auto y = paintIcons (g, 16);
        y = paintFaces (g, y + 8);
        // paintMenu and paintComponents draw side by side in the same band from menuTop. Only
        // paintMenu's bottom moves y on.
        const auto menuTop = y + 8;
        y = paintMenu (g, *look, menuTop);
        paintComponents (g, *look, menuTop);
        y = paintButtons (g, *look, y + 16);
        paintPalette (g, y + 8);
    }
    // The default is reset while the shared pointer still holds the look.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    return image;
}

const orvek::sheet::Registration reg ("look", paintLookSheet);
} // namespace
