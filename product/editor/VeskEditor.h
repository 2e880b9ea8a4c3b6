// The delay's editor: the framework's shell with the repeat display, the two
// control plates, the output strip with the Output knob, and the "Tap" and
// "Ext SC" footer chips.
#pragma once

#include "TapTempo.h"
#include "VeskPlates.h"
#include "VeskScreen.h"
#include "framework/ui/Knob.h"
#include "framework/ui/OrvekEditor.h"
#include "framework/ui/ToggleChip.h"
#include "framework/ui/onyx/OutputStrip.h"
#include "product/engine/VeskProcessor.h"

#include <functional>

namespace vesk
{
class VeskEditor : public orvek::OrvekEditor,
                   public juce::Timer
{
public:
    using TapTempo = vesk::TapTempo;

    explicit VeskEditor (VeskProcessor& processor);
    ~VeskEditor() override;

    void layoutProduct (juce::Rectangle<int> area) override;
    // Turns the Tap chip's flash off.
    void timerCallback() override;
    // One tap of tap tempo.
    void handleTap();

    static constexpr int baseWidth = 820;
    static constexpr int baseHeight = 620;
    static constexpr int timerHz = 10;
    static orvek::Accent productAccent();

    VeskProcessor& processor;
    VeskScreen screen;
    VeskPlates plates;
    orvek::Knob outputKnob;
    orvek::onyx::OutputStrip strip;
    orvek::ToggleChip tapChip, extScChip;
    TapTempo tap;

    // Milliseconds; tests drive tap tempo with a clock of their own.
    std::function<double()> tapClock { [] { return juce::Time::getMillisecondCounterHiRes(); } };
    std::function<orvek::onyx::Finish()> currentFinish;
    std::function<void (juce::PopupMenu&)> extendSettingsMenu;
    std::function<void()> finishChanged;

private:
    void setAsCompleteGesture (const juce::String& id, float plainValue);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeskEditor)
};
} // namespace vesk
