#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace orvek
{
// UTF-8 as the standard defines it: no overlong forms, no surrogates, nothing
// past U+10FFFF. JUCE 7.0.5 can keep such bytes as they are while counting
// their length as if re-encoded, so text that fails this is written cut short
// or copied past the end of its buffer.
bool isWellFormedUtf8 (const char* bytes, size_t size) noexcept;
bool isWellFormedUtf8 (const juce::String& text) noexcept;
} // namespace orvek
