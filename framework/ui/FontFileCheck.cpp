/*
 * Tells whether font bytes can be used: on Linux and BSD, FreeType opens them in a throwaway
 * library; elsewhere, the first four bytes must match a known signature.
 */
#include "FontFileCheck.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 #include <ft2build.h>
 #include FT_FREETYPE_H
#endif

#include <cstring>

namespace orvek
{
bool isReadableFontFile (const void* data, size_t size)
{
    if (data == nullptr || size < 12)
        return false;
#if JUCE_LINUX || JUCE_BSD
    FT_Library library = nullptr;
    if (FT_Init_FreeType (&library) != 0)
        return false;
    FT_Face face = nullptr;
    // The face and the library are released on both outcomes, so the check leaves nothing open.
    const auto ok = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) == 0;
    if (ok)
        FT_Done_Face (face);
    FT_Done_FreeType (library);
    return ok;
#else
    // The platforms' own font code rejects bad files; look at the signature only.
    const char* signatures[] = { "\0\1\0\0", "true", "OTTO" };
    for (auto* signature : signatures)
        if (std::memcmp (data, signature, 4) == 0)
            return true;
    return false;
#endif
}
} // namespace orvek
