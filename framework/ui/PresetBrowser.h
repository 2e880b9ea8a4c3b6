// The overlay that lists, searches, loads and manages the presets. The header
// creates it below itself and deletes it; the browser only asks to close.
#pragma once

#include "PresetBrowserRules.h"
#include "framework/processor/OrvekProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace orvek
{
class PresetBrowser : public juce::Component,
                      public juce::ChangeListener,
                      public juce::ListBoxModel
{
public:
    class SearchBox : public juce::TextEditor
    {
    public:
        std::function<void (int)> onMove;
        std::function<void()> onReturn, onEscape;

        bool keyPressed (const juce::KeyPress& key) override;
    };

    // A flat text key.
    class Key : public juce::Component
    {
    public:
        std::function<void()> onClick;
        juce::String label;
        bool hovered = false;
        bool enabled = true;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;
    };

    PresetBrowser (OrvekProcessor& processor, juce::Component& anchor);
    ~PresetBrowser() override;

    void refresh();
    void moveSelection (int delta);
    // The actions menu's result, acting on the preset that was current when
    // the menu opened.
    void handleAction (int result, int presetIndex);

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    juce::MouseCursor getMouseCursorForRow (int row) override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void()> onClose;
    std::function<void()> onSave;
    std::function<void (int)> onRename;

    // What the browser shows, for its owner and for tests.
    const PresetRows& getRows() const { return rows; }
    int getSelectedPreset() const { return selectedPreset; }
    int getSelectedRow() const { return selectedRow; }
    int getHoveredPreset() const { return hoveredPreset; }
    bool isMenuOpen() const { return menuOpen; }
    SearchBox& getSearchBox() { return *searchBox; }
    juce::ListBox& getList() { return list; }
    Key& getDefaultKey() { return *defaultKey; }
    Key& getInitKey() { return *initKey; }
    Key& getRevertKey() { return *revertKey; }
    Key& getSaveKey() { return *saveKey; }
    Key& getMoreKey() { return *moreKey; }

private:
    void showActionsMenu();
    std::unique_ptr<Key> makeKey (const juce::String& label, const juce::String& help);
    PresetManager& presets() { return processor.presetManager; }
    void showSelectedRow();
    void selectRow (int row, const PresetRows& inRows);
    void setRevertEnabled (bool enabled);
    void paintHeaderRow (juce::Graphics&, const juce::String& text, int width, int height);
    void paintPresetRow (juce::Graphics&, int presetIndex, int width, int height);

    OrvekProcessor& processor;
    juce::Component& anchor;
    PresetRows rows;
    // Every row of the selected preset is drawn selected; the keys move on
    // from the one row that was selected.
    int selectedPreset = -1;
    int selectedRow = -1;
    // The selected preset itself, noted as it is selected: a rescan (a
    // delete) renumbers the entries before the change message refreshes.
    PresetIdentity selectedIdentity;
    int hoveredPreset = -1;
    bool menuOpen = false;
    std::unique_ptr<SearchBox> searchBox;
    juce::ListBox list;
    std::unique_ptr<Key> defaultKey, initKey, revertKey, saveKey, moreKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
} // namespace orvek
