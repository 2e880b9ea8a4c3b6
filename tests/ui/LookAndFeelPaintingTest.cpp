// What the look-and-feel paints: key caps, focus rings, popup items, text
// editors, the resize corner and tooltips, rendered into images.
#include "framework/ui/ApplySkin.h"
#include "framework/ui/KeyCap.h"
#include "framework/ui/LookAndFeel.h"
#include "framework/ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
void useSkin (int skin)
{
    orvek::Accent accent { juce::Colour (0xff4dffb0), juce::Colour (0xff1fb8a6), juce::Colour (0xff19a974),
                           juce::Colour (0xff85aeb1) };
    orvek::applySkin (skin, accent);
}

bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

template <typename Paint>
juce::Image render (int w, int h, Paint&& paint, juce::Colour background = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.fillAll (background);
    paint (g);
    return image;
}
} // namespace

TEST (KeyCap, GeometryAtPressZeroAndOne)
{
    const juce::Rectangle<float> r (10, 10, 40, 20);
    const struct
    {
        float press;
        juce::Rectangle<float> cap, skirt;
    } cases[] = {
        { 0.0f, { 10, 10, 40, 20 }, { 10, 10, 40, 23 } },  // the skirt shows as a 3 px band below
        { 0.5f, { 10, 11.5f, 40, 20 }, { 10, 11.5f, 40, 21.5f } },
        { 1.0f, { 10, 13, 40, 20 }, { 10, 13, 40, 20 } },  // sunk 3 px: the skirt is all behind the cap
    };
    for (const auto& c : cases)
    {
        const auto [cap, skirt] = orvek::keyCapGeometry (r, c.press);
        EXPECT_EQ (cap, c.cap) << c.press;
        EXPECT_EQ (skirt, c.skirt) << c.press;
    }
}

TEST (KeyCap, PaintedAtPressZeroAndOne)
{
    const auto colour = juce::Colour (0xffecece7);
    const juce::Rectangle<float> r (10, 10, 40, 20);
    const auto up = render (60, 40, [&] (juce::Graphics& g) { orvek::drawKeyCap (g, r, 4, colour, 0); });
    const auto down = render (60, 40, [&] (juce::Graphics& g) { orvek::drawKeyCap (g, r, 4, colour, 1); });
    // The middle of the cap is the colour; below it, at press 0, the darker skirt.
    EXPECT_TRUE (near (up.getPixelAt (30, 20), colour));
    EXPECT_TRUE (near (up.getPixelAt (30, 31), colour.darker (0.32f))) << up.getPixelAt (30, 31).toString();
    // At press 1 the cap's top edge has sunk 3 px, and the band below it is the cap.
    EXPECT_EQ (down.getPixelAt (30, 11).getAlpha(), 0);
    EXPECT_TRUE (near (down.getPixelAt (30, 31), colour)) << down.getPixelAt (30, 31).toString();
    // The highlight line one pixel under the top, on a bright cap: white at 0.55.
    EXPECT_GT (up.getPixelAt (30, 11).getBrightness(), colour.getBrightness());
}

TEST (KeyCap, FocusRingColourPerSkin)
{
    const juce::Rectangle<float> r (10, 10, 40, 20);
    for (int skin : { 0, 2 })
    {
        useSkin (skin);
        const auto ring = render (60, 40, [&] (juce::Graphics& g) { orvek::drawFocusRing (g, r, 4); });
        const auto expected = skin == 0 ? orvek::Theme::current().colour (11) : orvek::Theme::current().accent[0];
        // 2 px wide, centred 3 px outside the top edge.
        EXPECT_TRUE (near (ring.getPixelAt (30, 6), expected)) << skin << " " << ring.getPixelAt (30, 6).toString();
        EXPECT_EQ (ring.getPixelAt (30, 10).getAlpha(), 0);
    }
}

TEST (LookAndFeelPainting, NarrowPopupItemDrawsNoTextAndNoTick)
{
    useSkin (2);
    orvek::LookAndFeel look;
    const auto image = render (20, 30, [&] (juce::Graphics& g) {
        look.drawPopupMenuItem (g, { 0, 0, 20, 30 }, false, true, false, true, false, "Long item text", "Ctrl+S", nullptr, nullptr);
    });
    EXPECT_TRUE (isBlank (image));
}

