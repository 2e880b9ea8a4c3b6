// The base of every product editor: a canvas of fixed base size scaled
// uniformly and centred in the window, the header and footer bars, the
// framework's footer chips, sizing from 60 % to 300 % at a fixed aspect, and
// the skin with the look-and-feel object shared by all open editors.
#pragma once

#include "Accent.h"
#include "FooterBar.h"
#include "HeaderBar.h"
#include "LookAndFeel.h"
#include "Skin.h"
#include "TimedCallback.h"
#include "ToggleChip.h"
#include "framework/processor/OrvekProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace orvek
{
// Live editors of the process (message thread only).
inline int openEditorCount = 0;

class OrvekEditor : public juce::AudioProcessorEditor
{
public:
    OrvekEditor (OrvekProcessor& processor, juce::String productName, Accent accent, int baseWidth, int baseHeight);
    ~OrvekEditor() override;

    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentSizeChanged() override;

    // The product lays out its controls in this area of the canvas (base pixels).
    virtual void layoutProduct (juce::Rectangle<int> area) = 0;

    class Content : public juce::Component
    {
    public:
        Content();
        void paint (juce::Graphics& g) override;
        void resized() override;

        std::function<void (juce::Rectangle<int>)> layout;
        juce::Rectangle<float> panel;
        juce::Image grain;

    private:
        void paintInstrument (juce::Graphics& g);
    };

    // Keeps the aspect only while aspectLock says so (a drag of the resize
    // corner); any other resize is free within the size limits until it settles.
    class Constrainer : public juce::ComponentBoundsConstrainer
    {
    public:
        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                          const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                          bool isStretchingBottom, bool isStretchingRight) override;

        std::function<bool()> aspectLock;
    };

    // The header's interface-size and skin items.
    void setInterfaceScale (float scale);
    void changeSkin (Skin skin);

    // What the timers run; public so that tests drive them as the timers do.
    void settleResize();
    void syncHostSize();
    void updateMatchChip();
    bool isCornerDragged() const;

    void bypassAltClicked();
    void deltaToggled (bool on);
    void matchToggled (bool on);

    OrvekProcessor& processor;
    const int baseWidth, baseHeight;
    const Accent accent;
    std::shared_ptr<LookAndFeel> lookAndFeel;
    Content content;
    HeaderBar header;
    FooterBar footer;
    Constrainer constrainer;
    ToggleChip bypassChip, deltaChip, matchChip;
    TimedCallback matchTimer;
    bool liveResizing = false;
    float renderScale = 0.0f;
    int settledWidth = 0, settledHeight = 0;
    int lastSnapWidth = 0, lastSnapHeight = 0;
    bool fitPending = false;
    int savedRenderer = -1;
    TimedCallback settleTimer;
    TimedCallback hostSizeTimer;
    int lastParentWidth = 0, lastParentHeight = 0;

    static constexpr int settleDelayMs = 180;
    static constexpr int hostSizeDelayMs = 250;
    static constexpr int matchUpdateHz = 4;

protected:
    // The product calls it once, at the end of its constructor.
    void finishSetup();

private:
    void layoutContent (juce::Rectangle<int> area);
    bool mouseButtonIsDown() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvekEditor)
};
} // namespace orvek
