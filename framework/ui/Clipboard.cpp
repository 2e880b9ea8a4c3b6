/*
 * Backs Clipboard::system with one static instance that wraps JUCE's system clipboard, and judges
 * whether text looks like a value worth pasting.
 */
#include "Clipboard.h"

namespace orvek
{
namespace
{
struct SystemClipboard final : Clipboard
{
    void copy (const juce::String& text) override { juce::SystemClipboard::copyTextToClipboard (text); }
    juce::String text() override { return juce::SystemClipboard::getTextFromClipboard(); }
};
} // namespace

Clipboard& Clipboard::system()
{
    static SystemClipboard clipboard;
    return clipboard;
}

bool clipboardHoldsValue (const juce::String& text)
{
    const auto trimmed = text.trim();
    // " -6.0 dB " trims to 7 characters and holds a digit, so it counts; "hello", or any text of
    // 24 characters or more, does not.
    return trimmed.length() < 24 && trimmed.containsAnyOf ("0123456789");
}

bool clipboardHoldsValue()
{
    return clipboardHoldsValue (Clipboard::system().text());
}
} // namespace orvek
