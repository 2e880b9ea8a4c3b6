#include "VeskEditor.h"

#include "ProductLayout.h"
#include "framework/ui/HelpText.h"
#include "framework/ui/RenderScale.h"
#include "framework/ui/onyx/FinishSetting.h"
#include "framework/ui/onyx/KeptPlates.h"
#include "product/engine/ParameterIds.h"

namespace vesk
{
orvek::Accent VeskEditor::productAccent()
{
    return { juce::Colour (0xff4dffb0), juce::Colour (0xff1fb8a6), juce::Colour (0xff19a974), juce::Colour (0xff85aeb1) };
}

VeskEditor::VeskEditor (VeskProcessor& p)
    : orvek::OrvekEditor (p, "Vesk", productAccent(), baseWidth, baseHeight),
      processor (p),
      screen (p),
      plates (p),
      outputKnob (*p.apvts.getParameter (ids::output), &p.undoManager, "Output", orvek::Knob::Style::fromCentre),
      strip (p.outputMeter, { &outputKnob }, "Peak"),
      tapChip ("Tap", nullptr, nullptr),
      extScChip ("Ext SC", p.apvts.getParameter (ids::externalSc), &p.undoManager)
{
    content.addAndMakeVisible (screen);
    content.addAndMakeVisible (plates);
    content.addAndMakeVisible (strip);

    // The finish lives in the processor, so it outlasts this editor and goes
    // with the saved state.
    const orvek::onyx::FinishSetting finishSetting (p);
    currentFinish = finishSetting.getter();
    plates.finishGetter = currentFinish;
    strip.getFinish = currentFinish;

    orvek::setHelp (outputKnob, "Output: level after the mix (0 dB = as before)");
    orvek::setHelp (tapChip, "Tap: click on the beat to set Time L in ms (turns Sync off)");
    orvek::setHelp (extScChip, "Ext SC: Ducking listens to the sidechain input (e.g. the vocal feeding this send) instead of "
                               "the effect's input; with nothing routed it uses the input");

    tapChip.onToggle = [this] (bool) { handleTap(); };
    footer.addChip (&tapChip, tapChip.getIdealWidth());
    footer.addChip (&extScChip, extScChip.getIdealWidth());

    startTimerHz (timerHz);

    // The settings menu is shown asynchronously and may outlive the editor.
    juce::Component::SafePointer<VeskEditor> safe (this);
    finishChanged = [safe] {
        if (safe != nullptr)
            safe->content.repaint();
    };
    extendSettingsMenu = [finishSetting, callback = finishChanged] (juce::PopupMenu& menu) {
        finishSetting.addMenu (menu, callback);
    };
    header.settingsMenuHook = extendSettingsMenu;

    finishSetup();

    // The plates' pictures are the most of a first opening: they render on a
    // thread of their own while the host goes on building the window.
    if (const auto scale = orvek::firstPaintRenderScale (p.getUiScale(), 2.0f))
    {
        auto toRender = plates.platesToRender();
        toRender.push_back (strip.plateToRender());
        orvek::onyx::renderPlatesAhead (toRender, *scale, currentFinish());
    }
}

VeskEditor::~VeskEditor()
{
    stopTimer();
    orvek::onyx::waitForPlatesRenderedAhead();
}

void VeskEditor::layoutProduct (juce::Rectangle<int> area)
{
    const auto layout = productLayout (area);
    strip.setBounds (layout.strip);
    screen.setBounds (layout.screenAndPlates);
    plates.setBounds (layout.screenAndPlates);
    plates.plateRects = { layout.upperPlate, layout.lowerPlate };
    // The rectangles may change without the bounds.
    plates.resized();
    plates.repaint();
    screen.setScreenArea (layout.screenArea);
}

void VeskEditor::timerCallback()
{
    if (! tap.flashPending)
        return;
    tap.flashPending = false;
    tapChip.setLit (false);
}

void VeskEditor::handleTap()
{
    const auto interval = tap.tap (tapClock());
    if (! interval)
        return;
    // Sync is written even when already off: each write is a step of its own.
    setAsCompleteGesture (ids::sync, 0.0f);
    setAsCompleteGesture (ids::timeL, *interval);
}

void VeskEditor::setAsCompleteGesture (const juce::String& id, float plainValue)
{
    auto* parameter = processor.apvts.getParameter (id);
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    parameter->endChangeGesture();
}
} // namespace vesk
