#pragma once

#include "RepeatModel.h"
#include "product/engine/VeskProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace vesk
{
// The repeat display: the pattern of repeats the current settings produce, on
// a time axis, left side above the centre line and right side below it. The
// TIME handles and the repeats are dragged to set the times and the feedback.
// It reads its values once per display frame and repaints only on a change.
class VeskScreen : public juce::Component
{
public:
    using Snapshot = RepeatSnapshot;
    using Repeat = vesk::Repeat;
    using Hit = RepeatHit;

    explicit VeskScreen (VeskProcessor& processorToShow);
    ~VeskScreen() override;

    void paint (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    Snapshot readSnapshot() const;
    // The display-frame step; public so that tests drive what the display refresh drives.
    void refresh();
    void setScreenArea (juce::Rectangle<int> area);
    juce::Rectangle<int> getScreenArea() const noexcept { return screenArea; }

    const Snapshot& getSnapshot() const noexcept { return snapshot; }
    float getSpanMs() const noexcept { return spanMs; }
    Hit getHover() const noexcept { return hover; }
    bool isDragging() const noexcept { return dragging; }

    RepeatGeometry geometry() const;
    std::vector<Repeat> buildRepeats() const;
    juce::Point<float> handlePosition (int side) const;
    juce::String timeLabel (int side) const;

    void renderContent (float scale);

    int findRepeatAt (juce::Point<float> pointInScreenArea) const;
    void updateHover (juce::Point<float> position);
    juce::RangedAudioParameter& timeParameter (int side) const;
    void setTimeMs (int side, float ms);

private:
    void applySpanRule();
    void setHelpText (const juce::String& text);
    void writeTime (juce::RangedAudioParameter& parameter, bool synced, float ms);
    void endDragGestures();
    void paintReadout (juce::Graphics& g);
    juce::String contentKeyFor (float scale) const;
    Hit currentHit() const noexcept { return dragging ? drag : hover; }

    VeskProcessor& processor;
    juce::Rectangle<int> screenArea;
    Snapshot snapshot;
    float spanMs = 3000.0f;
    Hit hover { -1, 0 };
    bool dragging = false;
    bool mouseOver = false;
    Hit drag { 0, 0 };
    float dragTimeMs = 0.0f;
    float dragLevelDb = 0.0f;
    juce::Point<float> lastDragPos;
    juce::Point<float> lastMousePos;
    juce::Image background;
    juce::String backgroundKey;
    juce::Image content;
    juce::String contentKey;
    juce::VBlankAttachment vblank;

    // What the open drag's gestures were begun on and how its times convert,
    // fixed at mouse-down: a host switching Sync, Link or Mode mid-drag must
    // not move the writes to a parameter without a gesture.
    juce::RangedAudioParameter* dragTimeParameter = nullptr;
    juce::RangedAudioParameter* dragFeedbackParameter = nullptr;
    bool dragSynced = false;
    // Feedback above 100 % stays until the drag really moves the level, and a
    // drag under Freeze, which shows every repeat at full height, never
    // touches it: from the step where Freeze is on to mouse-up.
    bool dragSetsFeedback = false;
    bool feedbackWritten = false;
    float dragStartLevelDb = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeskScreen)
};
} // namespace vesk
