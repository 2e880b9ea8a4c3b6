// The header, its menus, the preset browser and the save prompt in real
// windows under Xvfb, on the built bundle, driven as a user would: pointer
// clicks and typed keys through the X server.
#include "BundleWindowSupport.h"

namespace
{
const bool x11Prepared = (hostkit::prepareX11ForWindows(), true);

using orvek::test::pumpFor;
using orvek::test::pumpUntil;
using namespace window_test;

// Editor points (base size) of the header's children and the browser.
const juce::Point<int> presetFieldCentre { 396, 25 };
const juce::Point<int> saveButtonCentre { 561, 25 };
const juce::Point<int> settingsButtonCentre { 793, 25 };
const juce::Rectangle<int> browserArea { 210, 48, 400, 430 };
const juce::Point<int> moreKeyCentre { 210 + 353, 48 + 406 };
// The actions menu opens below the More key (x 528, bottom 468), items 30 high.
const juce::Point<int> firstActionItem { 528 + 80, 468 + 6 + 15 };
const juce::Point<int> farFromTheBrowser { 100, 400 };

bool clickAt (const hostkit::EditorWindow& window, juce::Point<int> pointInEditor)
{
    const auto p = window.getScreenPosition() + pointInEditor;
    return xdotool ({ "mousemove", "--sync", juce::String (p.x), juce::String (p.y), "click", "1" });
}

struct HeaderWindow : BundleEditorWindow
{
    HeaderWindow() : BundleEditorWindow (400.0) {}

    // The screen area of an editor rectangle.
    juce::Rectangle<int> onScreen (juce::Rectangle<int> r) { return r + window->getScreenPosition(); }

    bool waitForChange (const juce::Image& before, juce::Rectangle<int> area, int atLeast)
    {
        return pumpUntil ([&] { return differingPixels (before, shot(), area) >= atLeast; }, 5000.0);
    }

    juce::File presetsFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
            .getChildFile ("Kavrick Engineering/Vesk/Presets");
    }
};
} // namespace

TEST_F (HeaderWindow, HeaderScreenshot)
{
    ASSERT_NE (window, nullptr);
    const auto image = shot();
    ASSERT_EQ (image.getWidth(), 820);
    save (image.getClippedImage ({ 0, 0, 820, 52 }), "header.png");
    save (image, "editor.png");
    // The preset name is drawn in the field.
    int bright = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 300; x < 490; ++x)
            bright += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
    EXPECT_GT (bright, 30);
}

TEST_F (HeaderWindow, SettingsMenuOpensAndASizeItemResizesTheEditor)
{
    ASSERT_NE (window, nullptr);
    const auto before = screen();
    ASSERT_TRUE (clickAt (*window, settingsButtonCentre));
    // The menu opens below the button, in a window of its own.
    const auto below = onScreen ({ 560, 52, 260, 140 }).getUnion (onScreen ({ 820, 52, 200, 140 }));
    ASSERT_TRUE (pumpUntil ([&] { return differingPixels (before, screen(), below) > 200; }, 5000.0));
    save (screen().getClippedImage (onScreen ({ 400, 0, 820, 300 })), "settings-menu.png");

    // Down to "Interface size", into its submenu, down to 150 %, Return.
    ASSERT_TRUE (xdotool ({ "key", "--delay", "120", "Down", "Right" }));
    pumpFor (300.0);
    ASSERT_TRUE (xdotool ({ "key", "--delay", "120", "Down", "Down", "Down", "Return" }));
    EXPECT_TRUE (pumpUntil ([&] { return window->editorSize().getWidth() == 1230; }, 5000.0))
        << window->editorSize().toString();
    EXPECT_EQ (window->editorSize().getHeight(), 930);
}

