// The colour columns of the three skins, in theme-colour order.
#pragma once

#include "Accent.h"
#include "Skin.h"

#include <array>

namespace orvek
{
using PaletteColumn = std::array<juce::uint32, 20>;

const PaletteColumn& paletteColumn (Skin skin);

// The accent set the onyx skin uses in place of the product's.
Accent onyxAccent();
} // namespace orvek
