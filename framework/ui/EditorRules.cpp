/*
 * Pure functions that turn editor, host and base-canvas sizes into sizes, layouts and a transform,
 * plus the Match chip's caption. None of them keeps state. The caller carries the settled,
 * last-snapped and last host sizes between calls. settleCorrection passes its scale through
 * editorSizeForScale, so its result is clamped like any other.
 */
#include "EditorRules.h"

#include <algorithm>
#include <cmath>

namespace orvek
{
juce::Rectangle<int> editorSizeForScale (int baseWidth, int baseHeight, float scale)
{
    // Example: base 800 x 500 at 1.25 gives 1000 x 625; a scale of 5 clamps to 3, giving 2400 x
    // 1500.
    const float s = std::clamp (scale, minimumEditorScale, maximumEditorScale);
    return { juce::roundToInt ((float) baseWidth * s), juce::roundToInt ((float) baseHeight * s) };
}

CanvasLayout layoutCanvas (Skin skin, juce::Rectangle<int> area)
{
    CanvasLayout layout;
    if (skin == Skin::instrument)
    {
        // An 800 x 500 area gives panel (12, 10, 776, 474) and content (26, 14, 748, 466).
        const juce::Rectangle<int> panel (area.getX() + 12, area.getY() + 10, std::max (0, area.getWidth() - 24),
                                          std::max (0, area.getHeight() - 26));
        layout.panel = panel.toFloat();
        area = { panel.getX() + 14, panel.getY() + 4, std::max (0, panel.getWidth() - 28), std::max (0, panel.getHeight() - 8) };
    }
    // Header and footer take at most the height left, so a short area fills the header first; 466
    // high leaves 382 for the product.
    layout.header = area.removeFromTop (std::min (area.getHeight(), headerHeight));
    layout.footer = area.removeFromBottom (std::min (area.getHeight(), footerHeight));
    layout.product = area;
    return layout;
}

float canvasScale (int width, int height, int baseWidth, int baseHeight)
{
    return std::min ((float) height / (float) baseHeight, (float) width / (float) baseWidth);
}

std::optional<juce::AffineTransform> canvasTransform (int width, int height, int baseWidth, int baseHeight)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const float scale = canvasScale (width, height, baseWidth, baseHeight);
    // Offsets are floored to whole pixels: 1000 x 500 over an 800 x 500 base gives scale 1 and
    // shift (100, 0).
    return juce::AffineTransform::scale (scale).translated (std::floor (((float) width - scale * (float) baseWidth) * 0.5f),
                                                            std::floor (((float) height - scale * (float) baseHeight) * 0.5f));
}

std::optional<juce::Rectangle<int>> settleCorrection (juce::Rectangle<int> size, int baseWidth, int baseHeight,
                                                      juce::Rectangle<int> settled, juce::Rectangle<int> lastSnap)
{
    const int w = size.getWidth(), h = size.getHeight();
    if (h <= 0)
        return std::nullopt;
    const double aspect = ((double) w / h) / ((double) baseWidth / baseHeight);
    if (std::abs (aspect - 1.0) < aspectTolerance || (w == lastSnap.getWidth() && h == lastSnap.getHeight()))
        return std::nullopt;

    // Example, base and settled 800 x 500, size 1000 x 500: dw 0.25 beats dh 0, so 1000 x 625
    // comes back; with no settled size at all the width wins.
    const double dw = settled.getWidth() <= 0 ? 1.0 : std::abs ((double) w / settled.getWidth() - 1.0);
    const double dh = settled.getHeight() <= 0 ? 0.0 : std::abs ((double) h / settled.getHeight() - 1.0);
    const double scale = dw >= dh ? (double) w / baseWidth : (double) h / baseHeight;
    return editorSizeForScale (baseWidth, baseHeight, (float) scale);
}

bool hostSizeNeedsAnnounce (juce::Rectangle<int> parent, juce::Rectangle<int> editor, juce::Rectangle<int> lastParent)
{
    if (std::abs (parent.getWidth() - editor.getWidth()) <= hostSizeSlackPixels
        && std::abs (parent.getHeight() - editor.getHeight()) <= hostSizeSlackPixels)
        return false;
    return parent.getWidth() != lastParent.getWidth() || parent.getHeight() != lastParent.getHeight();
}

juce::String matchChipText (bool matchOn, float gainDb)
{
    if (! matchOn)
        return "Match";
    // Halves away from zero: -0.25 dB reads -0.5.
    const double g = std::round ((double) gainDb * 2.0) * 0.5;
    // Example: 1.3 dB rounds to 3 half steps and reads "Match +1.5"; -0.2 dB rounds to zero and
    // reads "Match 0.0" without a sign.
    const juce::String sign = g > 0.0 ? "+" : (g < 0.0 ? "-" : "");
    return "Match " + sign + juce::String (std::abs (g), 1);
}
} // namespace orvek
