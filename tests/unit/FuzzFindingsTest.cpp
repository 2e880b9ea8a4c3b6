// Inputs the fuzz targets (tests/fuzz) found to break the readers of outside
// input, each kept here so that the fault stays mended.
#include "framework/processor/SafeXml.h"
#include "framework/processor/Snapshot.h"
#include "framework/processor/WellFormedUtf8.h"
#include "product/engine/VeskProcessor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>

namespace
{
juce::MemoryBlock wrapped (const juce::String& xmlText)
{
    // Wrapped by hand, as JUCE's copyXmlToBinary would wrap it.
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) xmlText.getNumBytesAsUTF8() + 1);
    out.write (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8() + 1);
    out.flush();
    return block;
}

juce::MemoryBlock stateOf (juce::AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Runs the work on a thread of its own and reports whether it finished in
// time. A hang must fail the test instead of stopping the suite; the work
// then owns everything it touches, and the thread is left behind.
bool finishesWithin (std::chrono::seconds limit, std::function<void()> work)
{
    std::packaged_task<void()> task (std::move (work));
    auto done = task.get_future();
    std::thread (std::move (task)).detach();
    return done.wait_for (limit) == std::future_status::ready;
}

// A processing instruction followed by text inside an element sends JUCE's
// XML parser into an endless loop.
const juce::String processingInstructionInAnElement = "<ORVEK_STATE><?x?>e</ORVEK_STATE>";
} // namespace

TEST (FuzzFindings, AProcessingInstructionInsideAnElementIsRefusedWithoutHanging)
{
    for (const auto& text : { processingInstructionInAnElement, juce::String ("<A><B/> <?pi data?>text</A>"),
                              juce::String ("<?xml version=\"1.0\"?>\n<SNAPSHOT><?x?>e") })
    {
        auto parsed = std::make_shared<bool> (true);
        EXPECT_TRUE (finishesWithin (std::chrono::seconds (10), [text, parsed] { *parsed = orvek::parseXmlSafely (text) != nullptr; }))
            << text;
        EXPECT_FALSE (*parsed) << text;
    }
    // The XML declaration in front is still fine.
    EXPECT_NE (orvek::parseXmlSafely ("\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<SNAPSHOT/>"), nullptr);
}

TEST (FuzzFindings, AStateWithAProcessingInstructionInsideAnElementChangesNothing)
{
    auto processor = std::make_shared<vesk::VeskProcessor>();
    processor->getParameters()[0]->setValueNotifyingHost (0.25f);
    const auto before = stateOf (*processor);
    const auto block = wrapped (processingInstructionInAnElement);
    ASSERT_TRUE (finishesWithin (std::chrono::seconds (10),
                                 [processor, block] { processor->setStateInformation (block.getData(), (int) block.getSize()); }));
    EXPECT_EQ (stateOf (*processor), before);
}

TEST (FuzzFindings, AnAttributeRepeatedInOneElementIsRefused)
{
    // JUCE keeps both attributes; a value tree made from them reads the first
    // value and saves the last, so such a state re-saved as other bytes.
    EXPECT_EQ (orvek::parseXmlSafely (R"(<PARAM id="highCut" value="19567" value="38.9"/>)"), nullptr);
    EXPECT_EQ (orvek::parseXmlSafely (R"(<A><B x='1' y = "2" x="3"/></A>)"), nullptr);
    // The same name on different elements, or inside a value, is fine.
    EXPECT_NE (orvek::parseXmlSafely (R"(<A id="1"><B id="2" value="id=3 id=4"/><B id="5"/></A>)"), nullptr);
}

TEST (FuzzFindings, AStateWithARepeatedAttributeChangesNothing)
{
    vesk::VeskProcessor processor;
    const auto before = stateOf (processor);
    const auto block = wrapped (R"(<ORVEK_STATE stateVersion="1"><PARAM id="highCut" value="19567" value="38.95"/></ORVEK_STATE>)");
    processor.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (stateOf (processor), before);
}

