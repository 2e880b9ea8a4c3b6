// What the bundle's library offers to the process that loads it. A host may
// carry libraries of its own (another expat, another JUCE), so nothing of the
// plug-in's code may be exported beyond the VST3 entry points.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// One dynamic symbol as the test needs it: its name, plus its ELF binding and type.
struct ExportedSymbol
{
    std::string name;
    unsigned char binding;
    unsigned char type;
};

// The defined, visible symbols of the dynamic symbol table.
std::vector<ExportedSymbol> exportedSymbols (const juce::File& library, std::string& error)
{
    // Reads the whole file; anything shorter than an ELF64 header is an error before any cast.
    juce::MemoryBlock image;
    if (! library.loadFileAsData (image) || image.getSize() < sizeof (Elf64_Ehdr))
    {
        error = "cannot read " + library.getFullPathName().toStdString();
        return {};
    }
    const auto* bytes = static_cast<const char*> (image.getData());
    const auto size = image.getSize();
    const auto* header = reinterpret_cast<const Elf64_Ehdr*> (bytes);
    // Checks the ELF magic, the 64-bit class, and that the whole section header table lies inside
    // the file before indexing it.
    if (std::memcmp (header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64
        || header->e_shoff + size_t { header->e_shnum } * sizeof (Elf64_Shdr) > size)
    {
        error = "not a 64-bit ELF file";
        return {};
    }

    const auto* sections = reinterpret_cast<const Elf64_Shdr*> (bytes + header->e_shoff);
    std::vector<ExportedSymbol> symbols;
    for (int s = 0; s < header->e_shnum; ++s)
    {
        const auto& table = sections[s];
        // Only dynamic symbol tables count; sh_link names their string table and must be a valid
        // section index.
        if (table.sh_type != SHT_DYNSYM || table.sh_link >= header->e_shnum)
            continue;
        const auto& names = sections[table.sh_link];
        // Both tables must lie within the file before their entries or names are read.
        if (table.sh_offset + table.sh_size > size || names.sh_offset + names.sh_size > size)
        {
            error = "symbol table out of the file";
            return {};
        }
        const auto* entries = reinterpret_cast<const Elf64_Sym*> (bytes + table.sh_offset);
        // The entry count is the table size divided by the entry size, e.g. 1536 bytes of 24-byte
        // entries gives 64 symbols.
        for (size_t i = 0; i < table.sh_size / sizeof (Elf64_Sym); ++i)
        {
            const auto& symbol = entries[i];
            const auto visibility = ELF64_ST_VISIBILITY (symbol.st_other);
            // Skipped: undefined imports, names outside the string table, local bindings, and
            // hidden or internal visibility; what remains is what other libraries can bind to.
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= names.sh_size
                || ELF64_ST_BIND (symbol.st_info) == STB_LOCAL
                || (visibility != STV_DEFAULT && visibility != STV_PROTECTED))
                continue;
            // The name is read from the string table at offset st_name.
            symbols.push_back ({ bytes + names.sh_offset + symbol.st_name, ELF64_ST_BIND (symbol.st_info), ELF64_ST_TYPE (symbol.st_info) });
        }
    }
    // An empty result is also reported as an error.
    if (symbols.empty())
        error = "no dynamic symbols";
    return symbols;
}

bool startsWith (const std::string& s, const char* prefix)
{
    // rfind from position 0 can only match at the start.
    return s.rfind (prefix, 0) == 0;
}

// Code the headers of the C++ standard library instantiate in every library
// that uses it, marked visible by those headers.
bool isStandardLibraryInstantiation (const ExportedSymbol& symbol)
{
    // Only weak or GNU-unique symbols qualify; a global symbol with a std prefix is not excused.
    const bool vague = symbol.binding == STB_WEAK || symbol.binding == STB_GNU_UNIQUE;
    // Mangled prefixes of members, typeinfo, typeinfo names, vtables and function-local statics in
    // std and __gnu_cxx.
    for (const char* prefix : { "_ZNSt", "_ZNKSt", "_ZSt", "_ZTISt", "_ZTSSt", "_ZTVSt", "_ZZNSt", "_ZZNKSt", "_ZN9__gnu_cxx", "_ZNK9__gnu_cxx" })
        if (vague && startsWith (symbol.name, prefix))
            return true;
    return false;
}

bool isExpats (const std::string& name)
{
    // Matches names starting with XML, Xml or _INTERNAL_, and any name containing "expat".
    return startsWith (name, "XML") || startsWith (name, "Xml") || startsWith (name, "_INTERNAL_") || name.find ("expat") != std::string::npos;
}
} // namespace

TEST (BundleExports, OnlyTheVst3EntryPointsAndNothingOfExpat)
{
    // MORVEL_BUNDLE_LIBRARY_DIR comes from the build and names the folder that holds the bundle's
    // library.
    const auto library = juce::File (MORVEL_BUNDLE_LIBRARY_DIR).getChildFile ("Morvel Delay.so");
    std::string error;
    const auto symbols = exportedSymbols (library, error);
    ASSERT_FALSE (symbols.empty()) << error;

    std::set<std::string> entryPoints;
    for (const auto& symbol : symbols)
    {
        // Checked for every exported symbol, entry points included.
        EXPECT_FALSE (isExpats (symbol.name)) << symbol.name;
        // Global functions are taken as entry points; every other export must be a standard
        // library instantiation, so a global data object fails.
        if (symbol.binding == STB_GLOBAL && symbol.type == STT_FUNC)
            entryPoints.insert (symbol.name);
        else
            EXPECT_TRUE (isStandardLibraryInstantiation (symbol)) << symbol.name;
    }
    // Exactly these three: an extra global function or a missing one fails.
    EXPECT_EQ (entryPoints, (std::set<std::string> { "GetPluginFactory", "ModuleEntry", "ModuleExit" }));
}
