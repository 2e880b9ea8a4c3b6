// The onyx kit: plates in both finishes, glass, labels and the onyx widgets.
#include "Sheet.h"

#include "framework/ui/onyx/PlateRendering.h"

namespace
{
using namespace orvek::onyx;

constexpr float sheetScale = 2.0f;

void drawPlateAt (juce::Graphics& g, juce::Point<int> size, Finish finish, int seed, juce::Point<float> at)
{
    const auto image = renderPlate (size, sheetScale, finish, seed, { 0.3f * static_cast<float> (size.x), 6.4f },
                                    size.x >= 120 ? 18.0f : 12.0f);
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / sheetScale).translated (at.x - 32.0f, at.y - 32.0f));
}

juce::Image paintOnyxSheet()
{
    juce::Image sheet (juce::Image::ARGB, static_cast<int> (1800 * sheetScale), static_cast<int> (640 * sheetScale), true);
    juce::Graphics g (sheet);
    g.addTransform (juce::AffineTransform::scale (sheetScale));
    g.fillAll (juce::Colour (0xff050506));
    for (int column = 0; column < 2; ++column)
    {
        const auto finish = column == 0 ? Finish::purple : Finish::black;
        const float x0 = 40.0f + 900.0f * static_cast<float> (column);
        drawPlateAt (g, { 696, 150 }, finish, 17, { x0, 40.0f });
        drawPlateAt (g, { 696, 150 }, finish, 29, { x0, 230.0f });
        drawPlateAt (g, { 76, 516 }, finish, 37, { x0 + 740.0f, 40.0f });
    }
    return sheet;
}

const orvek::sheet::Registration reg ("onyx", [] { return paintOnyxSheet(); });
} // namespace
