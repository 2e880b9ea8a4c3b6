/*
 * Renders one plate picture. It starts from a copy of a shared shadow layer. It then installs a
 * transform from plate units (0.8 base px each) to picture pixels past the 32 px margin, and fills
 * the chamfered body, its corner facets, a clipped inset face with procedural texture and
 * lighting, the face rim and four screws. A single generator state made from the seed is passed by
 * reference into the texture, so the order of the draws fixes the result. ShadowLayer is a
 * process-wide cache of the last shadow picture, guarded by a mutex because plates can render on
 * other threads.
 */
#include "PlateRendering.h"

#include "ChamferedRect.h"
#include "PathShadow.h"
#include "PlateRandom.h"
#include "PlateTexture.h"

#include <cmath>
#include <functional>
#include <mutex>

namespace orvek::onyx
{
namespace
{
// One plate unit is 0.8 base pixels; the 40-unit offset is the 32-px margin.
constexpr float unitInPixels = 0.8f;
// 40 units at 0.8 px each are 32 px.
constexpr float marginUnits = 40.0f;
constexpr int marginPixels = 32;
// The face sits 3 units inside the outline on every side, so its size is W - 6 by H - 6.
constexpr float faceInset = 3.0f;

int pixelsFor (float length)
{
    // The result is never below 1, so an image never gets a zero size; 0.3 gives 1 and 12.5 gives
    // 13.
    return juce::jmax (1, static_cast<int> (std::round (length)));
}

void drawShadows (juce::Graphics& g, const juce::Path& outline, float W, float H, float c)
{
    // A broad, soft shadow of the whole outline, then a darker one 14 units lower from a shape
    // inset 4 units on the sides and 8 at the top.
    drawPathShadow (g, outline, juce::DropShadow (juce::Colours::black.withAlpha (0.55f), 30, {}));
    drawPathShadow (g, chamferedRect ({ 4.0f, 8.0f, juce::jmax (0.0f, W - 8.0f), juce::jmax (0.0f, H - 8.0f) }, c),
                    juce::DropShadow (juce::Colours::black.withAlpha (0.95f), 22, { 0, 14 }));
}

// The shadows are the first thing drawn onto the clear picture and depend
// only on its size, scale and corners, so plates of one size share them: the
// last plate's shadows are kept for the next one.
class ShadowLayer : public juce::DeletedAtShutdown
{
public:
    // Clearing the static pointer when the layer is deleted at shutdown makes a later call build a
    // new layer instead of using the freed one.
    ~ShadowLayer() override { current = nullptr; }