TEST (LookAndFeelPainting, PopupItemStates)
{
    useSkin (2);
    orvek::LookAndFeel look;
    const auto& t = orvek::Theme::current();
    const auto background = t.colour (4);
    auto item = [&] (bool active, bool highlighted, bool ticked) {
        return render (200, 30, [&] (juce::Graphics& g) {
            look.drawPopupMenuItem (g, { 0, 0, 200, 30 }, false, active, highlighted, ticked, false, "Item", {}, nullptr, nullptr);
        }, background);
    };
    const auto plain = item (true, false, false);
    EXPECT_EQ (plain.getPixelAt (150, 15), background);
    const auto highlighted = item (true, true, false);
    EXPECT_TRUE (near (highlighted.getPixelAt (150, 15), background.overlaidWith (t.highlightFill())));
    // An inactive item is never highlighted.
    EXPECT_EQ (item (false, true, false).getPixelAt (150, 15), background);
    // The tick dot sits in the tick column, 14..26, centred at 20.
    const auto ticked = item (true, false, true);
    EXPECT_NE (ticked.getPixelAt (20, 15), background);
    EXPECT_EQ (plain.getPixelAt (20, 15), background);

    // A separator: a 1 px hairline at the middle, 8 px in from each side.
    const auto separator = render (100, 9, [&] (juce::Graphics& g) {
        look.drawPopupMenuItem (g, { 0, 0, 100, 9 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    });
    EXPECT_NE (separator.getPixelAt (8, 4).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (7, 4).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (92, 4).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (50, 3).getAlpha(), 0);
}

TEST (LookAndFeelPainting, TextEditorOutlineWithoutFocus)
{
    // A component takes the focus only in a window; the focused colour is tested as a rule below.
    useSkin (2);
    orvek::LookAndFeel look;
    juce::TextEditor editor;
    const auto background = orvek::Theme::current().colour (0);
    const auto image = render (80, 24, [&] (juce::Graphics& g) { look.drawTextEditorOutline (g, 80, 24, editor); }, background);
    EXPECT_TRUE (near (image.getPixelAt (40, 0), background.overlaidWith (orvek::Theme::current().colour (8))))
        << image.getPixelAt (40, 0).toString();
    EXPECT_EQ (image.getPixelAt (40, 1), background);
}

TEST (LookAndFeelPainting, TextEditorOutlineColourFollowsTheFocus)
{
    orvek::Accent accent { juce::Colour (0xff4dffb0), juce::Colour (0xff1fb8a6), juce::Colours::transparentBlack,
                           juce::Colour (0xff85aeb1) };
    orvek::applySkin (0, accent);
    EXPECT_EQ (orvek::LookAndFeel::textEditorOutlineColour (false), orvek::Theme::current().colour (8));
    // Under the instrument skin with a transparent accent 2: accent 0 darkened.
    EXPECT_EQ (orvek::LookAndFeel::textEditorOutlineColour (true),
               juce::Colour (0xff4dffb0).withMultipliedSaturation (0.85f).withMultipliedBrightness (0.82f));
    useSkin (2);
    EXPECT_EQ (orvek::LookAndFeel::textEditorOutlineColour (true), juce::Colour (0xffd8ccff));
}

TEST (LookAndFeelPainting, CornerResizerDotsExceptUnderInstrument)
{
    orvek::LookAndFeel look;
    useSkin (0);
    EXPECT_TRUE (isBlank (render (20, 20, [&] (juce::Graphics& g) { look.drawCornerResizer (g, 20, 20, true, false); })));
    useSkin (2);
    const auto over = render (20, 20, [&] (juce::Graphics& g) { look.drawCornerResizer (g, 20, 20, true, false); });
    const auto idle = render (20, 20, [&] (juce::Graphics& g) { look.drawCornerResizer (g, 20, 20, false, false); });
    for (auto [x, y] : { std::pair (14, 14), std::pair (9, 14), std::pair (14, 9) })
    {
        EXPECT_GT (over.getPixelAt (x, y).getAlpha(), idle.getPixelAt (x, y).getAlpha());
        EXPECT_GT (idle.getPixelAt (x, y).getAlpha(), 0);
    }
    EXPECT_EQ (over.getPixelAt (9, 9).getAlpha(), 0);
}

TEST (LookAndFeelPainting, TooltipBoxAndText)
{
    useSkin (0);
    orvek::LookAndFeel look;
    look.applyTheme();
    const auto image = render (120, 30, [&] (juce::Graphics& g) { look.drawTooltip (g, "Feedback", 120, 30); });
    // The instrument skin's tooltips are dark (theme colour 11).
    EXPECT_TRUE (near (image.getPixelAt (110, 15), orvek::Theme::current().colour (11)));
    bool textDrawn = false;
    for (int x = 12; x < 108; ++x)
        textDrawn = textDrawn || image.getPixelAt (x, 15) != image.getPixelAt (110, 15);
    EXPECT_TRUE (textDrawn);
}
