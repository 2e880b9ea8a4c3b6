// The top bar of every editor: the brand, the preset group (Previous, the
// preset name, Next, Save) and Undo, Redo, the A and B chips, Copy and
// Settings. While they are open it owns the preset browser and the text prompt.
#pragma once

#include "IconButton.h"
#include "PresetBrowser.h"
#include "Skin.h"
#include "ToggleChip.h"
#include "framework/processor/OrvekProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace orvek
{
class HeaderBar : public juce::Component,
                  public juce::ChangeListener,
                  private juce::Timer
{
public:
    // The preset name with its edited mark; a click opens or closes the browser.
    class PresetField : public juce::Component
    {
    public:
        std::function<void()> onClick;
        juce::String name;
        bool edited = false;
        bool hovered = false;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;
    };

    HeaderBar (OrvekProcessor& processor, const juce::String& productName);
    ~HeaderBar() override;

    void refresh();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    // Opens the browser, or closes it when it is open.
    void showPresetBrowser (const juce::String& initialSearch);

    // The settings menu as it is shown; every item carries its own action.
    juce::PopupMenu buildSettingsMenu();

    std::function<void (float)> onScalePicked;
    std::function<void (juce::PopupMenu&)> settingsMenuHook;
    std::function<void (Skin)> onSkinPicked;

    // The children and the open overlays, for the editor and for tests.
    PresetField& getPresetField() { return *presetField; }
    IconButton& getPreviousButton() { return previousButton; }
    IconButton& getNextButton() { return nextButton; }
    IconButton& getSaveButton() { return saveButton; }
    IconButton& getUndoButton() { return undoButton; }
    IconButton& getRedoButton() { return redoButton; }
    ToggleChip& getChipA() { return chipA; }
    ToggleChip& getChipB() { return chipB; }
    IconButton& getCopyButton() { return copyButton; }
    IconButton& getSettingsButton() { return settingsButton; }
    PresetBrowser* getBrowser() const { return browser.get(); }
    juce::AlertWindow* getPrompt() const { return prompt.get(); }

private:
    void timerCallback() override;
    void paintOnyxBranding (juce::Graphics&);
    void paintInstrumentBranding (juce::Graphics&);
    void paintStudioBranding (juce::Graphics&);
    juce::Rectangle<int> groupUnion() const;

    void showSaveDialog();
    void showSettingsMenu();
    void showRenamePrompt (int presetIndex);
    void showTextPrompt (const juce::String& title, const juce::String& initialText, const juce::String& confirmLabel,
                         std::function<void (const juce::String&)> onConfirm);
    // The modal result of the prompt window it was opened for; a result that
    // arrives for a window already replaced does nothing.
    void finishTextPrompt (int result, juce::Component* window, const std::function<void (const juce::String&)>& onConfirm);

    OrvekProcessor& processor;
    juce::String productName;
    std::unique_ptr<PresetField> presetField;
    IconButton previousButton, nextButton, saveButton, undoButton, redoButton;
    ToggleChip chipA, chipB;
    IconButton copyButton, settingsButton;
    std::unique_ptr<PresetBrowser> browser;
    std::unique_ptr<juce::AlertWindow> prompt;
    juce::Rectangle<int> brandArea;
    juce::Image logo;
    bool logoLoaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderBar)
};
} // namespace orvek
