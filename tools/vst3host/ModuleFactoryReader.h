#pragma once

#include <string>
#include <vector>

namespace hostkit
{
// What a VST3 module's factory says about itself, read straight from its
// entry points so that the class IDs and subcategories are the literal ones.
struct ModuleClass
{
    std::string category, name, subCategories, vendor, version, sdkVersion, classId;
};

struct ModuleFactoryInfo
{
    bool loaded = false;
    std::string error;
    std::string vendor;
    bool hasEntryPoints = false; // ModuleEntry and ModuleExit
    std::vector<ModuleClass> classes;
};

ModuleFactoryInfo readModuleFactory (const std::string& bundlePath);
} // namespace hostkit
