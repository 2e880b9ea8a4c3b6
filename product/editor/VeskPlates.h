// The two engraved plates below the repeat display with every control but
// the Output knob and the footer chips. Transparent and click-through outside
// the plate rectangles, so the display beneath stays reachable there.
#pragma once

#include "framework/ui/Knob.h"
#include "framework/ui/onyx/ChoiceAttachment.h"
#include "framework/ui/onyx/GlassDropdown.h"
#include "framework/ui/onyx/KeptPlates.h"
#include "framework/ui/onyx/PearlKey.h"
#include "framework/ui/onyx/PlateImage.h"
#include "framework/ui/onyx/SegmentSwitch.h"
#include "framework/ui/onyx/SwitchAttachment.h"
#include "product/engine/VeskProcessor.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace vesk
{
class VeskPlates : public juce::Component,
                   public juce::Timer
{
public:
    explicit VeskPlates (VeskProcessor& processor);
    ~VeskPlates() override;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    // Follows Sync, Link, Mode and Freeze, whoever changed them.
    void timerCallback() override;

    void rebuildTimeKnobs();
    void paintDivider (juce::Graphics& g, juce::Rectangle<int> plate, double offset);
    orvek::onyx::Finish finish() const;
    // The plates whose pictures a first paint needs, to render them ahead.
    std::vector<orvek::onyx::PlateToRender> platesToRender() const;
    bool isFrozen() const { return frozen; }
    void toggleFreeze();
    void freezeChanged (float newValue);

    static constexpr int timerHz = 10;
    static constexpr int upperSeed = 17, lowerSeed = 29;
    static constexpr int knobCount = 10;
    static constexpr int firstLowerKnob = 3; // Drive

    std::function<orvek::onyx::Finish()> finishGetter;
    VeskProcessor& processor;
    std::array<juce::Rectangle<int>, 2> plateRects;
    orvek::onyx::GlassDropdown modeBox;
    orvek::onyx::SegmentSwitch syncSwitch, linkSwitch;
    orvek::onyx::PearlKey freezeKey;
    std::unique_ptr<orvek::Knob> timeLKnob, timeRKnob;
    bool syncShown = false;
    // Feedback, Low Cut, High Cut, Drive, Diffusion, Mod Rate, Mod Depth, Ducking, Width, Mix.
    std::array<orvek::Knob, knobCount> knobs;
    orvek::onyx::ChoiceAttachment modeAttachment;
    orvek::onyx::SwitchAttachment syncAttachment, linkAttachment;
    juce::ParameterAttachment freezeAttachment;
    bool frozen = false;
    std::array<orvek::onyx::PlateImage, 2> plateCache;

    orvek::Knob& feedbackKnob() { return knobs[0]; }

private:
    void updateEnabledStates();
    // Draws a plate from its cached picture, or from the one the last editor left.
    void drawPlate (juce::Graphics& g, int index, juce::Rectangle<int> plate, orvek::onyx::Finish f, int seed);
    float plainValue (const juce::String& id) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeskPlates)
};
} // namespace vesk
