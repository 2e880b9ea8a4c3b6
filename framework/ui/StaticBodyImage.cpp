#include "StaticBodyImage.h"

#include "RenderScale.h"

#include <cmath>
#include <cstring>

namespace orvek
{
namespace
{
// Device pixels per unit of the top-level window. A display's scale is a
// simple fraction: taking it exactly keeps float error out of the picture.
float topLevelScale (float deviceScale, const juce::Component& owner)
{
    const auto* top = owner.getTopLevelComponent();
    const auto origin = top->getLocalPoint (&owner, juce::Point<float>());
    const float unit = top->getLocalPoint (&owner, juce::Point<float> (1.0f, 0.0f)).getDistanceFrom (origin);
    const float k = unit > 0.0f ? deviceScale / unit : deviceScale;
    const float simple = std::round (k * 1024.0f) / 1024.0f;
    return std::abs (simple - k) < 1.0e-4f ? simple : k;
}

// Sets the context up for the owner's parent the way a paint of the whole
// top-level window does, the same transforms in the same order, so that the
// picture's pixels are that paint's to the last bit.
void enterParentAsAWindowPaintDoes (juce::Graphics& g, const juce::Component& owner, float k)
{
    g.addTransform (juce::AffineTransform::scale (k));
    juce::Array<const juce::Component*> chain;
    for (auto* c = owner.getParentComponent(); c != nullptr && c->getParentComponent() != nullptr; c = c->getParentComponent())
        chain.insert (0, c);
    for (const auto* c : chain)
    {
        if (c->isTransformed())
            g.addTransform (c->getTransform());
        g.setOrigin (c->getPosition());
    }
}

void copyArea (juce::Image& from, juce::Rectangle<int> area, juce::Image& to)
{
    const juce::Image::BitmapData source (from, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                          juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData target (to, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
        std::memcpy (target.getLinePointer (y), source.getLinePointer (y), (size_t) (area.getWidth() * source.pixelStride));
}
} // namespace

bool StaticBodyImage::Key::operator== (const Key& o) const
{
    return bounds == o.bounds && parentSize == o.parentSize && scale == o.scale && origin == o.origin
        && variant == o.variant && generation == o.generation;
}

void StaticBodyImage::paintUnderneath (juce::Graphics& g, juce::Component& owner)
{
    auto* parent = owner.getParentComponent();
    if (parent == nullptr)
        return;
    const juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (-owner.getPosition());
    parent->paint (g);
}

void StaticBodyImage::draw (juce::Graphics& g, juce::Component& owner, const juce::String& variant,
                            const std::function<void (juce::Graphics&)>& paintBody)
{
    const float s = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto origin = deviceOrigin (g, owner);
    auto* parent = owner.getParentComponent();
    const Key wanted { owner.getBounds(), parent != nullptr ? parent->getLocalBounds().getBottomRight() : juce::Point<int>(),
                       s, origin, variant, generation };

    if (parent != nullptr && (image.isNull() || wanted != key))
    {
        // The device pixels the component touches, and one more on every side
        // for the float error of a paint at another origin.
        const auto area = juce::Rectangle<float> (origin.x, origin.y, s * (float) owner.getWidth(), s * (float) owner.getHeight())
                              .getSmallestIntegerContainer()
                              .expanded (1);
        // A window-sized picture of which only the area is ever touched.
        juce::Image window (juce::Image::ARGB, std::max (1, area.getRight()), std::max (1, area.getBottom()), false);
        {
            juce::Graphics wg (window);
            wg.reduceClipRegion (area);
            enterParentAsAWindowPaintDoes (wg, owner, topLevelScale (s, owner));
            const auto inParent = owner.getBounds();
            {
                const juce::Graphics::ScopedSaveState saved (wg);
                wg.reduceClipRegion (inParent.expanded (1));
                parent->paint (wg);
            }
            wg.reduceClipRegion (inParent);
            wg.setOrigin (inParent.getPosition());
            paintBody (wg);
        }
        image = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), false);
        copyArea (window, area, image);
        imageTopLeft = area.getPosition();
        key = wanted;
        ++renderCount;
    }
    drawOnDevicePixels (g, image, imageTopLeft, origin);
}
} // namespace orvek
