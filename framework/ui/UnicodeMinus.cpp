/*
 * Turns each hyphen-minus into U+2212, so "-3 dB" becomes "−3 dB".
 */
#include "UnicodeMinus.h"

namespace orvek
{
juce::String withUnicodeMinus (const juce::String& text)
{
    return text.replace ("-", juce::String::charToString ((juce::juce_wchar) 0x2212));
}
} // namespace orvek
