#pragma once

#include "HostSession.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace hostkit
{
// Feeds noise through the session in blocks at about the pace of a real
// audio device, on a thread of its own, as a host's audio callback does.
class AudioRunner : private juce::Thread
{
public:
    explicit AudioRunner (HostSession& session);
    ~AudioRunner() override;

    int blocksProcessed() const { return blocks.load(); }
    // The CPU time its thread has used, in seconds (0 before it runs).
    double cpuSeconds() const;

private:
    void run() override;

    HostSession& session;
    std::atomic<int> blocks { 0 };
};

// A host's top-level window around a plug-in's editor. Its size follows the
// editor; resizeTo is what a user dragging a host window's frame does.
class EditorWindow : public juce::Component
{
public:
    explicit EditorWindow (juce::AudioPluginInstance& plugin, juce::Point<int> screenPosition = { 40, 40 });
    ~EditorWindow() override;

    juce::AudioProcessorEditor* editor() const { return pluginEditor.get(); }
    juce::Rectangle<int> editorSize() const;
    void resizeTo (int width, int height);

    unsigned long nativeWindow() const;
    // What the X server shows of the window; invalid before it is mapped.
    juce::Image screenshot() const;
    // True once the plug-in has drawn something other than black.
    bool hasPainted() const;

    // A real pointer click at a point of the editor, through the X server
    // (xdotool). Runs asynchronously: keep the message loop going until the
    // returned process has finished.
    std::unique_ptr<juce::ChildProcess> startClickAt (juce::Point<int> pointInEditor, bool withAlt = false) const;
    // A press at one point of the editor, a drag through a middle point to
    // another and the release there, with pauses a user would make.
    std::unique_ptr<juce::ChildProcess> startDrag (juce::Point<int> from, juce::Point<int> to) const;
    // Any xdotool command line, asynchronously as above.
    static std::unique_ptr<juce::ChildProcess> startXdotool (const juce::StringArray& arguments);

    void resized() override;
    void childBoundsChanged (juce::Component*) override;

private:
    std::unique_ptr<juce::AudioProcessorEditor> pluginEditor;
    bool followingEditor = false;
};
} // namespace hostkit
