// The thirteen faces compiled into the framework, each parsed once on first use.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek
{
// Fills an empty slot from font-file bytes and returns the slot's pointer. A
// face that fails to parse leaves the slot empty, so the next call tries again.
juce::Typeface::Ptr loadTypefaceOnce (juce::Typeface::Ptr& slot, const void* data, size_t size);

// Geist by weight index: 0 Regular, 1 Medium, 2 SemiBold, 3 Bold, 4 ExtraBold (clamped).
juce::Typeface::Ptr primaryTypeface (int weightIndex);
// Roboto Condensed: 0 Medium, 1 Bold (clamped).
juce::Typeface::Ptr condensedTypeface (int index);
// Inter: 0 Regular, 1 Medium, 2 SemiBold, 3 Bold (clamped).
juce::Typeface::Ptr standardTypeface (int weightIndex);
// Sedgwick Ave, or Sedgwick Ave Display.
juce::Typeface::Ptr brandTypeface (bool display);
} // namespace orvek
