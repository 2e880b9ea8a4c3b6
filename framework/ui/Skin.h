// The three looks of the framework's editor. Painters branch on it.
#pragma once

namespace orvek
{
enum class Skin : int
{
    instrument = 0, // light grey hardware, inset panel, key-cap buttons
    studio = 1,     // dark blue-grey with accent glows and grain
    onyx = 2        // near black with lavender accents
};
} // namespace orvek
