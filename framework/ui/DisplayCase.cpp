/*
 * Lowers the case of label text word by word, keeping units and short all-capital words as they
 * are. Blanks are copied one for one, so spacing is unchanged.
 */
#include "DisplayCase.h"

namespace orvek
{
namespace
{
bool isLatinLetter (juce::juce_wchar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool keepsItsCase (const juce::String& word)
{
    static const juce::StringArray units { "dB", "Hz", "kHz", "dBTP", "LUFS", "LU" };
    if (units.contains (word)) // case-sensitive
        return true;
    juce::String letters;
    for (auto p = word.getCharPointer(); ! p.isEmpty(); ++p)
        if (isLatinLetter (*p))
            letters += *p;
    // Only Latin letters are counted: "LFO2" keeps its case through "LFO", and "BAND" has four,
    // but "HIGHS" has five and is lowered.
    return letters.isNotEmpty() && letters.length() <= 4 && letters == letters.toUpperCase();
}
} // namespace

void appendDisplayWord (juce::String& result, const juce::String& word)
{
    result += keepsItsCase (word) ? word : word.toLowerCase();
}

juce::String toDisplayCase (const juce::String& text)
{
    juce::String result, word;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        // Only U+0020 ends a word, so tabs and other spaces stay inside words.
        if (*p == ' ')
        {
            appendDisplayWord (result, word);
            word.clear();
            result += ' ';
        }
        else
        {
            word += *p;
        }
    }
    // Flushes the last word; an empty text comes back empty.
    appendDisplayWord (result, word);
    return result;
}
} // namespace orvek
