// The header inside the editor shell: the interface size items resize the
// editor, and closing the editor with the header's overlays open is safe.
#include "DisplayForTests.h"
#include "PresetUiFixture.h"
#include "framework/ui/HeaderBar.h"
#include "framework/ui/OrvekEditor.h"

using namespace presetui;
using orvek::test::pumpFor;
using orvek::test::pumpPending;

namespace
{
// Smallest concrete shell for these tests: an 820 by 620 base size with an empty product area,
// exposing the header so the tests can build its menu and open its overlays.
struct ShellOnly : orvek::OrvekEditor
{
    explicit ShellOnly (orvek::OrvekProcessor& p)
        : orvek::OrvekEditor (p, "Vesk", orvek::Accent(), 820, 620)
    {
        // Setup is finished inside the constructor; the size test checks a width of 820 straight
        // after construction.
        finishSetup();
    }
    void layoutProduct (juce::Rectangle<int>) override {}
    orvek::HeaderBar& bar() { return header; }
};

// Walks the menu and its submenus, since the true flag recurses, and returns the first item whose
// text matches exactly, or null; the pointer points into menu, so menu must outlive it, and
// callers run action() on it directly, so the text must name an existing item.
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}

// Looks only at the window's direct children and returns the first text button with that label, or
// null.
juce::TextButton* buttonOf (juce::Component& window, const juce::String& text)
{
    for (auto* child : window.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}
} // namespace

using EditorHeaderTest = PresetUiFixture;

// Each item sets an absolute scale of the 820 by 620 base: 150% gives 1230 by 930 and 75% gives
// 615 by 465, and ending on 100% checks the way back.
TEST_F (EditorHeaderTest, ASizeItemResizesTheEditor)
{
    auto editor = std::make_unique<ShellOnly> (p);
    ASSERT_EQ (editor->getWidth(), 820);
    const auto menu = editor->bar().buildSettingsMenu();
    struct Case
    {
        const char* item;
        int width, height;
    };
    for (const auto& c : { Case { "150%", 1230, 930 }, Case { "75%", 615, 465 }, Case { "200%", 1640, 1240 },
                           Case { "100%", 820, 620 } })
    {
        findItem (menu, c.item)->action();
        EXPECT_EQ (editor->getWidth(), c.width) << c.item;
        EXPECT_EQ (editor->getHeight(), c.height) << c.item;
    }
}

TEST_F (EditorHeaderTest, ClosingWithTheBrowserOpenIsSafe)
{
    ForcedOnyx onyx;
    auto editor = std::make_unique<ShellOnly> (p);
    auto& bar = editor->bar();
    click (bar.getPresetField());
    ASSERT_NE (bar.getBrowser(), nullptr);
    EXPECT_EQ (bar.getBrowser()->getBounds(), juce::Rectangle<int> (210, 48, 400, 430));
    // A close is posted, then the editor goes before it is delivered.
    bar.getBrowser()->getSearchBox().keyPressed (key (juce::KeyPress::escapeKey));
    // Built while the editor is alive; its item actions then run after the editor is destroyed,
    // and the default-preset item must still load Init.
    const auto menu = bar.buildSettingsMenu();
    // Destroyed before pumping, so the posted close arrives after the header and its browser are
    // gone.
    editor.reset();
    pumpFor (100.0);
    findItem (menu, "150%")->action();
    findItem (menu, "Load Default preset")->action();
    EXPECT_EQ (presets().getCurrentPresetName(), "Init");
}

struct EditorHeaderWithDisplay : PresetUiFixture
{
    void SetUp() override
    {
        if (! orvek::test::haveDisplay())
            GTEST_SKIP() << "needs a display: run by UiDisplayTests under Xvfb";
    }
};

TEST_F (EditorHeaderWithDisplay, ClosingWithThePromptAndTheBrowserOpenIsSafe)
{
    ForcedOnyx onyx;
    auto editor = std::make_unique<ShellOnly> (p);
    auto& bar = editor->bar();
    click (bar.getPresetField());
    click (bar.getSaveButton());
    auto* prompt = bar.getPrompt();
    ASSERT_NE (prompt, nullptr);
    // The prompt sits in the editor's root, outside the scaled canvas.
    EXPECT_EQ (prompt->getParentComponent(), editor.get());
    buttonOf (*prompt, "Save")->triggerClick();
    editor.reset();
    pumpFor (200.0);
    // Save was clicked in the prompt just before the editor went, yet no Init preset file may
    // appear after 200 ms of pumping.
    EXPECT_FALSE (home.presets().getChildFile ("Init.orvekpreset").exists());
}
