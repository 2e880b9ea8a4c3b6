/*
 * Builds the two fixed 14-colour palettes once and hands out a reference to the one for a finish;
 * both lists are read only after construction.
 */
#include "FinishPalette.h"

namespace orvek::onyx
{
namespace
{
// Fills the slots in list order, one colour per entry; each list passed here holds exactly 14
// values.
FinishPalette makePalette (std::initializer_list<juce::uint32> argb)
{
    FinishPalette palette;
    size_t i = 0;
    for (auto value : argb)
        palette[i++] = juce::Colour (value);
    return palette;
}
} // namespace

const FinishPalette& finishPalette (Finish finish)
{
    // Function-local statics are built on the first call and live for the process, so the returned
    // reference stays valid.
    static const FinishPalette black = makePalette ({ 0xff18181b, 0xff0a0a0c, 0xff111114, 0xffe8eaf0, 0xffd6d8de,
                                                      0xffcbcbd0, 0xff4d4d52, 0xff1b1b1e, 0xff070709,
                                                      0xff8c8c92, 0xff36363c, 0xff0c0c0e, 0xff070709, 0xff141416 });
    static const FinishPalette purple = makePalette ({ 0xff201940, 0xff120e26, 0xff191334, 0xffded2ff, 0xffaac3ff,
                                                       0xffc4b8f2, 0xff4b3f86, 0xff1a1533, 0xff07060d,
                                                       0xff8d84b3, 0xff3a3360, 0xff0d0b18, 0xff07060f, 0xff141127 });
    return finish == Finish::purple ? purple : black;
}
} // namespace orvek::onyx