TEST (FuzzFindings, APresetFileWithARepeatedAttributeOrAProcessingInstructionReadsAsNothing)
{
    const auto file = juce::File::createTempFile (".orvekpreset");
    for (const auto& text : { juce::String (R"(<SNAPSHOT><PARAM id="mix" value="10" value="90"/></SNAPSHOT>)"),
                              juce::String ("<SNAPSHOT><?x?>e</SNAPSHOT>") })
    {
        ASSERT_TRUE (file.replaceWithText (text));
        EXPECT_FALSE (orvek::readPresetFile (file).has_value()) << text;
    }
    file.deleteFile();
}

TEST (FuzzFindings, AParameterStoredTwiceKeepsItsLastValueAndIsSavedOnce)
{
    vesk::VeskProcessor processor;
    const auto block = wrapped (R"(<ORVEK_STATE stateVersion="1"><PARAM id="timeR" value="162.17"/><PARAM id="mix" value="40"/>)"
                                R"(<PARAM id="timeR" value="2918.189453125"/></ORVEK_STATE>)");
    processor.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_NEAR (processor.timeR->get(), 2918.19f, 0.01f);

    const auto first = stateOf (processor);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (first.getData(), (int) first.getSize());
    ASSERT_NE (xml, nullptr);
    int stored = 0;
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
        stored += child->getStringAttribute ("id") == "timeR" ? 1 : 0;
    EXPECT_EQ (stored, 1);

    processor.setStateInformation (first.getData(), (int) first.getSize());
    EXPECT_EQ (stateOf (processor), first);
}

TEST (FuzzFindings, AChildOfAnotherTypeNamingAParameterDoesNotSetIt)
{
    // JUCE's tree would bind "timeR" to the last child naming it, whatever its type.
    vesk::VeskProcessor processor;
    const auto block = wrapped (R"(<ORVEK_STATE stateVersion="1"><PARAM id="timeR" value="162.17"/>)"
                                R"(<PARRAM id="timeR" value="2918.189453125"/><OTHER id="nothing" value="1"/></ORVEK_STATE>)");
    processor.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_NEAR (processor.timeR->get(), 162.17f, 0.01f);

    const auto first = stateOf (processor);
    processor.setStateInformation (first.getData(), (int) first.getSize());
    EXPECT_EQ (stateOf (processor), first);
}

TEST (FuzzFindings, ACharacterReferenceNotClosedIsRefused)
{
    // JUCE's parser read past the end of the text on "&#x" and digits at its end.
    for (const char* text : { "<SNAPSHOT>&#x4", "<SNAPSHOT a=\"&#x41\"/>", "<SNAPSHOT>&#65 </SNAPSHOT>", "<A>&#x;</A>" })
        EXPECT_EQ (orvek::parseXmlSafely (text), nullptr) << text;
    const auto parsed = orvek::parseXmlSafely ("<A b=\"&#x41;&#66;\">&#x43;</A>");
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->getStringAttribute ("b"), "AB");
    EXPECT_EQ (parsed->getAllSubText(), "C");
}

