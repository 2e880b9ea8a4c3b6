/*
 * Holds one fixed colour column per skin as packed ARGB values and hands it out by reference, so
 * callers index it by theme-colour position without copying. The onyx skin's accent set is built
 * anew on each call rather than stored.
 */
#include "SkinPalettes.h"

namespace orvek
{
namespace
{
// clang-format off
const PaletteColumn instrumentColumn {
    0xffc6c6bf, 0xffd4d4ce, 0xffe2e2dc, 0xffdcdcd6, 0xffecece7, 0xffecece7, 0xfff6f6f2,
    0x26141514, 0x55141514, 0x14141514, 0x33141514,
    0xff141514, 0xff4a4c49, 0xff585a55, 0xffa3a59f,
    0xffd93b2b, 0xffe0a106, 0xff2f9e5b, 0xffbfc1bd, 0xffdcdcd6 };

const PaletteColumn studioColumn {
    0xff07090d, 0xff0d1117, 0xff131821, 0xff11161e, 0xff1a212c, 0xff222a36, 0xff2b3442,
    0x14ffffff, 0x26ffffff, 0x0dffffff, 0x1affffff,
    0xffe9edf3, 0xff9aa4b3, 0xff808a9a, 0xff3c4452,
    0xffff4d5e, 0xffffb547, 0xff3ddc97, 0xff07090d, 0xffffffff };

const PaletteColumn onyxColumn {
    0xff050506, 0xff0a0a0c, 0xff101013, 0xff0d0d10, 0xff15151a, 0xff17171c, 0xff222229,
    0x18edeaf2, 0x2cedeaf2, 0x10edeaf2, 0x22edeaf2,
    0xffedeaf2, 0xffaaa7b5, 0xff8a8796, 0xff3a3942,
    0xffff6b7a, 0xffffc46b, 0xff8db8ff, 0xff000000, 0xfff2effa };
// clang-format on
} // namespace

// Every path returns a column: studio breaks out to the final return, and so does any value
// outside the three enumerators.
const PaletteColumn& paletteColumn (Skin skin)
{
    switch (skin)
    {
        case Skin::instrument: return instrumentColumn;
        case Skin::onyx: return onyxColumn;
        case Skin::studio: break;
    }
    return studioColumn;
}

Accent onyxAccent()
{
    // Four colours in the Accent constructor's order; the first and third are the same value.
    return { juce::Colour (0xffd8ccff), juce::Colour (0xff9ec0ff), juce::Colour (0xffd8ccff), juce::Colour (0xff1b1834) };
}
} // namespace orvek
