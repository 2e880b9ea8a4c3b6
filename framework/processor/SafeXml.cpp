#include "SafeXml.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace orvek
{
namespace
{
constexpr juce::uint32 binaryXmlMagic = 0x21324356;

// Far above any state or preset the framework writes, and below what would
// let a crafted file take much time or memory.
constexpr size_t maximumDocumentBytes = size_t { 16 } << 20;
constexpr int maximumNesting = 256;
// JUCE's XmlElement looks through the attributes it has before adding one, so
// many on one element would take quadratic time; the formats use a handful.
constexpr int maximumAttributes = 256;

bool isXmlSpace (char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Builds the elements as expat reports them. Text is kept as JUCE's own
// reader keeps it: runs of white space between elements are dropped, a CDATA
// section is a text element of its own.
class ExpatReader
{
public:
    ExpatReader() : parser (XML_ParserCreate ("UTF-8")) // the declaration cannot name another encoding
    {
        if (parser == nullptr)
            return;
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetCharacterDataHandler (parser, characters);
        XML_SetCdataSectionHandler (parser, startCdata, endCdata);
        // The formats hold no DTD, no entity of their own and no instruction:
        // any of them is refused before expat acts on it.
        XML_SetStartDoctypeDeclHandler (parser, refuseDoctype);
        XML_SetEntityDeclHandler (parser, refuseEntity);
        XML_SetProcessingInstructionHandler (parser, refuseInstruction);
        XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);
    }

    ~ExpatReader()
    {
        if (parser != nullptr)
            XML_ParserFree (parser);
    }

    std::unique_ptr<juce::XmlElement> read (const char* text, size_t size)
    {
        if (parser == nullptr)
            return nullptr;
        if (XML_Parse (parser, text, static_cast<int> (size), XML_TRUE) != XML_STATUS_OK || refused)
            return nullptr;
        return std::move (root);
    }

private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    // Expat is C: nothing may be thrown through it. A failure refuses the document.
    template <typename Step>
    static void guarded (void* data, Step&& step)
    {
        auto& self = *static_cast<ExpatReader*> (data);
        if (self.refused)
            return;
        try
        {
            step (self);
        }
        catch (...)
        {
            self.refuse();
        }
    }

    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }

    void flushText (bool keepWhiteSpace)
    {
        if (open.empty())
            return;
        const bool hasContent = keepWhiteSpace || std::any_of (pendingText.begin(), pendingText.end(), [] (char c) { return ! isXmlSpace (c); });
        if (hasContent)
            open.back().children.emplace_back (juce::XmlElement::createTextElement (
                juce::String::fromUTF8 (pendingText.data(), static_cast<int> (pendingText.size()))));
        pendingText.clear();
    }

    void start (const XML_Char* name, const XML_Char** attributes)
    {
        if (static_cast<int> (open.size()) >= maximumNesting || XML_GetSpecifiedAttributeCount (parser) > 2 * maximumAttributes)
            return refuse();
        flushText (false);

        auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));
        // Expat has refused a repeated name already, so each one is new here.
        for (auto** a = attributes; *a != nullptr; a += 2)
            element->setAttribute (juce::Identifier (juce::String::fromUTF8 (a[0])), juce::String::fromUTF8 (a[1]));
        open.push_back ({ std::move (element), {} });
    }

    void end()
    {
        flushText (false);
        auto finished = std::move (open.back());
        open.pop_back();
        // Prepended from the last, so that no child walks the list before it.
        for (auto child = finished.children.rbegin(); child != finished.children.rend(); ++child)
            finished.element->prependChildElement (child->release());

        if (open.empty())
            root = std::move (finished.element);
        else
            open.back().children.push_back (std::move (finished.element));
    }

    static void XMLCALL startElement (void* data, const XML_Char* name, const XML_Char** attributes)
    {
        guarded (data, [&] (ExpatReader& self) { self.start (name, attributes); });
    }

    static void XMLCALL endElement (void* data, const XML_Char*)
    {
        guarded (data, [] (ExpatReader& self) { self.end(); });
    }

    static void XMLCALL characters (void* data, const XML_Char* s, int length)
    {
        guarded (data, [&] (ExpatReader& self) { self.pendingText.append (s, static_cast<size_t> (length)); });
    }

    static void XMLCALL startCdata (void* data)
    {
        guarded (data, [] (ExpatReader& self) { self.flushText (false); });
    }

    static void XMLCALL endCdata (void* data)
    {
        guarded (data, [] (ExpatReader& self) { self.flushText (true); });
    }

    static void XMLCALL refuseDoctype (void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        guarded (data, [] (ExpatReader& self) { self.refuse(); });
    }

    static void XMLCALL refuseEntity (void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                      const XML_Char*, const XML_Char*, const XML_Char*)
    {
        guarded (data, [] (ExpatReader& self) { self.refuse(); });
    }

    static void XMLCALL refuseInstruction (void* data, const XML_Char*, const XML_Char*)
    {
        guarded (data, [] (ExpatReader& self) { self.refuse(); });
    }

    XML_Parser parser;
    bool refused = false;
    std::vector<OpenElement> open;
    std::string pendingText;
    std::unique_ptr<juce::XmlElement> root;
};

bool xmlCanHold (juce::juce_wchar c)
{
    return c >= 0x20 ? c < 0xd800 || (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff)
                     : c == '\t' || c == '\n' || c == '\r';
}

std::unique_ptr<juce::XmlElement> parseXmlBytes (const char* bytes, size_t size)
{
    if (size > maximumDocumentBytes)
        return nullptr;
    // White space in front of the XML declaration has always been accepted.
    while (size > 0 && isXmlSpace (*bytes))
    {
        ++bytes;
        --size;
    }
    return ExpatReader().read (bytes, size);
}
} // namespace

std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text)
{
    const char* bytes = text.toRawUTF8();
    return parseXmlBytes (bytes, std::strlen (bytes));
}

std::unique_ptr<juce::XmlElement> parseXmlFileSafely (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > static_cast<juce::int64> (maximumDocumentBytes))
        return nullptr;
    // Read as JUCE reads text files, as before: a byte-order mark says UTF-8 or
    // UTF-16, and bytes that are not UTF-8 at all are taken as Windows-1252.
    return parseXmlSafely (file.loadFileAsString());
}

std::unique_ptr<juce::XmlElement> parseBinaryXmlSafely (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return nullptr;

    const auto storedLength = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    if (storedLength <= 0)
        return nullptr;

    // The text ends at the stored length, the end of the bytes or a zero byte,
    // whichever comes first.
    const auto* text = static_cast<const char*> (data) + 8;
    const auto available = static_cast<size_t> (juce::jmin (sizeInBytes - 8, storedLength));
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, available));
    return parseXmlBytes (text, zero != nullptr ? static_cast<size_t> (zero - text) : available);
}

void dropCharactersXmlCannotHold (juce::ValueTree& tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree[name];
        if (! value.isString())
            continue;
        const auto text = value.toString();
        std::vector<juce::juce_wchar> kept;
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            if (xmlCanHold (*p))
                kept.push_back (*p);
        if (kept.size() == static_cast<size_t> (text.length()))
            continue;
        kept.push_back (0);
        tree.setProperty (name, juce::String (juce::CharPointer_UTF32 (kept.data())), nullptr);
    }
    for (auto child : tree)
        dropCharactersXmlCannotHold (child);
}
} // namespace orvek
