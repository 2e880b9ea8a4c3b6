/*
 * Splits a knob's bounds into face, caption and value areas for each skin. The instrument skin
 * centres a face of fixed preferred size, with two text rows under it. The studio skin fits the
 * largest square above the text rows. Any other skin puts the caption on top and a fixed-size
 * value box at the bottom, or gives the whole bounds to the value when valueOnly is set.
 */
#include "KnobLayout.h"

#include <cmath>

namespace orvek
{
KnobLayout KnobLayout::compute (Skin skin, int w, int h, int sizeVariant, bool valueOnly)
{
    KnobLayout layout;
    // e is the height left after the text rows, never negative; f is the side of the largest
    // square that fits in the width and that height.
    const int e = std::max (h - textRows, 0);
    const float f = (float) std::min (e, w);
    const float wf = (float) w, hf = (float) h;

    if (skin == Skin::instrument)
    {
        const float preferred = sizeVariant == 0 ? largeFace : sizeVariant == 2 ? smallFace : mediumFace;
        const float side = std::max (std::min (preferred, f), 0.0f);
        // The face, gap and text rows are centred together. For 100 x 150 at variant 1: e 114, f
        // 100, side 70, face y (150 - 70 - 4 - 36) / 2 = 20, and the label starts at row 94.
        layout.face = { wf / 2 - side / 2, std::max ((hf - side - (float) faceGap - (float) textRows) / 2, 0.0f), side, side };
        const int top = (int) std::round (layout.face.getBottom() + (float) faceGap);
        layout.label = { 0, top, w, textRow };
        layout.value = { 0, top + textRow, w, textRow };
    }
    else if (skin == Skin::studio)
    {
        layout.face = { (wf - f) / 2, ((float) e - f) / 2, f, f };
        // b never exceeds the height, so on a short knob the text rows shrink and start at the
        // top.
        const int b = std::min (h, textRows);
        layout.label = { 0, h - b, w, std::min (b, textRow) };
        layout.value = { 0, layout.label.getBottom(), w, textRow };
    }
    else if (valueOnly)
    {
        // A value-only knob has no face or caption, so the value takes the whole bounds.
        layout.value = { 0, 0, w, h };
    }
    else
    {
        // Caption on top, value box on the bottom edge, face centred between.
        const int l = std::min (h, onyxLabelHeight);
        layout.label = { 0, 0, w, l };
        const int rest = h - l;
        const int boxRoom = std::min (rest, onyxValueHeight);
        const int gap = rest - boxRoom;
        const int vw = std::min (w - 4, onyxValueWidth);
        // The box keeps its full height; when less room is left, the negative offset moves it up
        // over the gap.
        layout.value = { (w - vw) / 2, l + gap + (boxRoom - onyxValueHeight) / 2, vw, onyxValueHeight };
        // The face gets whatever remains between the caption and the box, less a gap of up to
        // onyxGap.
        const int room = gap - std::min (gap, onyxGap);
        const float side = (float) std::min ({ room, w, onyxMaxFace });
        layout.face = { (wf - side) / 2, (float) l + ((float) room - side) / 2, side, side };
    }
    return layout;
}

juce::Rectangle<int> KnobLayout::entryBounds (juce::Rectangle<int> valueArea, int width)
{
    const int w = std::min (width, 84), h = 20;
    // The entry field is centred on the value area and may extend past it when the area is smaller
    // than 84 x 20.
    return { valueArea.getX() + (valueArea.getWidth() - w) / 2, valueArea.getY() + (valueArea.getHeight() - h) / 2, w, h };
}
} // namespace orvek
