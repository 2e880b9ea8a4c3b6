// The shared look-and-feel: its lifetime, the colours it copies from the
// theme, the faces behind JUCE's default font and its fonts and sizes.
#include "framework/ui/ApplySkin.h"
#include "framework/ui/Fonts.h"
#include "framework/ui/LookAndFeel.h"
#include "framework/ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
// One accent set is used with every skin here, so colours that differ between runs come only from
// the skin chosen.
const orvek::Accent productAccent { juce::Colour (0xff4dffb0), juce::Colour (0xff1fb8a6), juce::Colour (0xff19a974),
                                    juce::Colour (0xff85aeb1) };

void useSkin (int skin)
{
    // applySkin is handed a local copy, which keeps the file-wide constant out of its reach.
    auto accent = productAccent;
    orvek::applySkin (skin, accent);
}
} // namespace

// getShared hands out one object for as long as any caller holds it, and makes a new one once
// every holder has let go.
TEST (LookAndFeel, OneSharedObjectWhileHeldThenANewOne)
{
    useSkin (2);
    auto first = orvek::LookAndFeel::getShared();
    auto second = orvek::LookAndFeel::getShared();
    EXPECT_EQ (first, second);
    // A count of 2 with two local holders shows that getShared keeps no owning reference of its
    // own; if it did, the object could never expire below.
    EXPECT_EQ (first.use_count(), 2);
    // A new object is themed when it is made.
    EXPECT_EQ (first->findColour (juce::PopupMenu::backgroundColourId), orvek::Theme::current().colour (4));

    // A weak_ptr watches the object without keeping it alive, so its expiry shows exactly when the
    // last holder is gone.
    std::weak_ptr<orvek::LookAndFeel> watch = first;
    first.reset();
    EXPECT_FALSE (watch.expired());
    second.reset();
    EXPECT_TRUE (watch.expired());

    useSkin (0);
    auto fresh = orvek::LookAndFeel::getShared();
    // The new object reports skin 0's menu background, so it was themed for the skin current when
    // it was made.
    EXPECT_EQ (fresh->findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xffecece7));
}

// For each of the three skins, a fresh object is themed, and every listed JUCE colour id must
// equal its theme palette entry or derived colour.
TEST (LookAndFeel, ApplyThemeSetsJuceColours)
{
    for (int skin = 0; skin < 3; ++skin)
    {
        useSkin (skin);
        orvek::LookAndFeel look;
        look.applyTheme();
        const auto& t = orvek::Theme::current();
        const auto c = [&t] (int i) { return t.colour (i); };
        // Skin 0 is the instrument skin. It alone takes the caret colour from palette 11, and it
        // inverts the tooltip, using a palette 11 background and palette 4 text.
        const auto instrument = skin == 0;
        const std::pair<int, juce::Colour> cases[] = {
            { juce::ResizableWindow::backgroundColourId, c (1) },
            { juce::PopupMenu::backgroundColourId, c (4) },
            { juce::PopupMenu::textColourId, c (11) },
            { juce::PopupMenu::highlightedBackgroundColourId, t.highlightFill() },
            { juce::PopupMenu::highlightedTextColourId, c (11) },
            { juce::TextEditor::backgroundColourId, c (0) },
            { juce::TextEditor::textColourId, c (11) },
            { juce::TextEditor::highlightColourId, t.activeColour().withAlpha (0.35f) },
            { juce::TextEditor::outlineColourId, c (8) },
            { juce::TextEditor::focusedOutlineColourId, t.activeColour() },
            { juce::CaretComponent::caretColourId, instrument ? c (11) : t.accent[0] },
            { juce::AlertWindow::backgroundColourId, c (4) },
            { juce::AlertWindow::textColourId, c (11) },
            { juce::AlertWindow::outlineColourId, c (8) },
            { juce::TextButton::buttonColourId, c (5) },
            { juce::TextButton::textColourOffId, c (11) },
            { juce::TextButton::textColourOnId, c (11) },
            { juce::ScrollBar::thumbColourId, c (8) },
            { juce::TooltipWindow::backgroundColourId, instrument ? c (11) : c (4) },
            { juce::TooltipWindow::textColourId, instrument ? c (4) : c (11) },
            { juce::TooltipWindow::outlineColourId, c (8) },
        };
        for (const auto& [id, colour] : cases)
            EXPECT_EQ (look.findColour (id), colour) << "skin " << skin << " id 0x" << std::hex << id;

        using UI = juce::LookAndFeel_V4::ColourScheme::UIColour;
        // applyTheme also fills the LookAndFeel_V4 colour scheme, which JUCE's stock widgets read.
        auto& scheme = look.getCurrentColourScheme();
        const std::pair<UI, juce::Colour> schemeCases[] = {
            { UI::windowBackground, c (1) }, { UI::widgetBackground, c (3) }, { UI::menuBackground, c (4) },
            { UI::outline, c (7) },          { UI::defaultText, c (11) },     { UI::defaultFill, c (4) },
            { UI::highlightedText, c (0) },  { UI::highlightedFill, t.accent[0] }, { UI::menuText, c (11) },
        };
        for (const auto& [ui, colour] : schemeCases)
            EXPECT_EQ (scheme.getUIColour (ui), colour) << "skin " << skin << " ui " << (int) ui;
    }
}