TEST (FuzzFindings, OnlyWellFormedUtf8IsTakenAsText)
{
    struct Case { const char* bytes; bool wellFormed; };
    const Case cases[] = {
        { "plain", true },
        { "Bass \xe2\x99\xab Line", true },
        { "\xc3\xa9\xe0\xa4\x85\xf0\x9f\x8e\xb8\xf4\x8f\xbf\xbf", true },
        { "\xe0\x99\xab", false },           // U+066B in three bytes instead of two
        { "\xc0\xaf", false },               // '/' in two bytes
        { "\xf0\x80\x80\xaf", false },       // '/' in four bytes
        { "\xed\xa0\x80", false },           // a surrogate
        { "\xf4\x90\x80\x80", false },       // past U+10FFFF
        { "\xe2\x99", false },               // cut short
        { "\x80", false },
        { "\xff", false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (orvek::isWellFormedUtf8 (c.bytes, std::strlen (c.bytes)), c.wellFormed) << c.bytes;
        const auto xml = juce::String ("<A b=\"") + juce::String (juce::CharPointer_UTF8 (c.bytes), juce::CharPointer_UTF8 (c.bytes + std::strlen (c.bytes))) + "\"/>";
        EXPECT_EQ (orvek::parseXmlSafely (xml) != nullptr, c.wellFormed) << c.bytes;
    }
}

TEST (FuzzFindings, FavouritesThatAreNotWellFormedUtf8AreDroppedAndTheRestRewrittenWhole)
{
    // The text of a file keeps an overlong sequence as it is, while JUCE counts
    // the bytes as if it were re-encoded: the favourites were written cut short.
    const juce::TemporaryFile source, rewritten;
    const char bytes[] = "U:My Delay\r\nU:Bass \xe0\x99\xab \r\nU:trai\ring spactrai\rine \r\nF:Tape Echo";
    ASSERT_TRUE (source.getFile().replaceWithData (bytes, sizeof (bytes) - 1));
    const auto keys = orvek::readFavouritesFile (source.getFile());
    EXPECT_EQ (keys.joinIntoString ("|"), "U:My Delay|U:trai|ing spactrai|ine |F:Tape Echo");
    ASSERT_TRUE (orvek::writeFavouritesFile (keys, rewritten.getFile()));
    EXPECT_EQ (orvek::readFavouritesFile (rewritten.getFile()), keys);
}

TEST (FuzzFindings, AFavouritesListIsWrittenWholeWhateverItsTextHolds)
{
    const juce::TemporaryFile rewritten;
    const char overlong[] = "U:Bass \xe0\x99\xab";
    juce::StringArray keys;
    keys.add (juce::String (juce::CharPointer_UTF8 (overlong), juce::CharPointer_UTF8 (overlong + sizeof (overlong) - 1)));
    keys.add ("F:Last");
    ASSERT_TRUE (orvek::writeFavouritesFile (keys, rewritten.getFile()));
    EXPECT_EQ (rewritten.getFile().getSize(), (juce::int64) (sizeof (overlong) - 1 + 2 + 6 + 2));
}

TEST (FuzzFindings, AValueWhoseExponentOverflowsJucesNumberReaderEndsInTheParametersRange)
{
    // JUCE reads the exponent into an int without a bound (tools/ubsan.ignore),
    // so these read as whatever the wrapped exponent gives.
    const juce::String huge ("1.9681e39124508857727"), tiny ("5.21e-391824493408");
    const auto expectAllInRange = [] (juce::AudioProcessor& p, const char* after)
    {
        for (auto* parameter : p.getParameters())
        {
            const auto value = parameter->getValue();
            EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << after << ": " << parameter->getName (64);
        }
    };

    vesk::VeskProcessor restored;
    const auto block = wrapped ("<ORVEK_STATE stateVersion=\"1\"><PARAM id=\"width\" value=\"" + huge + "\"/>"
                                "<PARAM id=\"timeL\" value=\"" + tiny + "\"/></ORVEK_STATE>");
    restored.setStateInformation (block.getData(), (int) block.getSize());
    expectAllInRange (restored, "state");
    const auto first = stateOf (restored);
    restored.setStateInformation (first.getData(), (int) first.getSize());
    EXPECT_EQ (stateOf (restored), first);

    const juce::TemporaryFile preset (".orvekpreset");
    ASSERT_TRUE (preset.getFile().replaceWithText ("<SNAPSHOT><PARAM id=\"width\" value=\"" + huge + "\"/><PARAM id=\"timeL\" value=\""
                                                   + tiny + "\"/></SNAPSHOT>"));
    const auto read = orvek::readPresetFile (preset.getFile());
    ASSERT_TRUE (read.has_value());
    vesk::VeskProcessor loaded;
    orvek::applySnapshot (loaded.apvts, *read);
    expectAllInRange (loaded, "preset");
}
