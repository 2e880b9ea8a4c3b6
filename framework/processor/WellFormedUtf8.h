#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace orvek
{
// UTF-8 as the standard defines it: no overlong forms, no surrogates, nothing
// past U+10FFFF. JUCE keeps the bytes of a file's text as they are but counts
// its length as if re-encoded, so text that fails this is written truncated.
bool isWellFormedUtf8 (const char* bytes, size_t size) noexcept;
bool isWellFormedUtf8 (const juce::String& text) noexcept;
} // namespace orvek