// One object serves every skin, so the face follows the skin current at each call. Skin 2 gives
// Roboto Condensed Medium for plain and bold alike. Skins 0 and 1 give Geist, Regular or SemiBold
// by weight.
TEST (LookAndFeel, DefaultSansSerifIsTheSkinsFace)
{
    orvek::LookAndFeel look;
    const struct
    {
        int skin;
        bool bold;
        const char* family;
        const char* style;
    } cases[] = {
        { 2, false, "Roboto Condensed", "Medium" }, { 2, true, "Roboto Condensed", "Medium" },
        { 1, false, "Geist", "Regular" },           { 1, true, "Geist", "SemiBold" },
        { 0, false, "Geist", "Regular" },           { 0, true, "Geist", "SemiBold" },
    };
    for (const auto& c : cases)
    {
        useSkin (c.skin);
        const auto face = look.getTypefaceForFont (juce::Font (15.0f, c.bold ? juce::Font::bold : juce::Font::plain));
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), c.family) << c.skin << c.bold;
        EXPECT_EQ (face->getStyle(), c.style) << c.skin << c.bold;
    }
    // Other names go to JUCE, which never gives null.
    EXPECT_NE (look.getTypefaceForFont (juce::Font ("No Such Family", 12.0f, 0)), nullptr);
}

TEST (LookAndFeel, JuceWidgetsFollowTheSkinAfterAChange)
{
    auto look = orvek::LookAndFeel::getShared();
    // Making the shared object JUCE's default routes every default Font's typeface lookup through
    // it.
    juce::LookAndFeel::setDefaultLookAndFeel (look.get());
    useSkin (2);
    EXPECT_EQ (juce::Font (14.0f).getTypefacePtr()->getName(), "Roboto Condensed");
    // applySkin clears JUCE's typeface cache, so the next default font is resolved anew.
    useSkin (1);
    EXPECT_EQ (juce::Font (14.0f).getTypefacePtr()->getName(), "Geist");
    // The default is cleared before this test's holder is released, so JUCE is not left pointing
    // at an object that may be destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

// Skin 2 uses Inter at the base heights. Skins 0 and 1 use Geist at 1.12 times those heights, for
// example 13 to 14.56 and 12.5 to 14. The style is the same under every skin.
TEST (LookAndFeel, FontsPerSkin)
{
    orvek::LookAndFeel look;
    juce::TextButton button;
    const struct
    {
        const char* what;
        std::function<juce::Font()> get;
        float onyxHeight, otherHeight;
        const char* onyxStyle;
    } cases[] = {
        { "text button", [&] { return look.getTextButtonFont (button, 24); }, 13.0f, 14.56f, "Medium" },
        { "popup menu", [&] { return look.getPopupMenuFont(); }, 13.0f, 14.56f, "Regular" },
        { "alert title", [&] { return look.getAlertWindowTitleFont(); }, 16.0f, 17.92f, "SemiBold" },
        { "alert message", [&] { return look.getAlertWindowMessageFont(); }, 14.0f, 15.68f, "Regular" },
        { "alert", [&] { return look.getAlertWindowFont(); }, 13.5f, 15.12f, "Regular" },
        { "menu semibold", [] { return orvek::LookAndFeel::menuSemiBoldFont(); }, 13.0f, 14.56f, "SemiBold" },
        { "tooltip", [] { return orvek::LookAndFeel::tooltipFont(); }, 12.5f, 14.0f, "Regular" },
    };
    for (int skin : { 2, 1, 0 })
    {
        useSkin (skin);
        for (const auto& c : cases)
        {
            const auto font = c.get();
            EXPECT_EQ (font.getTypefaceName(), skin == 2 ? "Inter" : "Geist") << c.what << " skin " << skin;
            EXPECT_EQ (font.getTypefaceStyle(), c.onyxStyle) << c.what << " skin " << skin;
            // The tolerance absorbs float rounding in scaled heights such as 14.56.
            EXPECT_NEAR (font.getHeight(), skin == 2 ? c.onyxHeight : c.otherHeight, 1e-4) << c.what << " skin " << skin;
        }
    }
    // Checked once, after the skin loop, while skin 0 is current.
    EXPECT_EQ (look.getPopupMenuBorderSize(), 6);
}

TEST (LookAndFeel, IdealPopupMenuItemSizes)
{
    orvek::LookAndFeel look;
    for (int skin : { 2, 0 })
    {
        useSkin (skin);
        int w = 0, h = 0;
        // A separator measures 50 by 9, whatever its text and whatever standard height is passed.
        look.getIdealPopupMenuItemSize ("anything", true, 40, w, h);
        EXPECT_EQ (w, 50);
        EXPECT_EQ (h, 9);
        for (auto* text : { "Save preset", "Copy A to B", "" })
        {
            look.getIdealPopupMenuItemSize (text, false, 40, w, h);
            const auto width = orvek::LookAndFeel::menuSemiBoldFont().getStringWidthFloat (text);
            // Other items are the semibold menu text width rounded up plus 56, so empty text gives
            // 56; their height is 30 each time.
            EXPECT_EQ (w, (int) std::ceil (width) + 56) << text;
            EXPECT_EQ (h, 30) << "the standard height is ignored";
        }
    }
}