    static juce::Image pictureWithShadows (juce::Point<int> size, float scale, float cornerSize,
                                           const std::function<void (juce::Image&)>& drawShadowsInto)
    {
        // Plates rendered ahead render on threads of their own.
        const std::scoped_lock lock (mutex);
        if (current == nullptr)
            current = new ShadowLayer();
        auto& layer = *current;
        // The shadows depend on the corner size as well as the size, so all three must match; the
        // scale is compared exactly here.
        if (layer.image.isNull() || layer.size != size || layer.scale != scale || layer.corner != cornerSize)
        {
            layer.size = size;
            layer.scale = scale;
            layer.corner = cornerSize;
            layer.image = {};
            // Pixel size is (size + 64) × scale; a 200 x 100 plate at scale 2 gives a 528 x 328
            // picture.
            juce::Image fresh (juce::Image::ARGB, pixelsFor ((static_cast<float> (size.x) + 2.0f * marginPixels) * scale),
                               pixelsFor ((static_cast<float> (size.y) + 2.0f * marginPixels) * scale), true);
            drawShadowsInto (fresh);
            // juce::Image shares its pixels between copies, and the caller paints the plate over
            // the returned picture, so the cache keeps a deep copy of its own.
            layer.image = fresh.createCopy();
            return fresh;
        }
        // This returns a copy for the same reason: the caller draws onto it.
        return layer.image.createCopy();
    }

private:
    juce::Point<int> size;
    float scale = 0.0f, corner = 0.0f;
    juce::Image image;
    static ShadowLayer* current;
    static std::mutex mutex;
};

ShadowLayer* ShadowLayer::current = nullptr;
std::mutex ShadowLayer::mutex;

void fillQuad (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d)
{
    juce::Path quad;
    quad.startNewSubPath (a);
    quad.lineTo (b);
    quad.lineTo (c);
    quad.lineTo (d);
    quad.closeSubPath();
    g.fillPath (quad);
}

// Strips 2.5 units deep along the four chamfers: the top-left is the brightest (0.55 of p[3]), the
// top-right fainter, and the two bottom ones darken with black.
void drawFacets (juce::Graphics& g, float W, float H, float c, const FinishPalette& p)
{
    constexpr float d = 2.5f;
    g.setColour (p[3].withAlpha (0.55f));
    fillQuad (g, { 0, c }, { c, 0 }, { c + d, d }, { d, c + d });
    g.setColour (p[3].withAlpha (0.22f));
    fillQuad (g, { W - c, 0 }, { W, c }, { W - d, c + d }, { W - c - d, d });
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    fillQuad (g, { 0, H - c }, { c, H }, { c + d, H - d }, { d, H - c - d });
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    fillQuad (g, { W, H - c }, { W - c, H }, { W - c - d, H - d }, { W - d, H - c - d });
}

void drawTexture (juce::Graphics& g, juce::Rectangle<float> face, float k, Finish finish, std::uint32_t& seed)
{
    // The texture is made at the face's pixel resolution; a 244-unit face at k = 1.6 gives 390 px.
    juce::Image texture (juce::Image::RGB, pixelsFor (face.getWidth() * k), pixelsFor (face.getHeight() * k), false);
    renderPlateTexture (texture, face.getWidth(), face.getHeight(), k, finish, seed);
    g.drawImage (texture, face);
    // The whole mapping from a texture pixel to a picture pixel is p + round(43k), an integer
    // offset, so the second draw lands one texture pixel on each picture pixel. At k = 1.6,
    // round(68.8) = 69 and shift = 69 / 1.6 - 40 = 3.125.
    const float shift = std::round ((marginUnits + faceInset) * k) / k - marginUnits;
    g.drawImageTransformed (texture, juce::AffineTransform::scale (1.0f / k).translated (shift, shift));
}

void drawFaceLight (juce::Graphics& g, juce::Rectangle<float> F, Finish finish, const FinishPalette& p,
                    juce::Point<float> light)
{
    const float fw = F.getWidth(), fh = F.getHeight();

    juce::ColourGradient sheen (p[3].withAlpha (0.1f), 3.0f, 3.0f, juce::Colours::transparentBlack, 0.55f * fw + 3.0f, fh + 3.0f, false);
    sheen.addColour (0.3, p[3].withAlpha (0.02f));
    g.setGradientFill (sheen);
    g.fillRect (F);

    // The glow centre lies above the face (y = 3 - 0.4 fh), so only the lower part of its circle
    // reaches the face.
    const juce::Point<float> glowCentre (0.2f * fw + 3.0f, 3.0f - 0.4f * fh);
    const float glowRadius = 0.5f * fw;
    g.setGradientFill (juce::ColourGradient (p[3].withAlpha (0.12f), glowCentre, juce::Colours::transparentBlack,
                                             glowCentre.translated (glowRadius, 0.0f), true));
    // Past its radius the glow is transparent, so only the part of the face it reaches is filled.
    g.fillRect (F.getIntersection (juce::Rectangle<float> (2.0f * glowRadius + 4.0f, 2.0f * glowRadius + 4.0f).withCentre (glowCentre)));

    // Every finish except purple gets a faint white diagonal band between 18% and 30% of the
    // diagonal, brightest at 26%.
    if (finish != Finish::purple)
    {
        juce::ColourGradient glint (juce::Colours::transparentWhite, 3.0f, 3.0f, juce::Colours::transparentWhite, fw + 3.0f, fh + 3.0f, false);
        glint.addColour (0.18, juce::Colours::white.withAlpha (0.0f));
        glint.addColour (0.26, juce::Colours::white.withAlpha (0.045f));
        glint.addColour (0.3, juce::Colours::white.withAlpha (0.0f));
        g.setGradientFill (glint);
        g.fillRect (F);
    }

    // The face darkens toward its bottom, mostly in its lowest 40%.
    juce::ColourGradient shade (juce::Colours::transparentBlack, 0.0f, 3.0f, juce::Colours::black.withAlpha (0.35f), 0.0f, fh + 3.0f, false);
    shade.addColour (0.6, juce::Colours::black.withAlpha (0.05f));
    g.setGradientFill (shade);
    g.fillRect (F);

    // The light comes in base pixels and is divided by 0.8 to get plate units; (60, 6.4) becomes
    // (75, 8).
    const auto L = light / unitInPixels;
    {
        const juce::Graphics::ScopedSaveState squash (g);
        // Squashing the height by 0.6 about L turns the 250-unit radial spot into an ellipse 500
        // wide and 300 tall.
        g.addTransform (juce::AffineTransform::scale (1.0f, 0.6f, L.x, L.y));
        juce::ColourGradient spot (juce::Colours::white.withAlpha (0.17f), L.x, L.y, juce::Colours::transparentWhite, L.x + 250.0f, L.y, true);
        spot.addColour (0.35, juce::Colours::white.withAlpha (0.085f));
        spot.addColour (0.7, juce::Colours::white.withAlpha (0.015f));
        g.setGradientFill (spot);
        g.fillEllipse (L.x - 250.0f, L.y - 250.0f, 500.0f, 500.0f);
    }
}
} // namespace

juce::Image renderPlate (juce::Point<int> size, float scale, Finish finish, int seed, juce::Point<float> light,
                         float cornerSize)
{
    const auto& p = finishPalette (finish);
    // Here g is the generator state, not a Graphics; drawTexture advances it by reference.
    auto g = plateGeneratorSeed (seed);
    const float w = static_cast<float> (size.x), h = static_cast<float> (size.y), c = cornerSize;

    const float k = unitInPixels * scale;
    // Translating and then scaling puts unit (0, 0) at pixel 40k = 32 × scale, the inner edge of
    // the margin.
    const auto plateUnits = juce::AffineTransform::translation (marginUnits, marginUnits).scaled (k);
    // The plate size in units; a 200 px plate is 250 units. The corner size c is used in units as
    // it comes.
    const float W = w / unitInPixels, H = h / unitInPixels;
    const auto outline = chamferedRect ({ 0.0f, 0.0f, W, H }, c);

    // The lambda runs only when the cache misses; otherwise the cached shadows are copied.
    auto image = ShadowLayer::pictureWithShadows (size, scale, c, [&] (juce::Image& clear)
    {
        juce::Graphics shadows (clear);
        shadows.addTransform (plateUnits);
        drawShadows (shadows, outline, W, H, c);
    });
    juce::Graphics gr (image);
    gr.addTransform (plateUnits);

    juce::ColourGradient body (p[5], 0.0f, 0.0f, p[8], 0.35f * W, 1.4f * H, false);
    body.addColour (0.22, p[6]);
    body.addColour (0.7, p[7]);
    gr.setGradientFill (body);
    gr.fillPath (outline);
    drawFacets (gr, W, H, c, p);

    const juce::Rectangle<float> F (faceInset, faceInset, juce::jmax (0.0f, W - 6.0f), juce::jmax (0.0f, H - 6.0f));
    {
        const juce::Graphics::ScopedSaveState clip (gr);
        // The face is clipped to a chamfer one unit smaller than the outline's, so the texture and
        // lighting stay inside it.
        gr.reduceClipRegion (chamferedRect (F, c - 1.0f));
        drawTexture (gr, F, k, finish, g);
        drawFaceLight (gr, F, finish, p, light);

        gr.setColour (juce::Colours::black.withAlpha (0.7f));
        // The dark rim is stroked half a unit inside the face edge, so its 1-unit line falls
        // wholly inside the clip.
        gr.strokePath (chamferedRect ({ 3.5f, 3.5f, F.getWidth() - 1.0f, F.getHeight() - 1.0f }, c - 1.0f), juce::PathStrokeType (1.0f));
        gr.setColour (p[3].withAlpha (0.22f));
        // A thin highlight runs along the top of the face between the two chamfers.
        gr.drawLine (c + 3.0f, 4.5f, F.getWidth() + 3.0f - c, 4.5f, 1.0f);
    }

    // Screws sit 14 units in from each corner; the index passed down gives each one a different
    // socket angle.
    const juce::Point<float> screws[] = { { 14.0f, 14.0f }, { W - 14.0f, 14.0f }, { 14.0f, H - 14.0f }, { W - 14.0f, H - 14.0f } };
    for (int i = 0; i < 4; ++i)
        drawPlateDetail (gr, screws[i], i, p);
    return image;
}

void drawPlateDetail (juce::Graphics& g, juce::Point<float> centre, int index, const FinishPalette& p)
{
    const float x = centre.x, y = centre.y;
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    // The shadow disc is 0.4 larger in radius than the 5-unit head and offset by (0.8, 1.4).
    g.fillEllipse (x + 0.8f - 5.4f, y + 1.4f - 5.4f, 10.8f, 10.8f);

    const juce::Rectangle<float> head (x - 5.0f, y - 5.0f, 10.0f, 10.0f);
    juce::ColourGradient metal (p[9], x - 1.8f, y - 2.0f, p[11], x + 3.2f, y + 3.0f, true);
    metal.addColour (0.45, p[10]);
    g.setGradientFill (metal);
    g.fillEllipse (head);
    g.setColour (p[3].withAlpha (0.25f));
    g.drawEllipse (head, 0.7f);

    juce::Path socket;
    for (int k = 0; k < 6; ++k)
    {
        // The six hexagon vertices lie 60° apart at radius 2.2, turned by 0.2 + 0.6 × index
        // radians.
        const float angle = static_cast<float> (k) * juce::MathConstants<float>::pi / 3.0f + 0.6f * static_cast<float> (index) + 0.2f;
        const juce::Point<float> vertex (x + 2.2f * std::cos (angle), y + 2.2f * std::sin (angle));
        if (k == 0)
            socket.startNewSubPath (vertex);
        else
            socket.lineTo (vertex);
    }
    socket.closeSubPath();
    g.setColour (juce::Colour (0xff050407));
    g.fillPath (socket);
}
} // namespace orvek::onyx
