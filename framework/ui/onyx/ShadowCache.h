#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>

namespace orvek::onyx
{
// Blurred drop shadows, rendered once per shape, colour and sub-pixel
// position and reused by every later paint.
class ShadowCache : public juce::DeletedAtShutdown
{
public:
    ~ShadowCache() override;

    // Draws the shadow of the path as juce::DropShadow (colour, radius,
    // offset) would, through the cache; `key` names the kind of shape.
    static void get (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius,
                     juce::Point<int> offset, const juce::String& key);

    // The cache entry a shadow is kept under: the position's fraction binned
    // to quarter pixels.
    static juce::String keyFor (juce::Rectangle<float> bounds, juce::Colour colour, int radius,
                                juce::Point<int> offset, const juce::String& key);

    // Number of shadows held (0 before the first use).
    static size_t size();

    // Past this many shadows, a new one empties the cache first.
    static constexpr size_t capacity = 256;

private:
    ShadowCache() = default;
    static ShadowCache& instance();

    std::unordered_map<juce::String, juce::Image> images;
    static ShadowCache* current;
};
} // namespace orvek::onyx
