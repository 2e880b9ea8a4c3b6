// The embedded faces are under the SIL Open Font License, which asks that the
// licence travel with them: the bundle carries one text per family.
#include "HostFixture.h"

TEST (FontLicences, TheBundleShipsEachFamilysLicence)
{
    const auto folder = juce::File (builtBundlePath()).getChildFile ("Contents/Resources/licenses");
    for (auto* name : { "Geist-OFL.txt", "RobotoCondensed-OFL.txt", "Inter-OFL.txt", "SedgwickAve-OFL.txt",
                        "SedgwickAveDisplay-OFL.txt" })
    {
        const auto text = folder.getChildFile (name).loadFileAsString();
        EXPECT_TRUE (text.contains ("SIL OPEN FONT LICENSE Version 1.1")) << name;
    }
}
