// Fills the current theme for a skin.
#pragma once

#include "Accent.h"

namespace orvek
{
// Under the onyx skin the caller's accent is replaced by the onyx set, so
// callers pass a copy of theirs. Clears JUCE's typeface cache, since the
// faces behind the default font depend on the skin.
void applySkin (int skin, Accent& accent);
} // namespace orvek
