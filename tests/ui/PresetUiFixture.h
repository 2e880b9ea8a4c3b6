// A real processor on a temporary home with factory and user presets, an
// 820 x 620 parent, and keyboard input built by hand for headless tests.
#pragma once

#include "framework/ui/ApplySkin.h"
#include "framework/ui/ForcedSkin.h"
#include "framework/ui/PresetBrowser.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"
#include "support/PresetTestSupport.h"
#include "framework/ui/UiSettings.h"

#include <gtest/gtest.h>

namespace presetui
{
inline juce::MouseEvent mouseAtCentre (juce::Component& c)
{
    return orvek::test::mouseEventAt (c, c.getLocalBounds().getCentre().toFloat());
}

inline void click (juce::Component& c)
{
    orvek::test::clickAt (c, c.getLocalBounds().getCentre().toFloat());
}

inline juce::KeyPress key (int code) { return juce::KeyPress (code); }

// Types text one key at a time, as a keyboard does, running the loop after
// each key so that the text-change callback arrives.
inline void type (juce::TextEditor& editor, const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        editor.keyPressed (juce::KeyPress (static_cast<int> (*p), {}, *p));
        orvek::test::pumpPending();
    }
}

// The product's editor always runs the onyx skin.
struct ForcedOnyx
{
    ForcedOnyx() : saved (orvek::forcedSkin()) { orvek::forcedSkin() = orvek::Skin::onyx; }
    ~ForcedOnyx() { orvek::forcedSkin() = saved; }
    std::optional<orvek::Skin> saved;
};

struct PresetUiFixture : ::testing::Test
{
    PresetUiFixture()
    {
        orvek::Accent accent;
        orvek::applySkin (2, accent);
        presets().saveUserPreset ("My Echo", {});
        presets().saveUserPreset ("Zeta Wash", {});
        presets().loadInit();
        p.undoManager.clearUndoHistory();
        parent.setSize (820, 620);
    }

    orvek::PresetManager& presets() { return p.presetManager; }

    // The settings file is process-wide: it is opened under the test run's
    // home before this fixture moves HOME, as other tests expect.
    const bool settingsOpened = (orvek::uiSettings(), true);
    testing_support::ScopedPresetHome home;
    testing_support::PresetTestProcessor p;
    juce::Component parent;
};

// The browser owned as the header owns it: placed under a stand-in for the
// preset field, deleted from a posted message when it asks to close.
struct BrowserFixture : PresetUiFixture
{
    BrowserFixture()
    {
        parent.addAndMakeVisible (anchor);
        anchor.setBounds (277, 8, 238, 34);
    }

    ~BrowserFixture() override
    {
        owned.reset();
        orvek::test::pumpPending();
    }

    orvek::PresetBrowser* browser() { return owned.get(); }

    orvek::PresetBrowser& openBrowser()
    {
        owned = std::make_unique<orvek::PresetBrowser> (p, anchor);
        owned->onClose = [this] {
            ++closeRequests;
            juce::MessageManager::callAsync ([this] { owned.reset(); });
        };
        owned->onSave = [this] { ++saveRequests; };
        owned->onRename = [this] (int index) { renameRequests.push_back (index); };
        parent.addAndMakeVisible (*owned);
        owned->setBounds (210, 48, 400, 430);
        return *owned;
    }

    juce::Component anchor;
    std::unique_ptr<orvek::PresetBrowser> owned;
    int closeRequests = 0, saveRequests = 0;
    std::vector<int> renameRequests;
};
} // namespace presetui
