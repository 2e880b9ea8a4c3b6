// The small settings file of the editor: it remembers the user's skin.
#pragma once

#include "Skin.h"

#include <juce_data_structures/juce_data_structures.h>

namespace orvek
{
inline constexpr const char* skinSettingKey = "skin";

// The process-wide file, created on first use; JUCE writes unsaved changes
// when it is destroyed at exit.
juce::PropertiesFile& uiSettings();

juce::PropertiesFile::Options uiSettingsOptions();

// Where the file lives. On Linux: $XDG_CONFIG_HOME/Kavrick Engineering/settings.xml,
// else ~/.config/Kavrick Engineering/settings.xml.
juce::File uiSettingsFile();

// "dark" is the studio skin; any other value, or none, the instrument skin.
Skin skinFromSettingsValue (const juce::String& value);
juce::String settingsValueFor (Skin skin);

// The skin the file holds; a missing or unreadable file gives the instrument skin.
Skin storedSkin (juce::PropertiesFile& settings);

// The forced skin when a product set one, else the stored one.
Skin effectiveSkin (juce::PropertiesFile& settings);
} // namespace orvek
