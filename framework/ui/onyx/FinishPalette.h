#pragma once

#include "Finish.h"

#include <array>

namespace orvek::onyx
{
// The 14 surface colours of one finish: 0-2 texture base, 3-4 light tints,
// 5-8 plate body, 9-11 screw head, 12-13 glass slot.
using FinishPalette = std::array<juce::Colour, 14>;

// Purple for Finish::purple, Black for any other value.
const FinishPalette& finishPalette (Finish finish);
} // namespace orvek::onyx
