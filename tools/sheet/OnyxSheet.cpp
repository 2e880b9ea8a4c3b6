// The onyx kit: the product's plates in both finishes, glass, an engraved
// label and the onyx widgets in their states.
#include "Sheet.h"

#include "framework/ui/ApplySkin.h"
#include "framework/ui/Icons.h"
#include "framework/ui/onyx/EngravedLabel.h"
#include "framework/ui/onyx/GlassDropdown.h"
#include "framework/ui/onyx/GlassPanel.h"
#include "framework/ui/onyx/GlassText.h"
#include "framework/ui/onyx/OnyxColours.h"
#include "framework/ui/onyx/PearlKey.h"
#include "framework/ui/onyx/PlateImage.h"
#include "framework/ui/onyx/PlateRendering.h"
#include "framework/ui/onyx/SegmentSwitch.h"

namespace
{
using namespace orvek::onyx;

constexpr float sheetScale = 2.0f;

// The plate is rendered at sheet scale, drawn back at 1/sheetScale, and placed 32 points up and
// left of at.
void drawPlateAt (juce::Graphics& g, juce::Point<int> size, Finish finish, int seed, juce::Point<float> at)
{
    // For the 820-wide widget plate the first value of the pair is 0.3 * 820 = 246.
    const auto image = renderPlate (size, sheetScale, finish, seed, { 0.3f * static_cast<float> (size.x), 6.4f },
                                    PlateImage::cornerSizeFor (size.x));
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / sheetScale).translated (at.x - 32.0f, at.y - 32.0f));
}

void paintAt (juce::Graphics& g, juce::Component& c, juce::Rectangle<int> bounds)
{
    // Bounds are set first, so getLocalBounds gives the clip size. Only paint is called, not the
    // children's painting.
    c.setBounds (bounds);
    const juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (bounds.getPosition());
    g.reduceClipRegion (c.getLocalBounds());
    c.paint (g);
}

void caption (juce::Graphics& g, const juce::String& text, float x, float y)
{
    drawEngravedLabel (g, text, x, y, 9.0f, 0.7f, 0.0f);
}

// One row of every widget state on a plate of the finish.
void paintWidgets (juce::Graphics& g, Finish finish, juce::Point<float> at)
{
    drawPlateAt (g, { 820, 170 }, finish, 17, at);
    // The finish is captured by value, so every widget below reads this row's finish.
    const auto getFinish = [finish] { return finish; };
    const int x0 = static_cast<int> (at.x), y0 = static_cast<int> (at.y);

    drawGlassPanel (g, { at.x + 30.0f, at.y + 40.0f, 84.0f, 26.0f }, finish);
    // The text goes on the same rectangle as the glass panel behind it.
    drawGlassText (g, { at.x + 30.0f, at.y + 40.0f, 84.0f, 26.0f }, "12.5", 14.0f, "ms", 1.0f, false, pearl);
    caption (g, "glass", at.x + 72.0f, at.y + 90.0f);

    drawEngravedLabel (g, "Feedback", at.x + 72.0f, at.y + 130.0f, 11.5f, 0.92f, 0.0f);

    const char* dropdownStates[] = { "normal", "hovered", "disabled" };
    for (int i = 0; i < 3; ++i)
    {
        GlassDropdown dropdown;
        dropdown.getText = [] { return juce::String ("Ping-Pong"); };
        dropdown.getFinish = getFinish;
        dropdown.hovered = i == 1;
        dropdown.setEnabled (i != 2);
        // Dropdowns at x0 + 150, 280 and 410. Each caption is placed at x + 58, half the 116
        // width.
        const int x = x0 + 150 + i * 130;
        paintAt (g, dropdown, { x, y0 + 40, 116, 28 });
        caption (g, dropdownStates[i], static_cast<float> (x + 58), at.y + 90.0f);
    }

    for (int i = 0; i < 2; ++i)
    {
        SegmentSwitch sw ({ "OFF", "ON" }, true, "Sync");
        sw.getFinish = getFinish;
        sw.selectedIndex = i;
        const int x = x0 + 150 + i * 90;
        // Switches at 90-point steps, with selectedIndex 0 and then 1.
        paintAt (g, sw, { x, y0 + 110, 72, 24 });
        caption (g, i == 0 ? "off" : "on", static_cast<float> (x + 36), at.y + 155.0f);
    }

    const char* keyStates[] = { "lit", "unlit", "hovered" };
    for (int i = 0; i < 3; ++i)
    {
        PearlKey key (orvek::powerIcon(), "Freeze");
        const bool lit = i == 0;
        key.isOn = [lit] { return lit; };
        key.hovered = i == 2;
        // Keys at x0 + 560, 630 and 700, each 40 x 40.
        const int x = x0 + 560 + i * 70;
        paintAt (g, key, { x, y0 + 40, 40, 40 });
        caption (g, keyStates[i], static_cast<float> (x + 20), at.y + 100.0f);
    }
}

juce::Image paintOnyxSheet()
{
    orvek::Accent accent;
    orvek::applySkin (2, accent);

    // 1800 x 900 points gives a 3600 x 1800 pixel image.
    juce::Image sheet (juce::Image::ARGB, static_cast<int> (1800 * sheetScale), static_cast<int> (900 * sheetScale), true);
    juce::Graphics g (sheet);
    g.addTransform (juce::AffineTransform::scale (sheetScale));
    g.fillAll (ink);
    for (int column = 0; column < 2; ++column)
    {
        const auto finish = column == 0 ? Finish::purple : Finish::black;
        // Two columns 900 points apart: the purple finish on the left, black on the right.
        const float x0 = 40.0f + 900.0f * static_cast<float> (column);
        drawPlateAt (g, { 696, 150 }, finish, 17, { x0, 40.0f });
        drawPlateAt (g, { 696, 150 }, finish, 29, { x0, 230.0f });
        // A tall 76 x 516 plate, the size KnobSheet gives the output strip.
        drawPlateAt (g, { 76, 516 }, finish, 37, { x0 + 740.0f, 40.0f });
        paintWidgets (g, finish, { x0, 640.0f });
    }
    return sheet;
}

const orvek::sheet::Registration reg ("onyx", [] { return paintOnyxSheet(); });
} // namespace
