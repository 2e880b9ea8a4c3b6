#include "SafeXml.h"

#include "WellFormedUtf8.h"

#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace orvek
{
namespace
{
constexpr juce::uint32 binaryXmlMagic = 0x21324356;

// JUCE's parser recurses once per nesting level; presets and states need a few.
constexpr int maximumNesting = 256;

bool declaresDoctypeOrEntity (const juce::String& text)
{
    return text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY");
}

// A cheap scan for the deepest element nesting, so that a crafted document
// cannot run the recursive parser off the stack. Malformed text is left for
// the parser to refuse.
bool nestingWithinLimit (const std::string& s)
{
    const auto npos = std::string::npos;
    const auto n = s.size();
    int depth = 0;
    size_t i = 0;

    const auto skipPast = [&] (const char* terminator, size_t from)
    {
        const auto end = s.find (terminator, from);
        return end == npos ? n : end + std::char_traits<char>::length (terminator);
    };

    while ((i = s.find ('<', i)) != npos)
    {
        if (s.compare (i, 4, "<!--") == 0)
            i = skipPast ("-->", i + 4);
        else if (s.compare (i, 9, "<![CDATA[") == 0)
            i = skipPast ("]]>", i + 9);
        else if (s.compare (i, 2, "<?") == 0 || s.compare (i, 2, "<!") == 0)
            i = skipPast (">", i + 2);
        else if (s.compare (i, 2, "</") == 0)
        {
            --depth;
            i = skipPast (">", i + 2);
        }
        else
        {
            size_t j = i + 1;
            char quote = 0;
            for (; j < n; ++j)
            {
                const char c = s[j];
                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
            }
            if (j >= n)
                return true;
            if (s[j - 1] != '/' && ++depth > maximumNesting)
                return false;
            i = j + 1;
        }
    }
    return true;
}

// JUCE's parser loops for ever on a processing instruction followed by text
// inside an element ("<A><?x?>b"). The formats read here hold none but the
// XML declaration in front, so any later one is refused.
bool hasProcessingInstructionPastTheStart (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t\r\n\xef\xbb\xbf");
    const auto from = first != std::string::npos && s.compare (first, 2, "<?") == 0 ? first + 2 : 0;
    return s.find ("<?", from) != std::string::npos;
}

// JUCE's parser steps past the end of the text on a hexadecimal character
// reference that the text ends inside ("<A>&#x4"). Well-formed XML closes
// every character reference with ';', so one that is not closed is refused.
bool hasUnclosedCharacterReference (const std::string& s)
{
    for (auto i = s.find ("&#"); i != std::string::npos; i = s.find ("&#", i + 2))
    {
        auto j = i + 2;
        const bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
        j += hex ? 1 : 0;
        const auto digits = j;
        while (j < s.size() && (hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) s[j]) >= 0
                                    : juce::CharacterFunctions::isDigit (s[j])))
            ++j;
        if (j == digits || j >= s.size() || s[j] != ';')
            return true;
    }
    return false;
}

// XML allows an attribute name once per element. JUCE's parser keeps a
// repeated one, and a value tree made from it holds both values under one
// name (read as the first, saved as the last), so such a document is refused.
// Checked on a value tree, whose properties can be walked in linear time.
bool repeatsAPropertyName (const juce::ValueTree& tree)
{
    std::vector<const void*> names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.push_back (tree.getPropertyName (i).getCharPointer().getAddress());
    std::sort (names.begin(), names.end());
    if (std::adjacent_find (names.begin(), names.end()) != names.end())
        return true;
    for (const auto& child : tree)
        if (repeatsAPropertyName (child))
            return true;
    return false;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text)
{
    if (text.isEmpty() || ! isWellFormedUtf8 (text) || declaresDoctypeOrEntity (text))
        return nullptr;
    const auto bytes = text.toStdString();
    if (hasProcessingInstructionPastTheStart (bytes) || hasUnclosedCharacterReference (bytes) || ! nestingWithinLimit (bytes))
        return nullptr;

    // A document made from a string has no input source, so nothing outside it is ever read.
    juce::XmlDocument document (text);
    auto element = document.getDocumentElement();
    if (element != nullptr && repeatsAPropertyName (juce::ValueTree::fromXml (*element)))
        return nullptr;
    return element;
}

std::unique_ptr<juce::XmlElement> parseXmlFileSafely (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;
    return parseXmlSafely (file.loadFileAsString());
}

std::unique_ptr<juce::XmlElement> parseBinaryXmlSafely (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return nullptr;

    const auto storedLength = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    if (storedLength <= 0)
        return nullptr;

    // A terminated copy keeps the UTF-8 decoder inside the bytes it was given.
    const std::string bytes (static_cast<const char*> (data) + 8, static_cast<size_t> (juce::jmin (sizeInBytes - 8, storedLength)));
    if (! isWellFormedUtf8 (bytes.c_str(), std::strlen (bytes.c_str())))
        return nullptr;

    return parseXmlSafely (juce::String::fromUTF8 (bytes.c_str(), static_cast<int> (bytes.size())));
}
} // namespace orvek
