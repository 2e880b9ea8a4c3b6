/*
 * Turns the compiled-in font resources into typefaces lazily. Per-family tables of byte pointers
 * and sizes are looked up by resource name on first use, and a shared FontCache holds one typeface
 * slot per face. Each getter clamps its index and takes the slot and the bytes at the same
 * position. It then goes through loadTypefaceOnce, which checks the bytes before JUCE parses them
 * and fills the slot only on success. The cache is deleted at shutdown and clears its instance
 * pointer, so a later getter builds an empty cache again.
 */
#include "EmbeddedTypefaces.h"

#include "FontFileCheck.h"

#include <array>

// The compiled-in font files (a JUCE binary-data library, linked only).
namespace OrvekFonts
{
const char* getNamedResource (const char* resourceNameUTF8, int& dataSizeInBytes);
}

namespace orvek
{
namespace
{
// An unknown resource leaves data null and size 0, which the readability check rejects.
struct FontData
{
    const char* data = nullptr;
    int size = 0;
};

FontData resource (const char* name)
{
    FontData found;
    found.data = OrvekFonts::getNamedResource (name, found.size);
    return found;
}

class FontCache : public juce::DeletedAtShutdown
{
public:
    static FontCache& getInstance()
    {
        if (instance == nullptr)
            instance = new FontCache();
        return *instance;
    }

    ~FontCache() override { instance = nullptr; }

    // Slot arrays match the data tables in length and order, as loadFrom requires.
    std::array<juce::Typeface::Ptr, 5> geist;
    std::array<juce::Typeface::Ptr, 2> condensed;
    std::array<juce::Typeface::Ptr, 4> inter;
    juce::Typeface::Ptr sedgwick, sedgwickDisplay;

private:
    FontCache() = default;
    static inline FontCache* instance = nullptr;
};

const std::array<FontData, 5>& geistData()
{
    static const std::array<FontData, 5> table { {
        resource ("GeistRegular_ttf"),
        resource ("GeistMedium_ttf"),
        resource ("GeistSemiBold_ttf"),
        resource ("GeistBold_ttf"),
        resource ("GeistExtraBold_ttf"),
    } };
    return table;
}

const std::array<FontData, 2>& condensedData()
{
    static const std::array<FontData, 2> table { {
        resource ("RobotoCondensedMedium_ttf"),
        resource ("RobotoCondensedBold_ttf"),
    } };
    return table;
}

const std::array<FontData, 4>& interData()
{
    static const std::array<FontData, 4> table { {
        resource ("InterRegular_ttf"),
        resource ("InterMedium_ttf"),
        resource ("InterSemiBold_ttf"),
        resource ("InterBold_ttf"),
    } };
    return table;
}

template <size_t N>
juce::Typeface::Ptr loadFrom (std::array<juce::Typeface::Ptr, N>& slots, const std::array<FontData, N>& data, int index)
{
    // Out-of-range indices clamp to the ends: primaryTypeface (7) gives ExtraBold, -1 gives
    // Regular.
    const auto i = (size_t) juce::jlimit (0, (int) N - 1, index);
    return loadTypefaceOnce (slots[i], data[i].data, (size_t) data[i].size);
}
} // namespace

juce::Typeface::Ptr loadTypefaceOnce (juce::Typeface::Ptr& slot, const void* data, size_t size)
{
    // A filled slot is returned without parsing again; a face JUCE creates with an empty name is
    // dropped and the slot stays empty.
    if (slot == nullptr && isReadableFontFile (data, size))
    {
        auto typeface = juce::Typeface::createSystemTypefaceFor (data, size);
        if (typeface != nullptr && typeface->getName().isNotEmpty())
            slot = typeface;
    }
    return slot;
}

juce::Typeface::Ptr primaryTypeface (int weightIndex)
{
    return loadFrom (FontCache::getInstance().geist, geistData(), weightIndex);
}

juce::Typeface::Ptr condensedTypeface (int index)
{
    return loadFrom (FontCache::getInstance().condensed, condensedData(), index);
}

juce::Typeface::Ptr standardTypeface (int weightIndex)
{
    return loadFrom (FontCache::getInstance().inter, interData(), weightIndex);
}

juce::Typeface::Ptr brandTypeface (bool display)
{
    auto& cache = FontCache::getInstance();
    static const auto sedgwick = resource ("SedgwickAveRegular_ttf");
    static const auto sedgwickDisplay = resource ("SedgwickAveDisplayRegular_ttf");
    const auto& data = display ? sedgwickDisplay : sedgwick;
    return loadTypefaceOnce (display ? cache.sedgwickDisplay : cache.sedgwick, data.data, (size_t) data.size);
}
} // namespace orvek
