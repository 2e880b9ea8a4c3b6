// A skin the product imposes on every editor, over the user's choice.
#pragma once

#include "Skin.h"

#include <optional>

namespace orvek
{
// Empty at load; a product sets it before its first editor and never clears it.
std::optional<Skin>& forcedSkin();
} // namespace orvek
