#include "framework/ui/DisplayCase.h"

#include <gtest/gtest.h>

TEST (DisplayCase, LabelsInDisplayForm)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Favourites", "favourites" },
        { "Ext SC", "ext SC" },
        { "LFO Rate", "LFO rate" },
        { "Low Cut Hz", "low cut Hz" },
        { "Gain dB", "gain dB" },
        { "kHz dBTP LUFS LU", "kHz dBTP LUFS LU" },
        { "DB HZ", "DB HZ" },           // all-capital words of up to four letters keep their case
        { "db hz", "db hz" },           // the units match only in their own case
        { "MONO", "MONO" },
        { "STEREO", "stereo" },         // five capitals are a word, not an abbreviation
        { "1/8D", "1/8D" },             // letters "D"
        { "1/8", "1/8" },               // no letters: lower case of itself
        { "  Two  Blanks ", "  two  blanks " },
        { "", "" },
        { "Tab\tWord", "tab\tword" },   // only U+0020 separates words
        { "A-B", "A-B" },
        { "Ping-Pong", "ping-pong" },
    };
    for (auto [in, out] : cases)
        EXPECT_EQ (orvek::toDisplayCase (juce::String::fromUTF8 (in)), juce::String::fromUTF8 (out)) << in;
}

TEST (DisplayCase, AppendOneWord)
{
    juce::String result ("x ");
    orvek::appendDisplayWord (result, "SC");
    orvek::appendDisplayWord (result, "Mix");
    EXPECT_EQ (result, "x SCmix");
}
