/*
 * Keeps one rendered plate picture together with the size, scale, finish and seed it was rendered
 * with. needsRender compares a request against those stored values, rendered builds a new picture
 * through renderPlate, and update replaces the whole object only when needsRender asks for it. A
 * default-constructed picture has a null image, so its first update always renders.
 */
#include "PlateImage.h"

#include "PlateRendering.h"

#include <cmath>

namespace orvek::onyx
{
float PlateImage::cornerSizeFor (int plateWidth)
{
    // The threshold is inclusive: a width of 120 gets 18 and a width of 119 gets 12.
    return plateWidth >= 120 ? 18.0f : 12.0f;
}

bool PlateImage::needsRender (juce::Point<int> size, float renderScale, Finish finishToUse, int seedToUse) const
{
    // The scale is compared with a 0.01 tolerance, so small floating-point drift between paints
    // does not re-render.
    return image.isNull() || size.x != width || size.y != height || std::abs (renderScale - scale) > 0.01f
        || static_cast<int> (finishToUse) != finish || seedToUse != seed;
}

PlateImage PlateImage::rendered (juce::Point<int> size, float renderScale, Finish finishToUse, int seedToUse)
{
    PlateImage p;
    p.width = size.x;
    p.height = size.y;
    p.scale = renderScale;
    p.finish = static_cast<int> (finishToUse);
    p.seed = seedToUse;
    // The light spot sits at 30% of the width and 6.4 px down; a 200 px plate puts it at (60,
    // 6.4).
    p.image = renderPlate (size, renderScale, finishToUse, seedToUse, { 0.3f * static_cast<float> (size.x), 6.4f },
                           cornerSizeFor (size.x));
    return p;
}

bool PlateImage::update (juce::Point<int> size, float renderScale, Finish finishToUse, int seedToUse)
{
    if (! needsRender (size, renderScale, finishToUse, seedToUse))
        return false;
    *this = rendered (size, renderScale, finishToUse, seedToUse);
    return true;
}
} // namespace orvek::onyx
