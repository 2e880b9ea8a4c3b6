/*
 * Sets up the per-user XML settings file and maps the skin choice to and from its stored text.
 * uiSettingsOptions fixes the file's name, folder, format and save delay. uiSettingsFile works out
 * the path from those same options, and uiSettings opens one static PropertiesFile there.
 * storedSkin reads the skin key, and effectiveSkin lets a forced skin take precedence over it.
 */
#include "UiSettings.h"

#include "ForcedSkin.h"

namespace orvek
{
juce::PropertiesFile::Options uiSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "settings";
    options.filenameSuffix = ".xml";
    options.folderName = "Kavrick Engineering";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // Changes are written 3 s after they are made rather than on each set.
    options.millisecondsBeforeSaving = 3000;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    return options;
}

juce::File uiSettingsFile()
{
    const auto options = uiSettingsOptions();
#if JUCE_LINUX || JUCE_BSD
    // JUCE would put a visible "Kavrick Engineering" folder in the home;
    // Linux programs keep settings under the XDG config folder. The base
    // directory specification ignores a relative XDG_CONFIG_HOME.
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    // Any XDG_CONFIG_HOME that is unset, empty or relative falls back to ~/.config.
    const auto base = juce::File::isAbsolutePath (xdg)
                          ? juce::File (xdg)
                          : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    return base.getChildFile (options.folderName).getChildFile (options.applicationName + options.filenameSuffix);
#else
    return options.getDefaultFile();
#endif
}

juce::PropertiesFile& uiSettings()
{
    // Opened on the first call with the same options its path came from, and shared afterwards.
    static juce::PropertiesFile settings (uiSettingsFile(), uiSettingsOptions());
    return settings;
}

Skin skinFromSettingsValue (const juce::String& value)
{
    // Only the exact text "dark" gives the studio skin. settingsValueFor stores "instrument" for
    // every other skin, so the onyx skin, for example, reads back as the instrument skin.
    return value == "dark" ? Skin::studio : Skin::instrument;
}

juce::String settingsValueFor (Skin skin)
{
    return skin == Skin::studio ? "dark" : "instrument";
}

Skin storedSkin (juce::PropertiesFile& settings)
{
    // A missing key reads as "instrument".
    return skinFromSettingsValue (settings.getValue (skinSettingKey, "instrument"));
}

Skin effectiveSkin (juce::PropertiesFile& settings)
{
    // A forced skin, when one is set, takes precedence over whatever the file holds.
    if (const auto& forced = forcedSkin())
        return *forced;
    return storedSkin (settings);
}
} // namespace orvek
