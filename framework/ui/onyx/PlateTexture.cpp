/*
 * Builds a plate face texture in layers. renderBase writes every pixel directly: a diagonal
 * three-colour gradient changed by two noise grids and by per-pixel random noise. Then, under a
 * unitScale transform, the later layers draw glows, wavy bands, flow lines, vortex halos, a dot
 * grid, scratches and an edge shade in plate units. The layers that take random numbers take them
 * from the same seed in call order, so reordering, adding or removing a random draw changes every
 * later layer. drawVortexHalos, drawDots and drawEdgeShade take no random numbers.
 */
#include "PlateTexture.h"

#include "FinishPalette.h"
#include "FlowLines.h"
#include "NoiseGrid.h"
#include "PlateRandom.h"

#include <cmath>
#include <vector>

namespace orvek::onyx
{
namespace
{
// The colours of one base gradient segment at every tween amount, as
// juce::Colour::interpolatedWith computes them.
struct ColourRamp
{
    // The 256 tweens of a segment are computed once, so colouring a pixel costs one table lookup.
    ColourRamp (juce::Colour from, juce::Colour to) : start (from), end (to)
    {
        for (juce::uint32 amount = 0; amount < 256; ++amount)
        {
            juce::PixelARGB c (from.getPixelARGB());
            c.tween (to.getPixelARGB(), amount);
            c.unpremultiply();
            steps[amount] = juce::Colour (c);
        }
    }

    juce::Colour at (float proportion) const noexcept
    {
        // The ends are returned exactly; in between the proportion rounds to one of 256 steps, and
        // 0.5 picks step 128.
        if (proportion <= 0.0f)
            return start;
        if (proportion >= 1.0f)
            return end;
        return steps[static_cast<size_t> (juce::roundToInt (proportion * 255.0f))];
    }

