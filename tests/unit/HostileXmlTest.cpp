// Documents made to hurt a parser, handed to every reader of outside XML: each
// is refused in good time, and neither the state nor a preset load changes a
// thing. The first row is the same document made harmless, which is read.
#include "support/Deadline.h"
#include "support/PresetTestSupport.h"

#include "framework/processor/SafeXml.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using testing_support::PresetTestProcessor;
using testing_support::ScopedPresetHome;

// One row of the table: a label for SCOPED_TRACE and the raw bytes, which may include sequences
// that are not valid UTF-8.
struct Document
{
    const char* what;
    std::string text;
};

// Every document but the first would set "feedback" to 99 if it were read.
const std::string setsFeedback = R"(<PARAM id="feedback" value="99"/>)";

std::string repeated (const std::string& s, size_t times)
{
    std::string out;
    out.reserve (s.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += s;
    return out;
}

// Each entity aN is ten references to a(N-1), so a9 would expand to 10^9 copies of "lol", about 3
// GB, if entities were expanded.
std::string billionLaughs()
{
    std::string dtd = R"(<!ENTITY a0 "lol">)";
    for (int i = 1; i < 10; ++i)
        dtd += "<!ENTITY a" + std::to_string (i) + " \"" + repeated ("&a" + std::to_string (i - 1) + ";", 10) + "\">";
    return "<?xml version=\"1.0\"?><!DOCTYPE ORVEK_STATE [" + dtd + "]><ORVEK_STATE presetName=\"&a9;\">" + setsFeedback
           + "</ORVEK_STATE>";
}

// This is the only row that must be read. It carries an XML declaration, CRLF breaks, blank lines
// before the root and a trailing CRLF, so a reader has to accept all of these. The truncated row
// below drops its last 12 bytes, which leaves the root tag unclosed.
const std::string harmless = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<ORVEK_STATE presetName=\"Fine\">" + setsFeedback
                             + "</ORVEK_STATE>\r\n";

// Built once on first use, because the billion-laughs row and the 20 MiB row are costly to make
// for every test.
const std::vector<Document>& documents()
{
    // The 20 MiB row and the 100,000-level row go well past the 16 MiB and 256-level bounds
    // checked in the last test.
    static const std::vector<Document> all {
        { "harmless", harmless },
        { "billion laughs", billionLaughs() },
        { "external entity",
          R"(<!DOCTYPE ORVEK_STATE [<!ENTITY x SYSTEM "file:///etc/passwd">]><ORVEK_STATE presetName="&x;">)" + setsFeedback
              + "</ORVEK_STATE>" },
        { "external parameter entity",
          R"(<!DOCTYPE ORVEK_STATE [<!ENTITY % p SYSTEM "file:///etc/passwd"> %p;]><ORVEK_STATE>)" + setsFeedback + "</ORVEK_STATE>" },
        { "external DTD", R"(<!DOCTYPE ORVEK_STATE SYSTEM "file:///etc/passwd"><ORVEK_STATE>)" + setsFeedback + "</ORVEK_STATE>" },
        { "instruction inside an element", "<ORVEK_STATE>" + setsFeedback + "<?x?>e</ORVEK_STATE>" },
        { "instruction after the declaration",
          "<?xml version=\"1.0\"?><?xml-stylesheet href=\"a.xsl\"?><ORVEK_STATE>" + setsFeedback + "</ORVEK_STATE>" },
        { "unclosed &#x at the end", "<ORVEK_STATE>" + setsFeedback + "&#x4" },
        { "unclosed &#x in a value", "<ORVEK_STATE presetName=\"&#x41\">" + setsFeedback + "</ORVEK_STATE>" },
        { "repeated attribute", "<ORVEK_STATE>" + std::string (R"(<PARAM id="feedback" value="99" value="1"/>)") + "</ORVEK_STATE>" },
        { "repeated attribute on the root", "<ORVEK_STATE presetName=\"a\" presetName=\"b\">" + setsFeedback + "</ORVEK_STATE>" },
        { "overlong UTF-8, two bytes", "<ORVEK_STATE presetName=\"\xc0\xaf\">" + setsFeedback + "</ORVEK_STATE>" },
        { "overlong UTF-8, three bytes", "<ORVEK_STATE presetName=\"\xe0\x80\xaf\">" + setsFeedback + "</ORVEK_STATE>" },
        { "lone surrogate in UTF-8", "<ORVEK_STATE presetName=\"\xed\xa0\x80\">" + setsFeedback + "</ORVEK_STATE>" },
        { "100,000 nested elements", "<ORVEK_STATE>" + setsFeedback + repeated ("<a>", 100000) + repeated ("</a>", 100000) + "</ORVEK_STATE>" },
        { "20 MiB document", "<ORVEK_STATE presetName=\"" + std::string (size_t { 20 } << 20, 'x') + "\">" + setsFeedback + "</ORVEK_STATE>" },
        { "truncated document", harmless.substr (0, harmless.size() - 12) },
    };
    return all;
}

juce::String asString (const std::string& bytes)
{
    // Byte for byte, as a file's text keeps them.
    return juce::String (juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
}

// Lays the block out as a saved state: the fixed header int, then a byte count that includes the
// terminating zero, then the text, then that zero byte.
juce::MemoryBlock wrappedAsState (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (text.size() + 1));
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Compares the text rather than the label to pick the row whose reads must succeed.
bool isHarmless (const Document& d)
{
    return d.text == harmless;
}
} // namespace

TEST (HostileXml, EveryReaderRefusesEachDocumentInGoodTime)
{
    // One temporary file is rewritten for each row, so the two file readers see the same bytes as
    // the string and block readers.
    const auto file = juce::File::createTempFile (".orvekpreset");
    for (const auto& d : documents())
    {
        SCOPED_TRACE (d.what);
        ASSERT_TRUE (file.replaceWithData (d.text.data(), d.text.size()));
        const auto block = wrappedAsState (d.text);
        // Results go through a shared pointer and the lambda copies everything it uses, because
        // the work may outlive the wait if a reader hangs.
        auto read = std::make_shared<std::vector<bool>>();
        const auto text = asString (d.text);
        // All four readers share one ten-second deadline, so a hang fails the assertion instead of
        // stalling the suite.
        ASSERT_TRUE (testing_support::finishesWithin (std::chrono::seconds (10),
                                                      [read, text, block, file]
                                                      {
                                                          read->push_back (orvek::parseXmlSafely (text) != nullptr);
                                                          read->push_back (orvek::parseBinaryXmlSafely (block.getData(), (int) block.getSize()) != nullptr);
                                                          read->push_back (orvek::parseXmlFileSafely (file) != nullptr);
                                                          read->push_back (orvek::readPresetFile (file).has_value());
                                                      }));
        // All four readers must agree: every result is true for the harmless row and false for
        // every other row.
        EXPECT_EQ (*read, std::vector<bool> (4, isHarmless (d)));
    }
    file.deleteFile();
}

TEST (HostileXml, AStateOfEachDocumentChangesNothing)
{
    PresetTestProcessor processor;
    // Feedback is moved off its default first, so the harmless row's 99 is a visible change and
    // any partial load shows up against before.
    processor.param ("feedback").setValueNotifyingHost (0.1f);
    const auto before = stateOf (processor);
    for (const auto& d : documents())
    {
        SCOPED_TRACE (d.what);
        const auto block = wrappedAsState (d.text);
        processor.setStateInformation (block.getData(), (int) block.getSize());
        // The harmless row does load, so its 99 is checked and the saved state is put back. Every
        // hostile row then starts from the same state and is compared with it.
        if (isHarmless (d))
        {
            EXPECT_FLOAT_EQ (processor.plain ("feedback"), 99.0f);
            processor.setStateInformation (before.getData(), (int) before.getSize());
        }
        EXPECT_EQ (stateOf (processor), before);
    }
}

TEST (HostileXml, APresetFileOfEachDocumentLoadsAsNothing)
{
    ScopedPresetHome home;
    PresetTestProcessor processor;
    auto& presets = processor.presetManager;
    ASSERT_TRUE (presets.getUserPresetFolder().createDirectory());
    const auto file = presets.getUserPresetFolder().getChildFile ("Hostile.orvekpreset");
    processor.param ("feedback").setValueNotifyingHost (0.1f);
    const auto before = processor.plainValues();

    for (const auto& d : documents())
    {
        SCOPED_TRACE (d.what);
        ASSERT_TRUE (file.replaceWithData (d.text.data(), d.text.size()));
        presets.rescan();
        const int index = processor.indexOfEntry ("Hostile");
        // The file must still be listed while its content is refused; only the load must leave the
        // values untouched.
        ASSERT_GE (index, 0);
        presets.load (index);
        if (isHarmless (d))
        {
            EXPECT_FLOAT_EQ (processor.plain ("feedback"), 99.0f);
            // Only feedback is reset, because the harmless document sets no other parameter.
            processor.param ("feedback").setValueNotifyingHost (0.1f);
        }
        EXPECT_EQ (processor.plainValues(), before);
    }
}

TEST (HostileXml, DocumentsAtTheBoundsAreReadAndOnePastThemIsNot)
{
    const auto attributes = [] (int count)
    {
        std::string s = "<S";
        for (int i = 0; i < count; ++i)
            s += " a" + std::to_string (i) + "=\"\"";
        return s + "/>";
    };
    // The fixed characters <S d=" and "/> make up 9 bytes, so the document is exactly the given
    // number of bytes.
    const auto ofSize = [] (size_t bytes) { return "<S d=\"" + std::string (bytes - 9, 'x') + "\"/>"; };
    // The nesting count is the whole depth; no root element is added around it.
    const auto nested = [] (size_t depth) { return repeated ("<a>", depth) + repeated ("</a>", depth); };

    // Each bound is read at exactly 16 MiB, 256 attributes and 256 levels, and refused at one
    // past.
    const struct
    {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        { "16 MiB", ofSize (size_t { 16 } << 20), true },
        { "a byte more", ofSize ((size_t { 16 } << 20) + 1), false },
        { "256 attributes", attributes (256), true },
        { "257 attributes", attributes (257), false },
        { "256 levels", nested (256), true },
        { "257 levels", nested (257), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (orvek::parseXmlSafely (asString (c.text)) != nullptr, c.read) << c.what;
}
