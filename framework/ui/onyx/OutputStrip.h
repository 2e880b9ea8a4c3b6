#pragma once

#include "Finish.h"
#include "KeptPlates.h"
#include "PlateImage.h"
#include "framework/processor/LevelMeterSource.h"
#include "framework/ui/StaticBodyImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace orvek
{
class Knob;
}

namespace orvek::onyx
{
// The onyx output column: caption, peak readout, clip lamps, a two-channel
// peak meter with its scale, and the knobs it is given below. A click resets
// the holds, the lamps and the readout. On an opaque parent it is opaque: its
// static body comes, with the parent's paint under it, from a cached picture.
class OutputStrip : public juce::Component
{
public:
    struct Channel
    {
        float bar = floorDb;
        float hold = floorDb;
        double holdTime = 0.0;
        bool clip = false;
    };

    static constexpr float floorDb = -120.0f;
    static constexpr float fallDbPerSecond = 15.0f;
    static constexpr double holdSeconds = 1.5;
    static constexpr float clipDb = -0.001f;
    // Levels at or below this draw nothing.
    static constexpr float visibleDb = -60.0f;

    // Geometry of the column, in base pixels.
    static constexpr float readoutWidth = 52.8f, readoutHeight = 20.8f, readoutTop = 32.8f;
    static constexpr float meterX = 25.6f, meterTop = 83.2f, meterWidth = 44.0f;
    static constexpr float barWidth = 14.4f, leftBarX = 30.4f, rightBarX = 50.4f;
    static constexpr float leftLampX = 37.6f, rightLampX = 57.6f, lampY = 68.8f, lampSize = 2.6f;
    static constexpr float meterInset = 4.8f;
    static constexpr int knobWidth = 60, knobHeight = 86;

    OutputStrip (LevelMeterSource& source, std::vector<Knob*> knobs, const juce::String& label);
    ~OutputStrip() override;

    // One display frame at the given time in seconds; true when what the strip
    // shows changed, so that it repainted.
    bool advanceMeters (double timestamp);

    // What the meters show: levels too low to be drawn count as the floor.
    struct Shown
    {
        float bar[2], hold[2];
        bool clip[2];
        juce::String readout;
        bool operator== (const Shown& other) const;
    };
    Shown shown() const;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;

    // False paints the static body with every paint, over the parent painted
    // under a strip that is not opaque (the picture's reference, for tests).
    void setBodyCached (bool shouldCache);
    const StaticBodyImage& bodyImage() const noexcept { return body; }

    std::function<Finish()> getFinish;
    std::function<float()> readoutOverride;
    std::function<void()> onReset;

    const Channel& channel (int index) const { return channels[index]; }
    float getReadoutMax() const noexcept { return readoutMax; }
    juce::Rectangle<float> getMeterArea() const noexcept { return meterArea; }
    juce::Rectangle<float> getReadoutArea() const noexcept { return readoutArea; }
    juce::String readoutText() const;
    // The most a frame repaints: the meter and the readout, up to the top edge.
    juce::Rectangle<int> liveArea() const;
    // What a frame repaints when what the strip shows changed from one to the
    // other: the bars' spans, hold marks, lamps and readout that changed, in
    // one rectangle within the live area (under a clip of several, JUCE paints
    // the partial pixels at their edges a shade apart from a full paint).
    juce::Rectangle<int> changedArea (const Shown& before, const Shown& after) const;

    // The rules, for any meter window.
    static float levelToY (float dB, juce::Rectangle<float> meter);
    static std::vector<int> tickValues (float meterHeight);
    static juce::Rectangle<float> meterAreaFor (int width, int height, int numKnobs);
    static juce::Rectangle<int> knobBounds (int width, int height, int numKnobs, int index);

    // The static body: plate, caption, glass windows, lamp sockets, scale.
    void paintMeter (juce::Graphics&, Finish finish);
    // The plate whose picture a first paint needs, to render it ahead.
    PlateToRender plateToRender() const;

    static void drawLamp (juce::Graphics&, juce::Point<float> centre, bool lit, float size);
    static void drawClipLamp (juce::Graphics&, juce::Point<float> centre, float size);
    // Dark at -60 dB, bright at 0 dB, along the meter's centre line.
    static juce::ColourGradient meterGradient (juce::Rectangle<float> meter, float opacity);
    static juce::ColourGradient meterGlassGradient (float x, float width);

private:
    void stepChannel (Channel&, float peak, bool hasData, double dt);
    void paintLive (juce::Graphics&);
    void updateOpacity();

    LevelMeterSource* source;
    std::vector<Knob*> knobs;
    juce::String label;
    Channel channels[2];
    float readoutMax = floorDb;
    double elapsed = 0.0;
    juce::Rectangle<float> meterArea, readoutArea;
    PlateImage plate;
    StaticBodyImage body;
    bool bodyCached = true;
    double lastFrameTime = 0.0;
    std::unique_ptr<juce::VBlankAttachment> vblank;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputStrip)
};
} // namespace orvek::onyx