    juce::Colour start, end;
    juce::Colour steps[256];
};

juce::uint8 scaledChannel (juce::uint8 channel, float factor) noexcept
{
    // Clamping keeps a brightened channel from wrapping: 250 × 1.1 = 275 becomes 255.
    return static_cast<juce::uint8> (juce::jlimit (0.0f, 255.0f, static_cast<float> (channel) * factor));
}

void renderBase (juce::Image& image, float unitScale, const FinishPalette& p, std::uint32_t& seed)
{
    const int width = image.getWidth(), height = image.getHeight();
    // The two noise grids are sized in pixels from 34 and 7 plate units, so the noise keeps its
    // look at every scale.
    const NoiseGrid coarse (width, height, 34.0f * unitScale, seed);
    const NoiseGrid fine (width, height, 7.0f * unitScale, seed);
    const ColourRamp first (p[0], p[1]), second (p[1], p[2]);

    // Everything that depends on the column alone, computed once.
    struct Column
    {
        float t;
        NoiseGrid::Axis coarse, fine;
    };
    // The gradient share and the noise axes of each column are computed once and reused on every
    // row.
    std::vector<Column> columns (static_cast<size_t> (width));
    for (int c = 0; c < width; ++c)
        columns[static_cast<size_t> (c)] = { 0.55f * static_cast<float> (c) / static_cast<float> (width),
                                             coarse.axis (static_cast<float> (c)), fine.axis (static_cast<float> (c)) };

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int r = 0; r < height; ++r)
    {
        // t = 0.55 c / width + 0.45 r / height runs from 0 at the top-left toward 1 at the
        // bottom-right.
        const float rowT = 0.45f * static_cast<float> (r) / static_cast<float> (height);
        const auto coarseRow = coarse.axis (static_cast<float> (r));
        const auto fineRow = fine.axis (static_cast<float> (r));
        auto* line = pixels.getLinePointer (r);
        for (int c = 0; c < width; ++c)
        {
            const auto& column = columns[static_cast<size_t> (c)];
            const float t = column.t + rowT;
            // The gradient is split at 0.6: t = 0.3 reads first.at(0.5), between p[0] and p[1],
            // and t = 0.8 reads second.at(0.5), between p[1] and p[2].
            const auto base = t < 0.6f ? first.at (t / 0.6f) : second.at ((t - 0.6f) / 0.4f);

            const float a = coarse.sample (column.coarse, coarseRow);
            const float b = fine.sample (column.fine, fineRow);
            // Coarse noise adds up to ±0.1, fine up to ±0.035 and random up to ±0.04. One random
            // number is drawn per pixel in row order, so the image size changes what the later
            // layers get.
            const float n = (b - 0.5f) * 0.07f + (a - 0.5f) * 0.2f + (nextPlateRandom (seed) - 0.5f) * 0.08f;

            // The caller makes an RGB image, so each pixel is a PixelRGB pixelStride bytes from
            // the previous one.
            auto* pixel = reinterpret_cast<juce::PixelRGB*> (line + c * pixels.pixelStride);
            // Blue is scaled by 0.9 n, so the noise shifts blue less than red and green.
            pixel->setARGB (255, scaledChannel (base.getRed(), 1.0f + n), scaledChannel (base.getGreen(), 1.0f + n),
                            scaledChannel (base.getBlue(), 1.0f + 0.9f * n));
        }
    }
}

void drawGlows (juce::Graphics& g, float fw, float fh, juce::Colour tint, std::uint32_t& seed)
{
    // Each of the seven glows takes three random numbers: x, y and a radius from 60 to 180.
    for (int i = 0; i < 7; ++i)
    {
        const float x = nextPlateRandom (seed) * fw;
        const float y = nextPlateRandom (seed) * fh;
        const float radius = nextPlateRandom (seed) * 120.0f + 60.0f;
        g.setGradientFill (juce::ColourGradient (tint.withAlpha (0.05f), x, y, tint.withAlpha (0.0f), x + radius, y, true));
        // Past its radius the gradient is fully transparent and changes no
        // pixel, so only the square around the circle is filled.
        const auto glow = juce::Rectangle<float> (x - radius - 2.0f, y - radius - 2.0f, 2.0f * radius + 4.0f, 2.0f * radius + 4.0f);
        // The intersection keeps the fill inside the face.
        g.fillRect (glow.getIntersection ({ 0.0f, 0.0f, fw, fh }));
    }
}

struct BandCurve
{
    float a1, a2, f1, f2, ph;
    float operator() (float x) const noexcept
    {
        // A baseline rising 0.22 per unit plus two sine waves with seeded amplitudes, frequencies
        // and phase.
        return 0.22f * x + a1 * std::sin (f1 * x + ph) + a2 * std::sin (f2 * x + 2.0f * ph);
    }
};

void drawBands (juce::Graphics& g, float fw, float fh, std::uint32_t& seed)
{
    const auto rnd = [&seed] { return nextPlateRandom (seed); };
    const juce::Colour fills[] = { juce::Colour (170, 170, 178).withAlpha (0.07f),
                                   juce::Colour (120, 120, 128).withAlpha (0.035f),
                                   juce::Colours::black.withAlpha (0.28f),
                                   juce::Colour (120, 120, 128).withAlpha (0.035f) };
    // Bands run from half a face above to half a face below, so the sloped, wavy strips still
    // cover the face.
    float y = -0.5f * fh;
    // Each band advances 5 to 27 units, so the number of bands depends on the seed and on fh.
    for (int i = 0; y < 1.5f * fh; ++i)
    {
        const float sp = 22.0f * rnd() + 5.0f;
        BandCurve curve;
        curve.f1 = 0.003f * rnd() + 0.003f;
        curve.f2 = 0.008f * rnd() + 0.011f;
        curve.a1 = 16.0f * rnd() + 10.0f;
        curve.a2 = 3.0f * rnd() + 2.0f;
        curve.ph = 6.0f * rnd();

        juce::Path band;
        // The top edge runs left to right and the bottom edge, sp lower, comes back right to left,
        // which closes a strip.
        band.startNewSubPath (-10.0f, y + curve (-10.0f));
        for (float x = -4.0f; x <= fw + 10.0f; x += 6.0f)
            band.lineTo (x, y + curve (x));
        for (float x = fw + 10.0f; x >= -10.0f; x -= 6.0f)
            band.lineTo (x, y + sp + curve (x));
        band.closeSubPath();
        // The fills cycle light, grey, dark, grey.
        g.setColour (fills[i % 4]);
        g.fillPath (band);

        // One random number decides a streak for each band (a 22% chance); the streak's own draws
        // happen only when it is taken.
        if (rnd() < 0.22f)
        {
            const float d = rnd() * sp;
            juce::Path streak;
            streak.startNewSubPath (-10.0f, y + d + curve (-10.0f));
            for (float x = -4.0f; x <= fw + 10.0f; x += 6.0f)
                streak.lineTo (x, y + d + curve (x));
            g.setColour (juce::Colour (225, 225, 232).withAlpha (rnd() * 0.1f + 0.08f));
            g.strokePath (streak, juce::PathStrokeType (rnd() * 0.8f + 0.5f));
        }
        y += sp;
    }
}

void drawFlowLines (juce::Graphics& g, float fw, float fh, const FinishPalette& p, std::uint32_t& seed)
{
    const auto vortices = plateVortices (fw, fh);
    // There are 170 lines; every third uses p[4]. Each is stroked twice, a wide stroke at 30% of
    // the alpha and then a thin one.
    for (int i = 0; i < 170; ++i)
    {
        const auto line = flowLinePath (i, fw, fh, vortices);
        const auto tint = i % 3 != 0 ? p[3] : p[4];
        const float a = nextPlateRandom (seed) * 0.1f + 0.08f;
        g.setColour (tint.withAlpha (0.3f * a));
        g.strokePath (line, juce::PathStrokeType (1.8f));
        g.setColour (tint.withAlpha (a));
        g.strokePath (line, juce::PathStrokeType (0.6f));
    }
}

void drawVortexHalos (juce::Graphics& g, float fw, float fh, juce::Colour tint)
{
    for (const auto& v : plateVortices (fw, fh))
    {
        for (int ring = 0; ring < 13; ++ring)
        {
            // Radii run from 5 to 77, and alpha falls linearly to 0.13 × (1 - 77/80), about 0.005,
            // at the outer ring.
            const float radius = 5.0f + 6.0f * static_cast<float> (ring);
            g.setColour (tint.withAlpha ((1.0f - radius / 80.0f) * 0.13f));
            g.drawEllipse (v.x - radius, v.y - radius, 2.0f * radius, 2.0f * radius, 1.0f);
        }
        g.setGradientFill (juce::ColourGradient (tint.withAlpha (0.16f), v.x, v.y, tint.withAlpha (0.0f), v.x + 60.0f, v.y, true));
        g.fillEllipse (v.x - 60.0f, v.y - 60.0f, 120.0f, 120.0f);
    }
}

void drawDots (juce::Graphics& g, float fw, float fh, juce::Colour tint)
{
    // Written as a negated comparison, so a NaN height also returns.
    if (! (fh > 6.0f))
        return;
    g.setColour (tint.withAlpha (0.07f));
    int row = 0;
    // Rows are 12 units apart and alternate x starts of 4 and 11 with a 14-unit step, which gives
    // a staggered grid.
    for (float y = 6.0f; y < fh; y += 12.0f, ++row)
        for (float x = row % 2 == 0 ? 4.0f : 11.0f; x < fw; x += 14.0f)
            g.fillEllipse (x - 0.55f, y - 0.55f, 1.1f, 1.1f);
}

void drawScratches (juce::Graphics& g, float fw, float fh, juce::Colour tint, std::uint32_t& seed)
{
    const auto rnd = [&seed] { return nextPlateRandom (seed); };
    for (int i = 0; i < 28; ++i)
    {
        const float sx = rnd() * fw;
        const float sy = rnd() * fh;
        // Lengths run from 4 to 114 units; the 2.2 power makes short scratches much more common.
        const float len = std::pow (rnd(), 2.2f) * 110.0f + 4.0f;
        const float r4 = rnd();
        const float r5 = rnd();
        // 60% of scratches lean around -0.5 rad and the rest around 0.9 rad, each spread by ±0.6.
        const float angle = (r5 - 0.5f) * 1.2f + (r4 < 0.6f ? -0.5f : 0.9f);
        const float bend = (rnd() - 0.5f) * len * 0.25f;
        const float ca = std::cos (angle), sa = std::sin (angle);

        juce::Path scratch;
        scratch.startNewSubPath (sx, sy);
        // The control point is the midpoint pushed sideways by bend, so the scratch curves gently.
        scratch.quadraticTo (sx + len / 2.0f * ca - bend * sa, sy + len / 2.0f * sa + bend * ca,
                             sx + len * ca, sy + len * sa);
        g.setColour (tint.withAlpha (rnd() * 0.08f + 0.02f));
        g.strokePath (scratch, juce::PathStrokeType (rnd() * 0.7f + 0.35f, juce::PathStrokeType::curved,
                                                     juce::PathStrokeType::rounded));
    }
}

void drawEdgeShade (juce::Graphics& g, float fw, float fh, juce::Colour tint)
{
    // A tinted top edge fades out by 8% of the height, the middle stays clear to 92%, and the
    // bottom darkens to black at 0.25.
    juce::ColourGradient shade (tint.withAlpha (0.09f), 0.0f, 0.0f, juce::Colours::black.withAlpha (0.25f), 0.0f, fh, false);
    shade.addColour (0.08, juce::Colours::transparentBlack);
    shade.addColour (0.92, juce::Colours::transparentBlack);
    g.setGradientFill (shade);
    g.fillRect (0.0f, 0.0f, fw, fh);
}
} // namespace

void renderPlateTexture (juce::Image& image, float width, float height, float unitScale, Finish finish,
                         std::uint32_t& seed)
{
    const auto& p = finishPalette (finish);
    // The base goes first: it writes pixels through BitmapData, which is released before the
    // Graphics below is created.
    renderBase (image, unitScale, p, seed);

    juce::Graphics g (image);
    // From here on, coordinates are plate units, at unitScale pixels each.
    g.addTransform (juce::AffineTransform::scale (unitScale));
    drawGlows (g, width, height, p[3], seed);
    drawBands (g, width, height, seed);
    drawFlowLines (g, width, height, p, seed);
    drawVortexHalos (g, width, height, p[3]);
    drawDots (g, width, height, p[3]);
    drawScratches (g, width, height, p[3], seed);
    drawEdgeShade (g, width, height, p[3]);
}
} // namespace orvek::onyx
