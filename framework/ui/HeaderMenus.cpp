// The header's settings menu, its preset browser and its text prompt.
#include "HeaderBar.h"

#include "ForcedSkin.h"
#include "HeaderBarRules.h"
#include "ProductMark.h"
#include "Theme.h"
#include "framework/processor/Snapshot.h"

namespace orvek
{
// Menu callbacks run after the menu closes, when the header may already be gone. Each callback
// therefore checks its SafePointer first.
juce::PopupMenu HeaderBar::buildSettingsMenu()
{
    juce::Component::SafePointer<HeaderBar> safe (this);
    const float stored = processor.getUiScale();

    juce::PopupMenu sizes;
    for (const float scale : interfaceScales)
        sizes.addItem (interfaceScaleLabel (scale), true, isInterfaceScaleTicked (stored, scale), [safe, scale] {
            if (safe != nullptr && safe->onScalePicked)
                safe->onScalePicked (scale);
        });

    const auto skin = Theme::current().skin;
    juce::PopupMenu skins;
    auto pickSkin = [safe] (Skin chosen) {
        return [safe, chosen] {
            if (safe != nullptr && safe->onSkinPicked)
                safe->onSkinPicked (chosen);
        };
    };
    skins.addItem ("Instrument (light)", true, skin == Skin::instrument, pickSkin (Skin::instrument));
    // Only two choices are offered. The studio item is ticked for any skin that is not the
    // instrument skin.
    skins.addItem ("Studio (dark)", true, skin != Skin::instrument, pickSkin (Skin::studio));

    juce::PopupMenu menu;
    menu.addSectionHeader (categoryFor (productName) + "  v" + productVersion);
    menu.addSubMenu ("Interface size", sizes);
    // When a skin is forced, the skin submenu is left out entirely.
    if (! forcedSkin().has_value())
        menu.addSubMenu ("Skin", skins);
    // The hook can add items before the closing default-preset item.
    if (settingsMenuHook)
        settingsMenuHook (menu);
    menu.addItem ("Load Default preset", [safe] {
        if (safe != nullptr)
            safe->processor.presetManager.loadDefault();
    });
    return menu;
}

void HeaderBar::showSettingsMenu()
{
    buildSettingsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&settingsButton));
}

void HeaderBar::showPresetBrowser (const juce::String& initialSearch)
{
    // Works as a toggle. A call while the browser is open closes it and ignores initialSearch.
    if (browser != nullptr)
    {
        browser.reset();
        return;
    }

    auto* parent = getParentComponent();
    // The browser is a child of the parent, not of the bar, so it can reach beyond the bar.
    // Without a parent nothing opens.
    if (parent == nullptr)
        return;

    browser = std::make_unique<PresetBrowser> (processor, *presetField);

    juce::Component::SafePointer<HeaderBar> safe (this);
    // The browser asks from inside its own handlers, so it goes later.
    browser->onClose = [safe] {
        juce::MessageManager::callAsync ([safe] {
            if (safe != nullptr)
                safe->browser.reset();
        });
    };
    browser->onSave = [safe] {
        if (safe != nullptr)
            safe->showSaveDialog();
    };
    browser->onRename = [safe] (int index) {
        if (safe != nullptr)
            safe->showRenamePrompt (index);
    };

    parent->addAndMakeVisible (*browser);
    // The browser is placed from the parent's size, the bar's bounds and the preset group's
    // rectangle. toFront(false) raises it without taking focus.
    browser->setBounds (presetBrowserBounds (parent->getWidth(), parent->getHeight(), getBounds(), groupUnion()));
    browser->toFront (false);

    if (initialSearch.isNotEmpty())
    {
        // The change notification arrives later; the list filters now.
        browser->getSearchBox().setText (initialSearch, true);
        browser->refresh();
    }
    // Focus goes to the search box, so typing starts filtering at once.
    browser->getSearchBox().grabKeyboardFocus();
}

void HeaderBar::showSaveDialog()
{
    juce::Component::SafePointer<HeaderBar> safe (this);
    // The prompt is prefilled with the current preset name. The name typed is passed to
    // saveUserPreset with an empty second argument.
    showTextPrompt ("Save preset", processor.presetManager.getCurrentPresetName(), "Save", [safe] (const juce::String& name) {
        if (safe != nullptr)
            safe->processor.presetManager.saveUserPreset (name, {});
    });
}

void HeaderBar::showRenamePrompt (int presetIndex)
{
    juce::Component::SafePointer<HeaderBar> safe (this);
    // presetIndex is captured by value, so the rename applies to the row that asked for it.
    showTextPrompt ("Rename preset", processor.presetManager.getCurrentPresetName(), "Rename",
                    [safe, presetIndex] (const juce::String& name) {
                        if (safe != nullptr)
                            safe->processor.presetManager.renameUserPreset (presetIndex, name);
                    });
}

void HeaderBar::showTextPrompt (const juce::String& title, const juce::String& initialText, const juce::String& confirmLabel,
                                std::function<void (const juce::String&)> onConfirm)
{
    // The window's root, so that the prompt keeps its size at every interface scale.
    auto* top = getTopLevelComponent();

    // Any open prompt is discarded first. Its pending modal callback then fails the identity check
    // in finishTextPrompt and does nothing.
    prompt.reset();
    prompt = std::make_unique<juce::AlertWindow> (title, juce::String(), juce::MessageBoxIconType::NoIcon, nullptr);
    prompt->addTextEditor ("text", initialText, juce::String(), false);
    // Return gives result 1 (confirm) and Escape gives 0. finishTextPrompt acts only on 1.
    prompt->addButton (confirmLabel, 1, juce::KeyPress (juce::KeyPress::returnKey));
    prompt->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    top->addAndMakeVisible (*prompt);
    prompt->setCentrePosition (top->getWidth() / 2, top->getHeight() / 2);

    if (auto* text = prompt->getTextEditor ("text"))
    {
        text->selectAll();
        text->grabKeyboardFocus();
    }

    juce::Component::SafePointer<HeaderBar> safe (this);
    juce::Component::SafePointer<juce::Component> window (prompt.get());
    // deleteWhenDismissed is false because the unique_ptr owns the window. The window is freed
    // later by the message posted in finishTextPrompt.
    prompt->enterModalState (true,
                             juce::ModalCallbackFunction::create ([safe, window, onConfirm] (int result) {
                                 if (safe != nullptr)
                                     safe->finishTextPrompt (result, window.getComponent(), onConfirm);
                             }),
                             false);
}

void HeaderBar::finishTextPrompt (int result, juce::Component* window, const std::function<void (const juce::String&)>& onConfirm)
{
    // Ignores a callback whose window is gone or has been replaced by a newer prompt.
    if (prompt == nullptr || window == nullptr || prompt.get() != window)
        return;

    // The text is trimmed, so a blank entry counts as empty and confirms nothing.
    const auto text = prompt->getTextEditorContents ("text").trim();

    // Never deleted from inside its own callback; and a newer prompt is not
    // this message's to delete.
    juce::Component::SafePointer<HeaderBar> safe (this);
    juce::Component::SafePointer<juce::Component> posted (prompt.get());
    juce::MessageManager::callAsync ([safe, posted] {
        if (safe != nullptr && posted != nullptr && safe->prompt.get() == posted.getComponent())
            safe->prompt.reset();
    });

    // onConfirm runs before the posted delete, so the prompt still exists while it runs.
    if (result == 1 && text.isNotEmpty() && onConfirm)
        onConfirm (text);
}
} // namespace orvek
