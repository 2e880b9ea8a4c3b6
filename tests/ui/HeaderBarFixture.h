// A header bar at the top of an 820 x 620 parent, over the preset fixture.
#pragma once

#include "PresetUiFixture.h"
#include "framework/ui/HeaderBar.h"

namespace presetui
{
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
