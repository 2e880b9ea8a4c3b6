/*
 * Draws drop shadows for paths. The path is filled white into a single-channel image covering the
 * shadow's reach, and blurTriplets smears it with repeated rounded three-tap means, first along
 * rows and then along columns. The result is drawn as an alpha mask in the shadow's colour. The
 * row pass transposes the image, so both passes run down columns and touch whole rows at a time.
 */
#include "PathShadow.h"

#include <vector>

namespace orvek::onyx
{
namespace
{
// Repeated three-tap means down every column of a rows x cols block at once;
// each column gets exactly the arithmetic of JUCE's one-column pass.
void blurColumns (juce::uint8* data, int rows, int cols, int stride, int repetitions)
{
    // These hold the unblurred values of the row above, since rows are overwritten in place as the
    // pass moves down.
    std::vector<juce::uint8> previous (static_cast<size_t> (cols)), current (static_cast<size_t> (cols));
    for (int rep = 0; rep < repetitions; ++rep)
    {
        auto* first = data;
        auto* second = data + stride;
        for (int x = 0; x < cols; ++x)
        {
            previous[static_cast<size_t> (x)] = first[x];
            // Outside the edge counts as zero, but the sum is still divided by three with +1
            // rounding; 255 over 255 gives (510 + 1) / 3 = 170.
            first[x] = static_cast<juce::uint8> ((first[x] + second[x] + 1u) / 3u);
        }
        for (int y = 1; y < rows - 1; ++y)
        {
            auto* row = data + y * stride;
            const auto* below = row + stride;
            for (int x = 0; x < cols; ++x)
            {
                const auto here = row[x];
                // For example, 10, 20 and 30 give (60 + 1) / 3 = 20.
                row[x] = static_cast<juce::uint8> ((previous[static_cast<size_t> (x)] + here + below[x] + 1u) / 3u);
                current[static_cast<size_t> (x)] = here;
            }
            // The original row just read becomes the row above for the next one.
            std::swap (previous, current);
        }
        auto* last = data + (rows - 1) * stride;
        for (int x = 0; x < cols; ++x)
            last[x] = static_cast<juce::uint8> ((previous[static_cast<size_t> (x)] + last[x] + 1u) / 3u);
    }
}

void transpose (const juce::uint8* source, int rows, int cols, int sourceStride, juce::uint8* dest, int destStride)
{
    // Copies in 32 x 32 tiles to keep reads and writes close together in memory.
    constexpr int block = 32;
    for (int y0 = 0; y0 < rows; y0 += block)
        for (int x0 = 0; x0 < cols; x0 += block)
            for (int y = y0; y < std::min (rows, y0 + block); ++y)
                for (int x = x0; x < std::min (cols, x0 + block); ++x)
                    dest[x * destStride + y] = source[y * sourceStride + x];
}
} // namespace

void blurTriplets (juce::Image& image, int repetitions)
{
    const juce::Image::BitmapData bm (image, juce::Image::BitmapData::readWrite);
    const int width = bm.width, height = bm.height;
    // Only single-channel images are handled, with more than two pixels each way so that the first
    // and last rows differ from the middle ones.
    jassert (width > 2 && height > 2 && bm.pixelStride == 1);

    // Along the rows: blur the columns of the transposed image.
    std::vector<juce::uint8> transposed (static_cast<size_t> (width) * static_cast<size_t> (height));
    // The transposed copy has width rows of height pixels each, packed with no padding.
    transpose (bm.data, height, width, bm.lineStride, transposed.data(), height);
    blurColumns (transposed.data(), width, height, height, repetitions);
    transpose (transposed.data(), width, height, height, bm.data, bm.lineStride);

    blurColumns (bm.data, height, width, bm.lineStride, repetitions);
}

void drawPathShadow (juce::Graphics& g, const juce::Path& path, const juce::DropShadow& shadow)
{
    const int radius = shadow.radius;
    jassert (radius > 0);
    // The area reaches radius + 1 around the offset path, but only near the clip. The clip is
    // expanded by the same amount so pixels just outside it still blur into it.
    const auto area = (path.getBounds().getSmallestIntegerContainer() + shadow.offset)
                          .expanded (radius + 1)
                          .getIntersection (g.getClipBounds().expanded (radius + 1));
    // blurTriplets needs more than two pixels each way.
    if (area.getWidth() <= 2 || area.getHeight() <= 2)
        return;

    juce::Image rendered (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g2 (rendered);
        g2.setColour (juce::Colours::white);
        g2.fillPath (path, juce::AffineTransform::translation (static_cast<float> (shadow.offset.x - area.getX()),
                                                               static_cast<float> (shadow.offset.y - area.getY())));
    }
    // Runs 2 x radius passes each way.
    blurTriplets (rendered, 2 * radius);

    g.setColour (shadow.colour);
    // With the last argument true, the single-channel image serves as alpha for the current
    // colour.
    g.drawImageAt (rendered, area.getX(), area.getY(), true);
}
} // namespace orvek::onyx
