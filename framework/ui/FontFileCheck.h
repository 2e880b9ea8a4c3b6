// Whether font-file bytes can be parsed. JUCE 7's FreeType typeface crashes
// on bytes FreeType rejects, so they are checked before JUCE sees them.
#pragma once

#include <cstddef>

namespace orvek
{
bool isReadableFontFile (const void* data, size_t size);
} // namespace orvek
