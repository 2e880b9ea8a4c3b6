/*
 * Wires the header's controls to the processor's preset manager, undo manager and A/B store, and
 * clicks call into them. Their change broadcasts trigger refresh, which copies the preset name,
 * the edited mark, undo and redo availability and the lit chip into the children. A 250 ms timer
 * polls the edited mark, which no broadcast reports. Layout comes from headerBarLayout by skin.
 * The constructor registers its listeners before its first refresh, and the destructor removes
 * them.
 */
#include "HeaderBar.h"

#include "HeaderBarRules.h"
#include "HelpText.h"
#include "Icons.h"
#include "Theme.h"

namespace orvek
{
namespace
{
const juce::String presetFieldHelp { "Presets: click to browse and search; * = edited (Revert in the panel)" };
const juce::String abHelp { "A/B: switch between two settings to compare them" };

// The undo arrow turned into a redo arrow: mirrored within its 24-unit box.
juce::Path mirroredIcon (juce::Path icon)
{
    // Mirroring maps x to 24 - x, so a point at x 4 lands at 20.
    icon.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (24.0f, 0.0f));
    return icon;
}
} // namespace

void HeaderBar::PresetField::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void HeaderBar::PresetField::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void HeaderBar::PresetField::mouseDown (const juce::MouseEvent&)
{
    // A click does nothing until onClick is set; the header sets it to open or close the browser.
    if (onClick)
        onClick();
}

HeaderBar::HeaderBar (OrvekProcessor& p, const juce::String& name)
    : processor (p),
      productName (name),
      presetField (std::make_unique<PresetField>()),
      previousButton (previousIcon(), "Previous preset"),
      nextButton (nextIcon(), "Next preset"),
      saveButton (saveIcon(), "Save: store the current settings as a user preset"),
      undoButton (undoIcon(), "Undo"),
      redoButton (mirroredIcon (undoIcon()), "Redo"),
      chipA ("A", nullptr, nullptr),
      chipB ("B", nullptr, nullptr),
      copyButton (copyIcon(), "Copy A to B (or B to A)"),
      settingsButton (settingsIcon(), "Settings: interface size, skin and default preset")
{
    presetField->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setHelp (*presetField, presetFieldHelp);
    presetField->onClick = [this] { showPresetBrowser ({}); };
    addAndMakeVisible (*presetField);

    // Previous and Next step the preset list by one in either direction.
    previousButton.onClick = [this] { processor.presetManager.step (-1); };
    nextButton.onClick = [this] { processor.presetManager.step (1); };
    saveButton.onClick = [this] { showSaveDialog(); };
    undoButton.onClick = [this] { processor.undoManager.undo(); };
    redoButton.onClick = [this] { processor.undoManager.redo(); };

    // The chips carry no parameter: a click lights the chip it hit, then the
    // store's active slot decides which one stays lit.
    setHelp (chipA, abHelp);
    // The toggle's state is ignored: the click selects slot 0, and refresh then lights the chips
    // from the store's active slot.
    chipA.onToggle = [this] (bool) {
        processor.abCompare.select (0);
        refresh();
    };
    setHelp (chipB, abHelp);
    chipB.onToggle = [this] (bool) {
        processor.abCompare.select (1);
        refresh();
    };
    copyButton.onClick = [this] { processor.abCompare.copyToOther(); };
    settingsButton.onClick = [this] { showSettingsMenu(); };

    for (auto* child : std::initializer_list<juce::Component*> { &previousButton, &nextButton, &saveButton, &undoButton,
                                                                  &redoButton, &chipA, &chipB, &copyButton, &settingsButton })
        addAndMakeVisible (*child);

    // Preset changes are broadcast; the edited mark is also polled every 250 ms by timerCallback.
    processor.presetManager.addChangeListener (this);
    startTimer (250);
    processor.undoManager.addChangeListener (this);
    processor.abCompare.addChangeListener (this);
    // The first refresh shows the current state without waiting for a broadcast.
    refresh();
}

HeaderBar::~HeaderBar()
{
    browser.reset();
    processor.presetManager.removeChangeListener (this);
    processor.undoManager.removeChangeListener (this);
    processor.abCompare.removeChangeListener (this);
    logo = {};
    prompt.reset();
}

// Reads everything fresh from the processor, so calling it again gives the same display.
void HeaderBar::refresh()
{
    auto& presets = processor.presetManager;
    presetField->name = presets.getCurrentPresetName();
    presetField->edited = presets.isModified();
    presetField->repaint();

    undoButton.clickable = processor.undoManager.canUndo();
    undoButton.repaint();
    redoButton.clickable = processor.undoManager.canRedo();
    redoButton.repaint();

    // An active slot other than 0 or 1 lights neither chip.
    const int active = processor.abCompare.active.load();
    chipA.setLit (active == 0);
    chipB.setLit (active == 1);
}

void HeaderBar::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
}

void HeaderBar::timerCallback()
{
    // No broadcast reports a parameter moving away from the preset, so the
    // mark is polled.
    const bool modified = processor.presetManager.isModified();
    // Repaints only when the mark flips, so the poll repaints nothing between changes.
    if (modified != presetField->edited)
    {
        presetField->edited = modified;
        presetField->repaint();
    }
}

void HeaderBar::resized()
{
    // The skin is passed as its integer value, and the layout is recomputed from the current theme
    // on each resize.
    const auto layout = headerBarLayout (getLocalBounds(), static_cast<int> (Theme::current().skin));
    brandArea = layout.brandArea;
    settingsButton.setBounds (layout.settings);
    copyButton.setBounds (layout.copy);
    chipB.setBounds (layout.chipB);
    chipA.setBounds (layout.chipA);
    redoButton.setBounds (layout.redo);
    undoButton.setBounds (layout.undo);
    previousButton.setBounds (layout.previous);
    presetField->setBounds (layout.presetField);
    nextButton.setBounds (layout.next);
    saveButton.setBounds (layout.save);
}

juce::Rectangle<int> HeaderBar::groupUnion() const
{
    // Union of the preset field, Previous and Save, skipping empty bounds; it stays empty when all
    // three are empty.
    juce::Rectangle<int> area;
    for (const auto& r : { presetField->getBounds(), previousButton.getBounds(), saveButton.getBounds() })
        if (! r.isEmpty())
            area = area.isEmpty() ? r : area.getUnion (r);
    return area;
}
} // namespace orvek
