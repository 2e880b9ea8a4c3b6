/*
 * Opens a VST3 bundle's Linux shared library directly with dlopen and asks its plug-in factory for
 * its vendor and classes, apart from JUCE's hosting. The library path comes from the bundle
 * folder's name; ModuleEntry, when present, must succeed before the factory is used, and
 * ModuleExit is called afterwards. Extended class details are read when the factory answers the
 * second factory interface, and only category, name and ID otherwise. Any failure leaves loaded
 * false with error set.
 */
#include "ModuleFactoryReader.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cstdio>
#include <dlfcn.h>

namespace hostkit
{
namespace
{
// Interface IDs spelt here so that this file needs no SDK source of its own.
const Steinberg::TUID factory2Id = INLINE_UID (0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

// Writes the 16 ID bytes in order as 32 uppercase hex digits; digits holds two digits plus the
// terminator.
std::string hexOf (const Steinberg::TUID cid)
{
    std::string out;
    char digits[3];
    for (int i = 0; i < 16; ++i)
    {
        std::snprintf (digits, sizeof (digits), "%02X", (unsigned char) cid[i]);
        out += digits;
    }
    return out;
}

// Fixed-size SDK text fields need not end in a zero, so reading stops at the first zero or at max,
// whichever comes first.
std::string textOf (const char* s, size_t max)
{
    size_t n = 0;
    while (n < max && s[n] != 0)
        ++n;
    return std::string (s, n);
}
} // namespace

ModuleFactoryInfo readModuleFactory (const std::string& bundlePath)
{
    ModuleFactoryInfo info;
    std::string name = bundlePath;
    // Trailing slashes are dropped so the last component is the bundle: "/p/Foo.vst3/" gives stem
    // "Foo" and library "/p/Foo.vst3/Contents/x86_64-linux/Foo.so".
    while (! name.empty() && name.back() == '/')
        name.pop_back();
    auto slash = name.find_last_of ('/');
    auto stem = name.substr (slash == std::string::npos ? 0 : slash + 1);
    if (stem.size() > 5 && stem.substr (stem.size() - 5) == ".vst3")
        stem = stem.substr (0, stem.size() - 5);
    const auto library = name + "/Contents/x86_64-linux/" + stem + ".so";

    // RTLD_LOCAL keeps the plug-in's symbols out of the process's global symbol namespace.
    void* handle = dlopen (library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        info.error = dlerror();
        return info;
    }

    using EntryFn = bool (*) (void*);
    using ExitFn = bool (*)();
    using FactoryFn = Steinberg::IPluginFactory* (*)();
    auto entry = reinterpret_cast<EntryFn> (dlsym (handle, "ModuleEntry"));
    auto exitFn = reinterpret_cast<ExitFn> (dlsym (handle, "ModuleExit"));
    auto getFactory = reinterpret_cast<FactoryFn> (dlsym (handle, "GetPluginFactory"));
    info.hasEntryPoints = entry != nullptr && exitFn != nullptr;

    // A missing ModuleEntry is tolerated and the factory is still used; one that returns false
    // makes the module count as unusable.
    if (getFactory == nullptr || (entry != nullptr && ! entry (handle)))
    {
        info.error = "no usable GetPluginFactory";
        return info;
    }

    if (auto* factory = getFactory())
    {
        Steinberg::PFactoryInfo fi;
        if (factory->getFactoryInfo (&fi) == Steinberg::kResultOk)
            info.vendor = textOf (fi.vendor, sizeof (fi.vendor));

        Steinberg::IPluginFactory2* factory2 = nullptr;
        // factory2 stays null when the factory does not support the second interface, which
        // selects the basic branch below.
        factory->queryInterface (factory2Id, reinterpret_cast<void**> (&factory2));

        for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
        {
            ModuleClass c;
            if (factory2 != nullptr)
            {
                Steinberg::PClassInfo2 ci;
                // A class whose info can't be read is skipped rather than listed with empty
                // fields.
                if (factory2->getClassInfo2 (i, &ci) != Steinberg::kResultOk)
                    continue;
                c.category = textOf (ci.category, sizeof (ci.category));
                c.name = textOf (ci.name, sizeof (ci.name));
                c.subCategories = textOf (ci.subCategories, sizeof (ci.subCategories));
                c.vendor = textOf (ci.vendor, sizeof (ci.vendor));
                c.version = textOf (ci.version, sizeof (ci.version));
                c.sdkVersion = textOf (ci.sdkVersion, sizeof (ci.sdkVersion));
                c.classId = hexOf (ci.cid);
            }
            else
            {
                Steinberg::PClassInfo ci;
                if (factory->getClassInfo (i, &ci) != Steinberg::kResultOk)
                    continue;
                c.category = textOf (ci.category, sizeof (ci.category));
                c.name = textOf (ci.name, sizeof (ci.name));
                c.classId = hexOf (ci.cid);
            }
            info.classes.push_back (c);
        }

        // queryInterface added a reference of its own, so both interfaces are released.
        if (factory2 != nullptr)
            factory2->release();
        factory->release();
        info.loaded = true;
    }

    // The module stays loaded: the JUCE host may open the same library next,
    // and unloading a plug-in's runtime under it is not worth the risk.
    if (exitFn != nullptr)
        exitFn();
    return info;
}
} // namespace hostkit
