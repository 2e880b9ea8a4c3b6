/*
 * Chooses the pixel scale cached pictures are rendered at, and places drawn images on whole device
 * pixels. The scale rule keeps its state in the enclosing OrvekEditor, reading liveResizing and
 * writing renderScale. A component outside such an editor just gets the clamped context scale. The
 * snapping helpers work from the component's offset in its top-level window, where the device
 * pixel grid is defined.
 */
#include "RenderScale.h"

#include "OrvekEditor.h"

#include <cmath>

namespace orvek
{
namespace
{
// lo is tested first, so it wins even when lo > hi.
float clampScale (float s, float lo, float hi) { return s < lo ? lo : std::min (s, hi); }
} // namespace

float renderScaleFor (float contextScale, bool liveResizing, float& recordedScale, float lo, float hi)
{
    const float s = clampScale (contextScale, lo, hi);
    // The recorded scale is replaced unless a live resize is running and a scale was recorded
    // before it; a recorded 0 is always replaced.
    if (! liveResizing || recordedScale <= 0.0f)
        recordedScale = s;
    // Clamped again because the recorded scale may have been stored under another lo..hi pair.
    return clampScale (recordedScale, lo, hi);
}

float renderScaleFor (juce::Graphics& g, juce::Component& component, float lo, float hi)
{
    const float s = g.getInternalContext().getPhysicalPixelScaleFactor();
    auto* editor = component.findParentComponentOfClass<OrvekEditor>();
    if (editor == nullptr)
        return clampScale (s, lo, hi);
    return renderScaleFor (s, editor->liveResizing, editor->renderScale, lo, hi);
}

std::optional<float> firstPaintRenderScale (float interfaceScale, float lo)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const float displayScale = display != nullptr ? (float) display->scale : 1.0f;
    // Expected pixels per unit compared with lo; e.g. interface 0.8 × display 2 × global 1 = 1.6 ≤
    // lo 2 gives 2, while 1.5 × 2 = 3 stays unknown until the first paint.
    if (interfaceScale * displayScale * juce::Desktop::getInstance().getGlobalScaleFactor() <= lo)
        return lo;
    return std::nullopt;
}

juce::Point<float> pixelSnappedPosition (juce::Point<float> origin, juce::Point<float> position, float scale)
{
    // Rounds the window-space position to the scale's grid, then converts back to component
    // coordinates; e.g. origin 10.3, position 5 and scale 2 give round(30.6) = 31, so 15.5 - 10.3
    // = 5.2.
    return { (float) std::round ((origin.x + position.x) * scale) / scale - origin.x,
             (float) std::round ((origin.y + position.y) * scale) / scale - origin.y };
}

void pixelSnapTransform (juce::Graphics& g, const juce::Component& component, const juce::Image& image,
                         juce::Point<float> position, float scale)
{
    juce::Point<float> origin;
    // A component that is its own top level, or has none, keeps the origin at 0,0.
    if (auto* top = component.getTopLevelComponent(); top != nullptr && top != &component)
        origin = top->getLocalPoint (&component, juce::Point<float>());
    const auto p = pixelSnappedPosition (origin, position, scale);
    // Shrinking by 1/scale makes each image pixel cover one device pixel.
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale).translated (p.x, p.y), false);
}

juce::Point<float> deviceOrigin (juce::Graphics& g, const juce::Component& component)
{
    const auto* top = component.getTopLevelComponent();
    if (top == nullptr || top == &component)
        return {};
    const auto origin = top->getLocalPoint (&component, juce::Point<float>());
    // Device pixels per unit of the top-level window: the context's scale less
    // the scaling of the components in between (the editor's canvas).
    const float unit = top->getLocalPoint (&component, juce::Point<float> (1.0f, 0.0f)).getDistanceFrom (origin);
    const float s = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Converts the window offset into device pixels; a zero unit length falls back to the raw
    // context scale.
    return origin * (unit > 0.0f ? s / unit : s);
}

void drawOnDevicePixels (juce::Graphics& g, const juce::Image& image, juce::Point<int> topLeft, juce::Point<float> origin)
{
    const float s = g.getInternalContext().getPhysicalPixelScaleFactor();
    const juce::Graphics::ScopedSaveState saved (g);
    // The lowest quality rounds the copy to the nearest whole pixel, so float
    // error can never turn it into a resampling.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setOpacity (1.0f);
    // The wanted device-pixel corner, taken relative to the component's device origin and
    // converted back to component units; e.g. topLeft 21, origin 20 and scale 2 give 0.5.
    const auto position = (topLeft.toFloat() - origin) / s;
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / s).translated (position), false);
}
} // namespace orvek
