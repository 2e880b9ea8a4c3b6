// A header bar at the top of an 820 x 620 parent, over the preset fixture.
#pragma once

#include "PresetUiFixture.h"
#include "framework/ui/HeaderBar.h"

namespace presetui
{
// An item of a menu or of one of its submenus, by its text.
inline const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}

// A button of a prompt window, by its text.
inline juce::TextButton* buttonOf (juce::Component& window, const juce::String& text)
{
    for (auto* child : window.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}

struct HeaderFixture : PresetUiFixture
{
    HeaderFixture()
    {
        parent.addAndMakeVisible (*header);
        header->setBounds (0, 0, 820, 52);
        orvek::test::pumpPending();
    }

    ~HeaderFixture() override
    {
        header.reset();
        orvek::test::pumpPending();
    }

    orvek::PresetBrowser* browser() { return header->getBrowser(); }

    orvek::PresetBrowser& openBrowser()
    {
        click (header->getPresetField());
        EXPECT_NE (browser(), nullptr);
        return *browser();
    }

    std::unique_ptr<orvek::HeaderBar> header = std::make_unique<orvek::HeaderBar> (p, "Vesk");
};
} // namespace presetui
