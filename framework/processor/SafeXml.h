#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace orvek
{
// The one reader of XML that comes from outside (state blocks, preset files):
// expat, a parser made for hostile input, in place of JUCE's. Nothing but a
// well-formed UTF-8 document comes back; a DOCTYPE, an entity declaration, a
// processing instruction other than the XML declaration, nesting deeper than
// 256 elements, more than 256 attributes on one element and a document over
// 16 MiB are refused as well.
std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text);
std::unique_ptr<juce::XmlElement> parseXmlFileSafely (const juce::File& file);
// JUCE's binary state wrapping, unwrapped by the same rules, then parsed safely.
std::unique_ptr<juce::XmlElement> parseBinaryXmlSafely (const void* data, int sizeInBytes);

// Leaves out of every text property of the tree the characters an XML
// document cannot hold (control characters but tab, line feed and carriage
// return; U+FFFE, U+FFFF). JUCE would write them as character references,
// which the reader refuses: a whole state or preset would be lost for them.
void dropCharactersXmlCannotHold (juce::ValueTree& tree);
} // namespace orvek
