/*
 * Paints the two plates from their cached pictures, then the engraved captions and the divider
 * lines on top. platesToRender reports the plate sizes with the same seeds that drawPlate uses, so
 * the pictures can be rendered before a first paint.
 */
#include "PlateLayout.h"
#include "VeskPlates.h"

#include "framework/ui/onyx/EngravedLabel.h"

namespace vesk
{
namespace
{
struct Caption
{
    const char* text;
    float centreX, baselineY, height, alpha;
};
} // namespace

void VeskPlates::paint (juce::Graphics& g)
{
    const auto upper = plateRects[0], lower = plateRects[1];
    // Before layout there is nothing to paint.
    if (upper.isEmpty())
        return;

    const auto f = finish();
    drawPlate (g, 0, upper, f, upperSeed);
    drawPlate (g, 1, lower, f, lowerSeed);

    const float x0 = (float) upper.getX(), y0 = (float) upper.getY(), w0 = (float) upper.getWidth();
    // The captions sit at fixed offsets from the upper plate's top-left corner; Freeze is placed
    // from the plate's right edge instead.
    const Caption captions[] = {
        { "Mode", x0 + 72.0f, y0 + 30.0f, 11.5f, 0.92f },
        { "Sync", x0 + 40.0f, y0 + 96.0f, 11.5f, 0.8f },
        { "Link", x0 + 104.0f, y0 + 96.0f, 11.5f, 0.8f },
    };
    for (const auto& c : captions)
        orvek::onyx::drawEngravedLabel (g, c.text, c.centreX, c.baselineY, c.height, c.alpha, 0.0f);

    for (const double offset : plateLayout::upperDividerOffsets (upper))
        paintDivider (g, upper, offset);

    orvek::onyx::drawEngravedLabel (g, "Freeze", x0 + w0 - 34.0f, y0 + 50.0f, 11.0f, 0.8f, 0.0f);

    for (const double offset : plateLayout::lowerDividerOffsets (lower))
        paintDivider (g, lower, offset);
}

std::vector<orvek::onyx::PlateToRender> VeskPlates::platesToRender() const
{
    if (plateRects[0].isEmpty())
        return {};
    // Bottom-right minus position gives the size as a point: a rectangle at (10, 20) sized 300 by
    // 100 gives (310, 120) - (10, 20) = (300, 100).
    const auto sizeOf = [] (juce::Rectangle<int> r) { return r.getBottomRight() - r.getPosition(); };
    return { { sizeOf (plateRects[0]), upperSeed }, { sizeOf (plateRects[1]), lowerSeed } };
}

void VeskPlates::drawPlate (juce::Graphics& g, int index, juce::Rectangle<int> plate, orvek::onyx::Finish f, int seed)
{
    plateCache[(size_t) index].drawKept (g, *this, plate, f, seed, orvek::onyx::keptPlate (seed));
}

void VeskPlates::paintDivider (juce::Graphics& g, juce::Rectangle<int> plate, double offset)
{
    const int x = plateLayout::dividerX (plate, offset);
    const int y = plate.getY() + plateLayout::dividerTop;
    // A dark line with a faint light line one pixel to its right reads as an engraved groove.
    g.setColour (juce::Colour (0xff000000).withAlpha (0.55f));
    g.fillRect (x, y, 1, plateLayout::dividerHeight);
    g.setColour (juce::Colour (0xffebebf2).withAlpha (0.12f));
    g.fillRect (x + 1, y, 1, plateLayout::dividerHeight);
}
} // namespace vesk
