/*
 * Keeps rendered drop shadows in a lazily created singleton map. Entries are keyed by shape kind,
 * size in quarter pixels, the position's fraction binned to quarter pixels, colour, radius and
 * offset. A miss renders the shadow once into a padded image, with the path moved to the same
 * fractional position. Every call then draws that image at the whole-pixel part of the path's
 * position. Destruction clears the static pointer, so a later call builds a fresh cache.
 */
#include "ShadowCache.h"

#include <cmath>

namespace orvek::onyx
{
namespace
{
int roundAway (float v)
{
    return static_cast<int> (std::round (v));
}

float quarterFraction (float v)
{
    // This keeps the fraction, rounded to quarters. 10.3 gives 0.25, while 10.9 gives 1.0, which
    // is a different key from 0.0.
    return std::round ((v - std::floor (v)) * 4.0f) / 4.0f;
}
} // namespace

ShadowCache* ShadowCache::current = nullptr;

ShadowCache::~ShadowCache()
{
    current = nullptr;
}

ShadowCache& ShadowCache::instance()
{
    if (current == nullptr)
        current = new ShadowCache();
    return *current;
}

size_t ShadowCache::size()
{
    return current != nullptr ? current->images.size() : 0;
}

juce::String ShadowCache::keyFor (juce::Rectangle<float> b, juce::Colour colour, int radius, juce::Point<int> offset,
                                  const juce::String& key)
{
    // Width and height are stored in quarter pixels, so sizes that differ by less than about an
    // eighth of a pixel share an entry.
    return key + ":" + juce::String (roundAway (b.getWidth() * 4.0f)) + "x" + juce::String (roundAway (b.getHeight() * 4.0f))
         + ":" + juce::String (quarterFraction (b.getX())) + "," + juce::String (quarterFraction (b.getY()))
         + ":" + juce::String (colour.getARGB()) + ":" + juce::String (radius)
         + ":" + juce::String (offset.x) + "," + juce::String (offset.y);
}

void ShadowCache::get (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius,
                       juce::Point<int> offset, const juce::String& key)
{
    auto& cache = instance();
    const auto b = path.getBounds();
    const float fx = quarterFraction (b.getX()), fy = quarterFraction (b.getY());
    // This is the room left around the path on every side for the blur.
    const int m = radius + 2;
    // A negative offset throws the shadow left or up, so that much extra room is reserved on that
    // side.
    const int mx = juce::jmax (0, -offset.x), my = juce::jmax (0, -offset.y);

    const auto name = keyFor (b, colour, radius, offset, key);
    auto found = cache.images.find (name);
    if (found == cache.images.end())
    {
        // Once the map holds more than the capacity, a miss empties it entirely rather than
        // evicting one entry.
        if (cache.images.size() > capacity)
            cache.images.clear();
        // For example, a 20 x 10 path with radius 4 and offset (2, 3) gets a 36 x 27 image: 2 +
        // ceil (20 + 12) + 2 by 3 + ceil (10 + 12) + 2.
        const int w = std::abs (offset.x) + static_cast<int> (std::ceil (b.getWidth() + 2.0f * static_cast<float> (m))) + 2;
        const int h = std::abs (offset.y) + static_cast<int> (std::ceil (b.getHeight() + 2.0f * static_cast<float> (m))) + 2;
        juce::Image image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
        {
            juce::Graphics ig (image);
            auto moved = path;
            // The bounds' corner lands at the margin plus the binned fraction, which matches where
            // it will fall on screen.
            moved.applyTransform (juce::AffineTransform::translation (static_cast<float> (mx + m) + fx - b.getX(),
                                                                      static_cast<float> (my + m) + fy - b.getY()));
            juce::DropShadow (colour, radius, offset).drawForPath (ig, moved);
        }
        found = cache.images.emplace (name, image).first;
    }

    // The image is drawn at the floor of the position. The fraction baked into the image restores
    // the path's position to within a quarter pixel.
    g.drawImageAt (found->second, static_cast<int> (std::floor (b.getX())) - mx - m,
                   static_cast<int> (std::floor (b.getY())) - my - m);
}
} // namespace orvek::onyx
