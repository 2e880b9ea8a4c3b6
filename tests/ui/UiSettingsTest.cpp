// Where the settings file lives on Linux, how its skin reads, and the forced
// skin winning over it.
#include "framework/ui/ForcedSkin.h"
#include "framework/ui/UiSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Points HOME and XDG_CONFIG_HOME at a fresh folder for one test, and puts them back.
class SettingsFolder
{
public:
    // Saves the current HOME and XDG_CONFIG_HOME, then turns the temporary file's path into a
    // folder. HOME points to its "home" child, and XDG_CONFIG_HOME points to its "config" child or
    // is removed. Neither child is created here.
    explicit SettingsFolder (bool withXdg)
    {
        oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        oldXdg = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
        // TemporaryFile only picks a path, so the folder must be made before anything can live
        // under it.
        root.getFile().createDirectory();
        setenv ("HOME", home().getFullPathName().toRawUTF8(), 1);
        if (withXdg)
            setenv ("XDG_CONFIG_HOME", xdg().getFullPathName().toRawUTF8(), 1);
        else
            unsetenv ("XDG_CONFIG_HOME");
    }
    ~SettingsFolder()
    {
        setenv ("HOME", oldHome.toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", oldXdg.toRawUTF8(), 1);
        // Removes any settings written during the test along with the folder.
        root.getFile().deleteRecursively();
    }
    juce::File home() const { return root.getFile().getChildFile ("home"); }
    juce::File xdg() const { return root.getFile().getChildFile ("config"); }

private:
    juce::TemporaryFile root;
    juce::String oldHome, oldXdg;
};

orvek::Skin readSkin()
{
    // The same file and options the product uses. storedSkin only reads, so a missing file stays
    // missing.
    juce::PropertiesFile settings (orvek::uiSettingsFile(), orvek::uiSettingsOptions());
    return orvek::storedSkin (settings);
}

orvek::Skin readSkinFrom (const juce::String& fileText)
{
    const auto file = orvek::uiSettingsFile();
    // The settings folder may not exist yet, since SettingsFolder creates no children.
    file.getParentDirectory().createDirectory();
    file.replaceWithText (fileText);
    return readSkin();
}

juce::String settingsWithSkin (const juce::String& value)
{
    // A minimal properties document with the single value "skin".
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"skin\" val=\"" + value
           + "\"/>\n</PROPERTIES>\n";
}
} // namespace

TEST (UiSettings, LivesUnderXdgConfigHome)
{
    SettingsFolder folder (true);
    EXPECT_EQ (orvek::uiSettingsFile(), folder.xdg().getChildFile ("Kavrick Engineering/settings.xml"));
}

TEST (UiSettings, LivesUnderDotConfigWithoutXdgConfigHome)
{
    SettingsFolder folder (false);
    EXPECT_EQ (orvek::uiSettingsFile(), folder.home().getChildFile (".config/Kavrick Engineering/settings.xml"));
    // A relative XDG_CONFIG_HOME is ignored, as the base directory specification says.
    setenv ("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ (orvek::uiSettingsFile(), folder.home().getChildFile (".config/Kavrick Engineering/settings.xml"));
}

TEST (UiSettings, SkinValuesReadFromTheFile)
{
    const struct
    {
        const char* value;
        orvek::Skin expected;
    } cases[] = {
        { "dark", orvek::Skin::studio },      { "instrument", orvek::Skin::instrument },
        { "Dark", orvek::Skin::instrument },  { "DARK", orvek::Skin::instrument },
        { "dark ", orvek::Skin::instrument }, { "onyx", orvek::Skin::instrument },
        { "", orvek::Skin::instrument },
    };
    // Each case runs with XDG_CONFIG_HOME set and unset, so both file locations read the same way.
    for (bool withXdg : { true, false })
    {
        SettingsFolder folder (withXdg);
        for (const auto& c : cases)
            EXPECT_EQ (readSkinFrom (settingsWithSkin (c.value)), c.expected) << c.value << " xdg " << withXdg;
    }
}

TEST (UiSettings, MissingEmptyOrMalformedFilesAreInstrument)
{
    SettingsFolder folder (true);
    EXPECT_EQ (readSkin(), orvek::Skin::instrument);
    EXPECT_FALSE (orvek::uiSettingsFile().exists()); // reading never writes it
    // An empty file, bare whitespace, truncated XML, text that is not XML and a wrong root
    // element.
    const char* broken[] = { "", " ", "<PROPERTIES><VALUE name=\"skin\" val=\"dark\"", "not xml at all", "<OTHER/>" };
    for (auto* text : broken)
        EXPECT_EQ (readSkinFrom (text), orvek::Skin::instrument) << text;
}

TEST (UiSettings, WrittenValuesReadBack)
{
    SettingsFolder folder (false);
    {
        juce::PropertiesFile settings (orvek::uiSettingsFile(), orvek::uiSettingsOptions());
        settings.setValue (orvek::skinSettingKey, orvek::settingsValueFor (orvek::Skin::studio));
        // Saves now instead of waiting out the 3000 ms save delay set in the options.
        ASSERT_TRUE (settings.saveIfNeeded());
    }
    // Without XDG_CONFIG_HOME the file is written under .config in HOME.
    EXPECT_TRUE (folder.home().getChildFile (".config/Kavrick Engineering/settings.xml").existsAsFile());
    EXPECT_EQ (readSkin(), orvek::Skin::studio);
    EXPECT_EQ (orvek::settingsValueFor (orvek::Skin::instrument), "instrument");
    // Onyx is stored as "instrument", so the file can never bring back onyx. The forced skin below
    // is what selects it.
    EXPECT_EQ (orvek::settingsValueFor (orvek::Skin::onyx), "instrument");
}

TEST (UiSettings, OptionsAndTheProcessWideFile)
{
    const auto options = orvek::uiSettingsOptions();
    EXPECT_EQ (options.applicationName, "settings");
    EXPECT_EQ (options.filenameSuffix, ".xml");
    EXPECT_EQ (options.folderName, "Kavrick Engineering");
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_FALSE (options.commonToAllUsers);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    // The test main points XDG_CONFIG_HOME at a temporary folder.
    EXPECT_EQ (&orvek::uiSettings(), &orvek::uiSettings());
    EXPECT_EQ (orvek::uiSettings().getFile(), orvek::uiSettingsFile());
}

TEST (UiSettings, ForcedSkinWinsOverTheFile)
{
    SettingsFolder folder (true);
    readSkinFrom (settingsWithSkin ("dark"));
    juce::PropertiesFile settings (orvek::uiSettingsFile(), orvek::uiSettingsOptions());
    // Other tests of this executable may have forced a skin; put it back afterwards.
    const auto saved = orvek::forcedSkin();
    orvek::forcedSkin().reset();
    // With nothing forced, the file's "dark" decides and gives studio.
    EXPECT_EQ (orvek::effectiveSkin (settings), orvek::Skin::studio);
    for (auto forced : { orvek::Skin::onyx, orvek::Skin::instrument })
    {
        orvek::forcedSkin() = forced;
        EXPECT_EQ (orvek::effectiveSkin (settings), forced);
    }
    // Restores whatever another test had forced, even if that was nothing.
    orvek::forcedSkin() = saved;
}
