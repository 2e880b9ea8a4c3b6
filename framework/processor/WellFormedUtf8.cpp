/*
 * Checks a byte range against the UTF-8 rules one sequence at a time, judged by its lead byte; the
 * juce::String overload checks the string's raw UTF-8 up to its first null byte.
 */
#include "WellFormedUtf8.h"

#include <cstring>

namespace orvek
{
bool isWellFormedUtf8 (const char* bytes, size_t size) noexcept
{
    const auto* s = reinterpret_cast<const unsigned char*> (bytes);
    const auto continuation = [] (unsigned char c) { return (c & 0xc0) == 0x80; };

    for (size_t i = 0; i < size;)
    {
        const auto lead = s[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t length = 0;
        unsigned char secondLow = 0x80, secondHigh = 0xbf;
        // Leads C0, C1 and F5 and above are rejected by the final else: they only start overlong
        // forms or forms past U+10FFFF.
        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            length = 3;
            // E0 needs a second byte from A0 up, to bar overlong forms, and ED one up to 9F, to
            // bar surrogates. For example, ED A0 80 fails.
            if (lead == 0xe0)
                secondLow = 0xa0;
            else if (lead == 0xed)
                secondHigh = 0x9f;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            length = 4;
            // F0 needs a second byte from 90 up, and F4 one up to 8F, which keeps code points at
            // U+10FFFF or below.
            if (lead == 0xf0)
                secondLow = 0x90;
            else if (lead == 0xf4)
                secondHigh = 0x8f;
        }
        else
            return false;

        // The length test comes first, so a sequence cut off at the end fails without reading past
        // the buffer.
        if (size - i < length || s[i + 1] < secondLow || s[i + 1] > secondHigh)
            return false;
        for (size_t k = 2; k < length; ++k)
            if (! continuation (s[i + k]))
                return false;
        i += length;
    }
    return true;
}

bool isWellFormedUtf8 (const juce::String& text) noexcept
{
    const char* raw = text.toRawUTF8();
    return isWellFormedUtf8 (raw, std::strlen (raw));
}
} // namespace orvek
