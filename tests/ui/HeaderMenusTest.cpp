// The header's settings menu, the save and rename prompts, and closing the
// header with its overlays open.
#include "HeaderBarFixture.h"
#include "framework/ui/ForcedSkin.h"

using namespace presetui;
using orvek::test::pumpPending;
using orvek::test::pumpFor;
using orvek::test::pumpUntil;

namespace
{
// Holds the fields these tests check for one menu item.
struct MenuLine
{
    juce::String text;
    bool ticked = false, isSectionHeader = false, hasSubMenu = false;
};

// Lists the top level only: the iterator is built without searching submenus, so submenu items are
// reached through their parent's subMenu.
std::vector<MenuLine> linesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuLine> lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        lines.push_back ({ item.text, item.isTicked, item.isSectionHeader, item.subMenu != nullptr });
    }
    return lines;
}

// Searches submenus too, and returns the first item with the given text, or null. The pointer
// refers into the menu passed in.
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}

} // namespace

using HeaderMenusTest = HeaderFixture;

TEST_F (HeaderMenusTest, SettingsMenuUnderAForcedSkin)
{
    // With a forced skin the Skin submenu is left out, and the hook's Colour submenu takes the
    // third place.
    ForcedOnyx forced;
    header->settingsMenuHook = [] (juce::PopupMenu& menu) {
        juce::PopupMenu finish;
        finish.addItem ("Purple", [] {});
        finish.addItem ("Black", [] {});
        menu.addSubMenu ("Colour", finish);
    };
    // A stored scale of 1.5 ticks the fourth size, 150%, which is index 3.
    p.setUiScale (1.5f);
    const auto menu = header->buildSettingsMenu();
    const auto lines = linesOf (menu);

    ASSERT_EQ (lines.size(), 4u);
    EXPECT_EQ (lines[0].text, "Delay  v1.0.12");
    EXPECT_TRUE (lines[0].isSectionHeader);
    EXPECT_EQ (lines[1].text, "Interface size");
    EXPECT_TRUE (lines[1].hasSubMenu);
    EXPECT_EQ (lines[2].text, "Colour");
    EXPECT_TRUE (lines[2].hasSubMenu);
    EXPECT_EQ (lines[3].text, "Load Default preset");
    EXPECT_EQ (findItem (menu, "Skin"), nullptr);

    const auto sizes = linesOf (*findItem (menu, "Interface size")->subMenu);
    const char* labels[] = { "75%", "100%", "125%", "150%", "175%", "200%" };
    ASSERT_EQ (sizes.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (sizes[i].text, labels[i]);
        EXPECT_EQ (sizes[i].ticked, i == 3) << labels[i];
    }
}

TEST_F (HeaderMenusTest, AStoredScaleBetweenSizesTicksNone)
{
    // 1.1 lies between 100% and 125% and is outside the tick tolerance of both.
    p.setUiScale (1.1f);
    const auto menu = header->buildSettingsMenu();
    for (const auto& line : linesOf (*findItem (menu, "Interface size")->subMenu))
        EXPECT_FALSE (line.ticked) << line.text;
}

TEST_F (HeaderMenusTest, SkinSubmenuWithoutAForcedSkin)
{
    ASSERT_FALSE (orvek::forcedSkin().has_value());
    std::optional<orvek::Skin> picked;
    header->onSkinPicked = [&] (orvek::Skin s) { picked = s; };
    orvek::Accent accent;
    // With skin 1 applied, Studio (dark) is the ticked entry. Running an entry's action passes its
    // Skin to onSkinPicked.
    orvek::applySkin (1, accent);

    const auto menu = header->buildSettingsMenu();
    const auto lines = linesOf (menu);
    ASSERT_EQ (lines.size(), 4u);
    EXPECT_EQ (lines[2].text, "Skin");
    const auto skins = linesOf (*findItem (menu, "Skin")->subMenu);
    ASSERT_EQ (skins.size(), 2u);
    EXPECT_EQ (skins[0].text, "Instrument (light)");
    EXPECT_FALSE (skins[0].ticked);
    EXPECT_EQ (skins[1].text, "Studio (dark)");
    EXPECT_TRUE (skins[1].ticked);

    findItem (menu, "Instrument (light)")->action();
    EXPECT_EQ (picked, orvek::Skin::instrument);
}

TEST_F (HeaderMenusTest, ItemsCallTheirActionsAndDoNothingOnceTheBarIsGone)
{
    std::vector<float> scales;
    header->onScalePicked = [&] (float s) { scales.push_back (s); };
    presets().load (p.indexOfEntry ("Wide"));
    // The menu's actions outlive the header. After the reset both still run, but the scale
    // callback is not called again and Wide stays the current preset.
    const auto menu = header->buildSettingsMenu();

    findItem (menu, "175%")->action();
    EXPECT_EQ (scales, std::vector<float> { 1.75f });
    findItem (menu, "Load Default preset")->action();
    EXPECT_EQ (presets().getCurrentPresetName(), "Default");

    presets().load (p.indexOfEntry ("Wide"));
    header.reset();
    findItem (menu, "75%")->action();
    findItem (menu, "Load Default preset")->action();
    EXPECT_EQ (scales.size(), 1u);
    EXPECT_EQ (presets().getCurrentPresetName(), "Wide");
}
