#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace orvek
{
// The one reader of XML that comes from outside (state blocks, preset files,
// the settings file): a DOCTYPE or ENTITY declaration is refused, the rest is
// parsed from the string alone (no external entities).
std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text);
std::unique_ptr<juce::XmlElement> parseXmlFileSafely (const juce::File& file);
// JUCE's binary state wrapping, unwrapped by the same rules, then parsed safely.
std::unique_ptr<juce::XmlElement> parseBinaryXmlSafely (const void* data, int sizeInBytes);
} // namespace orvek
