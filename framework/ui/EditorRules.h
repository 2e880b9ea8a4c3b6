// The editor shell's sizing rules, as pure functions of sizes.
#pragma once

#include "Skin.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace orvek
{
inline constexpr float minimumEditorScale = 0.6f;
inline constexpr float maximumEditorScale = 3.0f;
inline constexpr int headerHeight = 52;
inline constexpr int footerHeight = 32;
inline constexpr double aspectTolerance = 0.004;
inline constexpr int hostSizeSlackPixels = 2;

// The editor's size at a scale, the scale kept within 60 % to 300 %.
juce::Rectangle<int> editorSizeForScale (int baseWidth, int baseHeight, float scale);

// Where the canvas puts its parts, in base pixels. The panel is the instrument
// skin's inset panel, empty for the other skins.
struct CanvasLayout
{
    juce::Rectangle<float> panel;
    juce::Rectangle<int> header, footer, product;
};
CanvasLayout layoutCanvas (Skin skin, juce::Rectangle<int> canvas);

// The canvas scaled uniformly to fit the editor and centred on whole pixels;
// empty for an editor without a width or a height.
std::optional<juce::AffineTransform> canvasTransform (int width, int height, int baseWidth, int baseHeight);
float canvasScale (int width, int height, int baseWidth, int baseHeight);

// The size a settled resize corrects to when the size is off the aspect (and
// not the one corrected last): the scale of the dimension that moved more
// against the settled size, ties to the width.
std::optional<juce::Rectangle<int>> settleCorrection (juce::Rectangle<int> size, int baseWidth, int baseHeight,
                                                      juce::Rectangle<int> settled, juce::Rectangle<int> lastSnap);

// Whether the editor should announce its own size again to a host window of
// another size: not within 2 px, not twice for the same host size.
bool hostSizeNeedsAnnounce (juce::Rectangle<int> parent, juce::Rectangle<int> editor, juce::Rectangle<int> lastParent);

// The Match chip's caption: the match gain in 0.5 dB steps while Match is on.
juce::String matchChipText (bool matchOn, float gainDb);
} // namespace orvek
