// morvel-sheet OUTPUT-FOLDER [NAME...]: writes NAME.png for each sheet named,
// or for every registered sheet when none is.
#include "Sheet.h"

#include <iostream>

namespace orvek::sheet
{
// A function-local static exists before its first use, so Registration objects built during other
// files' static initialisation always find the map.
std::map<juce::String, Painter>& registry()
{
    static std::map<juce::String, Painter> sheets;
    return sheets;
}
} // namespace orvek::sheet

int main (int argc, char** argv)
{
    // A missing output folder exits with status 2, without starting JUCE.
    if (argc < 2)
    {
        std::cerr << "usage: morvel-sheet OUTPUT-FOLDER [NAME...]\n";
        return 2;
    }
    // JUCE's GUI support stays initialised for the whole run, before any sheet paints.
    juce::ScopedJuceInitialiser_GUI juce;
    // A relative folder is resolved against the working directory.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    juce::StringArray names;
    for (int i = 2; i < argc; ++i)
        names.add (argv[i]);
    // With no names given, every registered sheet is written, in the map's sorted name order.
    if (names.isEmpty())
        for (auto& [name, painter] : orvek::sheet::registry())
            names.add (name);

    int failed = 0;
    for (auto& name : names)
    {
        auto found = orvek::sheet::registry().find (name);
        if (found == orvek::sheet::registry().end())
        {
            std::cerr << "morvel-sheet: no sheet named " << name << "\n";
            // Unknown names count as failures, but the remaining names are still processed.
            ++failed;
            continue;
        }
        const auto image = found->second();
        const auto file = folder.getChildFile (name + ".png");
        // The old file is deleted first because JUCE's FileOutputStream appends to an existing
        // file.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        if (! image.isValid() || ! out.openedOk() || ! png.writeImageToStream (image, out))
        {
            std::cerr << "morvel-sheet: could not write " << file.getFullPathName() << "\n";
            ++failed;
            continue;
        }
        std::cout << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    }
    // Exits with 1 if any name was unknown or any image could not be written.
    return failed == 0 ? 0 : 1;
}
