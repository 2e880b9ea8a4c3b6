/*
 * Tests the three guarded XML readers: parseXmlSafely for text, parseXmlFileSafely for files, and
 * parseBinaryXmlSafely for state wrapped in JUCE's binary layout. Each one returns nullptr for a
 * DOCTYPE or entity declaration, for unreadable or unfinished text, and for nesting that is too
 * deep. It also returns nullptr for a file that cannot be read and for a wrapper with a wrong
 * header value, bad UTF-8, or a stored length that cuts the text or is not positive. Otherwise it
 * returns the parsed element, with named and numeric character references expanded. The helpers
 * build deeply nested documents and wrappers laid out the way JUCE writes them, with a chosen
 * stored length.
 */
#include "framework/processor/SafeXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
// Lays out bytes as JUCE's binary state wrapping does: the same four-byte header value, a stored
// length taken as given so a case can make it disagree with the text, the text itself, and a
// terminating zero byte.
juce::MemoryBlock wrapLikeJuce (const std::string& text, int storedLength)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (storedLength);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock wrapLikeJuce (const std::string& text)
{
    return wrapLikeJuce (text, static_cast<int> (text.size()));
}

// Builds depth opening a tags and then as many closing ones, so nested (2) is <a><a></a></a>; the
// result is well formed at any depth, so only the depth can make it fail.
std::string nested (int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<a>";
    for (int i = 0; i < depth; ++i)
        s += "</a>";
    return s;
}
} // namespace

TEST (SafeXml, DocumentsThatDeclareADoctypeOrEntitiesDoNotParse)
{
    // Writes a real file so that the external-entity and external-DTD cases below name a path that
    // exists; a nullptr result therefore cannot come from a missing file.
    const auto secret = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("top secret"));
    const auto url = "file://" + secret.getFullPathName();

    // The cases are a self-referring internal entity, an external entity and an external DTD
    // naming that file, a lower-case doctype, and an entity declaration inside an element instead
    // of before the root.
    const juce::String texts[] = {
        "<!DOCTYPE S [<!ENTITY a \"X&a;\">]><S d=\"&a;\"/>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE S [<!ENTITY x SYSTEM \"" + url + "\">]><S d=\"&x;\"/>",
        "<!DOCTYPE S SYSTEM \"" + url + "\"><S/>",
        "<!doctype S><S/>",
        "<S><!ENTITY a \"b\"></S>",
    };
    for (const auto& text : texts)
        EXPECT_EQ (orvek::parseXmlSafely (text), nullptr) << text;
}

TEST (SafeXml, PlainDocumentsParseWithTheirAttributesAndBuiltInEntities)
{
    // The XML declaration, the comment and the CRLF line ends must all be accepted; &#65; is a
    // numeric reference and must read back as A, alongside the three named entities.
    const auto xml = orvek::parseXmlSafely ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                            "<!-- a note -->\r\n"
                                            "<SNAPSHOT plugin=\"Vesk\" description=\"a &amp; b &lt;c&gt; &#65;\">\r\n"
                                            "  <PARAM id=\"mix\" value=\"25.0\"/>\r\n"
                                            "</SNAPSHOT>\r\n");
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("SNAPSHOT"));
    EXPECT_EQ (xml->getStringAttribute ("description"), "a & b <c> A");
    ASSERT_NE (xml->getChildByName ("PARAM"), nullptr);
    EXPECT_EQ (xml->getChildByName ("PARAM")->getStringAttribute ("value"), "25.0");
}

TEST (SafeXml, JunkAndUnfinishedTextDoNotParse)
{
    // Empty and blank text, an attribute quote left open, control bytes and an empty tag name all
    // give nullptr.
    const juce::String texts[] = { "", "   ", "not xml at all", "<S a=\"1></S>", "\x01\x02\x03", "<>" };
    for (const auto& text : texts)
        EXPECT_EQ (orvek::parseXmlSafely (text), nullptr) << text;
}

