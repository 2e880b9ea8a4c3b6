#include "PlateImage.h"

#include "KeptPlates.h"
#include "framework/ui/RenderScale.h"

namespace orvek::onyx
{
void PlateImage::draw (juce::Graphics& g, juce::Component& owner, juce::Rectangle<int> plate, Finish finishToUse,
                       int seedToUse)
{
    const float s = renderScaleFor (g, owner, 2.0f, 4.0f);
    update (plate.getBottomRight() - plate.getPosition(), s, finishToUse, seedToUse);
    // The picture carries a 32-px margin for the shadows on every side.
    pixelSnapTransform (g, owner, image, plate.getPosition().toFloat() - juce::Point<float> (32.0f, 32.0f), scale);
}

void PlateImage::drawKept (juce::Graphics& g, juce::Component& owner, juce::Rectangle<int> plate, Finish finishToUse,
                           int seedToUse, PlateImage& kept)
{
    const float s = renderScaleFor (g, owner, 2.0f, 4.0f);
    const auto size = plate.getBottomRight() - plate.getPosition();
    if (needsRender (size, s, finishToUse, seedToUse))
    {
        // A picture rendered ahead is taken only at exactly the scale asked
        // for: then it is the very picture this paint would render.
        const auto ahead = takePlateRenderedAhead (seedToUse);
        if (ahead.scale == s && ! ahead.needsRender (size, s, finishToUse, seedToUse))
            *this = ahead;
        else if (! kept.needsRender (size, s, finishToUse, seedToUse))
            *this = kept;
    }
    draw (g, owner, plate, finishToUse, seedToUse);
    kept = *this;
}
} // namespace orvek::onyx