TEST_F (HeaderWindow, BrowserOpensFiltersStaysForItsMenuAndClosesOnAClickOutside)
{
    ASSERT_NE (window, nullptr);
    const auto closed = shot();
    ASSERT_TRUE (clickAt (*window, presetFieldCentre));
    ASSERT_TRUE (waitForChange (closed, browserArea, 2000));
    const auto open = shot();
    save (open, "browser.png");

    // Typing goes to the search box: the list changes at each key.
    ASSERT_TRUE (xdotool ({ "type", "--delay", "80", "zzqx" }));
    ASSERT_TRUE (waitForChange (open, browserArea.withTrimmedTop (50).withTrimmedBottom (50), 200));
    const auto filtered = shot();
    save (filtered, "browser-filtered.png");
    ASSERT_TRUE (xdotool ({ "key", "--delay", "60", "BackSpace", "BackSpace", "BackSpace", "BackSpace" }));
    ASSERT_TRUE (waitForChange (filtered, browserArea.withTrimmedTop (50).withTrimmedBottom (50), 200));

    // A click in the actions menu does not close the browser. The menu opens
    // under the More key; its first item, with no current preset, is "Use
    // current settings as Default".
    const auto defaultFile = presetsFolder().getSiblingFile ("Default.orvekpreset");
    defaultFile.deleteFile();
    const auto beforeMenu = screen();
    ASSERT_TRUE (clickAt (*window, moreKeyCentre));
    const auto menuArea = onScreen ({ 480, 460, 340, 160 });
    ASSERT_TRUE (pumpUntil ([&] { return differingPixels (beforeMenu, screen(), menuArea) > 200; }, 5000.0));
    save (screen().getClippedImage (onScreen ({ 200, 40, 620, 600 })), "browser-actions-menu.png");
    ASSERT_TRUE (clickAt (*window, firstActionItem));
    EXPECT_TRUE (pumpUntil ([&] { return defaultFile.existsAsFile(); }, 5000.0));
    pumpFor (300.0);
    EXPECT_GT (differingPixels (closed, shot(), browserArea), 2000);

    // A click elsewhere in the editor closes it.
    ASSERT_TRUE (clickAt (*window, farFromTheBrowser));
    EXPECT_TRUE (pumpUntil ([&] { return differingPixels (closed, shot(), browserArea) < 100; }, 5000.0));
}

TEST_F (HeaderWindow, SavingThroughThePromptWithTheKeyboardWritesThePresetFile)
{
    ASSERT_NE (window, nullptr);
    const auto file = presetsFolder().getChildFile ("Keyboard Save.orvekpreset");
    file.deleteFile();
    const auto closed = shot();
    ASSERT_TRUE (clickAt (*window, saveButtonCentre));
    ASSERT_TRUE (waitForChange (closed, { 250, 220, 320, 180 }, 500));
    save (shot(), "save-prompt.png");

    // The field holds the current name, selected: typing replaces it.
    ASSERT_TRUE (xdotool ({ "type", "--delay", "40", "  Keyboard Save " }));
    pumpFor (200.0);
    save (shot(), "save-prompt-typed.png");
    ASSERT_TRUE (xdotool ({ "key", "Return" }));
    EXPECT_TRUE (pumpUntil ([&] { return file.existsAsFile(); }, 5000.0)) << file.getFullPathName();
    EXPECT_TRUE (pumpUntil ([&] { return differingPixels (closed, shot(), { 250, 220, 320, 180 }) < 100; }, 5000.0));
}

TEST_F (HeaderWindow, ClosingTheEditorWithAMenuOpenIsSafe)
{
    ASSERT_NE (window, nullptr);
    const auto before = screen();
    ASSERT_TRUE (clickAt (*window, settingsButtonCentre));
    const auto below = onScreen ({ 560, 52, 460, 140 });
    ASSERT_TRUE (pumpUntil ([&] { return differingPixels (before, screen(), below) > 200; }, 5000.0));
    window.reset();
    pumpFor (500.0);

    // The next editor opens as usual.
    window = std::make_unique<hostkit::EditorWindow> (session->plugin());
    EXPECT_TRUE (pumpUntil ([&] { return window->hasPainted(); }, 10000.0));
}

TEST_F (HeaderWindow, ClosingTheEditorWithTheBrowserAndThePromptOpenIsSafe)
{
    ASSERT_NE (window, nullptr);
    const auto closed = shot();
    ASSERT_TRUE (clickAt (*window, presetFieldCentre));
    ASSERT_TRUE (waitForChange (closed, browserArea, 2000));
    ASSERT_TRUE (clickAt (*window, { 210 + 276, 48 + 406 }));
    pumpFor (300.0);
    window.reset();
    pumpFor (500.0);
    window = std::make_unique<hostkit::EditorWindow> (session->plugin());
    EXPECT_TRUE (pumpUntil ([&] { return window->hasPainted(); }, 10000.0));
}