TEST (SafeXml, NestingDeepEnoughToExhaustTheStackIsRefused)
{
    EXPECT_NE (orvek::parseXmlSafely (nested (200)), nullptr);
    // 200 levels parse and 200000 do not, so the depth limit lies between them; any change to the
    // limit must keep 200 accepted.
    EXPECT_EQ (orvek::parseXmlSafely (nested (200000)), nullptr);
    // Quoted ">" and self-closed elements do not count as nesting.
    std::string flat = "<r>";
    for (int i = 0; i < 5000; ++i)
        flat += "<p v=\"a>b\"/>";
    flat += "</r>";
    EXPECT_NE (orvek::parseXmlSafely (flat), nullptr);
}

TEST (SafeXml, FilesAreReadWithTheSameRules)
{
    // The folder holds one good file and one with a recursive entity, and is itself passed in
    // later as a path that is a directory, not a file.
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("safe-xml");
    ASSERT_TRUE (folder.createDirectory());
    const auto good = folder.getChildFile ("good.xml");
    const auto bad = folder.getChildFile ("bad.xml");
    ASSERT_TRUE (good.replaceWithText ("<S a=\"1\"/>"));
    ASSERT_TRUE (bad.replaceWithText ("<!DOCTYPE S [<!ENTITY a \"X&a;\">]><S d=\"&a;\"/>"));

    const auto parsed = orvek::parseXmlFileSafely (good);
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->getIntAttribute ("a"), 1);
    EXPECT_EQ (orvek::parseXmlFileSafely (bad), nullptr);
    EXPECT_EQ (orvek::parseXmlFileSafely (folder.getChildFile ("missing.xml")), nullptr);
    // A directory, like a missing file, gives nullptr rather than an error.
    EXPECT_EQ (orvek::parseXmlFileSafely (folder), nullptr);
}

TEST (SafeXml, BinaryStateWrittenByJuceUnwraps)
{
    // The block comes from JUCE's own copyXmlToBinary, so the reader is checked against exactly
    // what JUCE writes and not only against what wrapLikeJuce builds.
    juce::XmlElement element ("ORVEK_STATE");
    element.setAttribute ("presetName", "Tape");
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (element, block);

    const auto xml = orvek::parseBinaryXmlSafely (block.getData(), static_cast<int> (block.getSize()));
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("ORVEK_STATE"));
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Tape");
}

TEST (SafeXml, BinaryWrapperFollowsJucesRules)
{
    const std::string text = "<S a=\"1\"/>";
    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
        int size;
        bool parses;
    };
    const auto good = wrapLikeJuce (text);
    auto badMagic = good;
    // Flipping the lowest bit of the first byte spoils the header value while leaving the stored
    // length and the text intact.
    static_cast<char*> (badMagic.getData())[0] ^= 1;

    // A stored length of 4 cuts the text to "<S a", and "header only" passes just the 8 header
    // bytes; the last three cases pass the whole block, so they fail on their content alone.
    const Case cases[] = {
        { "as written", good, static_cast<int> (good.getSize()), true },
        // The stored length may run past the bytes given: the bytes win.
        { "length past the end", wrapLikeJuce (text, 1 << 30), static_cast<int> (good.getSize()), true },
        { "length cuts the text", wrapLikeJuce (text, 4), static_cast<int> (good.getSize()), false },
        { "zero length", wrapLikeJuce (text, 0), static_cast<int> (good.getSize()), false },
        { "negative length", wrapLikeJuce (text, -5), static_cast<int> (good.getSize()), false },
        { "wrong magic", badMagic, static_cast<int> (badMagic.getSize()), false },
        { "header only", good, 8, false },
        { "doctype inside", wrapLikeJuce ("<!DOCTYPE S [<!ENTITY a \"X&a;\">]><S d=\"&a;\"/>"), -1, false },
        { "invalid utf-8", wrapLikeJuce ("<S a=\"\xff\xfe\"/>"), -1, false },
        { "lead byte at the end", wrapLikeJuce ("<S/>\xf0"), -1, false },
    };
    for (const auto& c : cases)
    {
        // A size of -1 in a case stands for the whole block.
        const int size = c.size >= 0 ? c.size : static_cast<int> (c.block.getSize());
        EXPECT_EQ (orvek::parseBinaryXmlSafely (c.block.getData(), size) != nullptr, c.parses) << c.what;
    }
    // A null pointer with a nonzero size must give nullptr.
    EXPECT_EQ (orvek::parseBinaryXmlSafely (nullptr, 100), nullptr);
}
