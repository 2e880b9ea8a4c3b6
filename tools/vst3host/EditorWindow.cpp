/*
 * Host-side pieces for showing a plug-in editor under X11. AudioRunner processes noise blocks
 * through the session on a high-priority thread, paced to real time. EditorWindow places the
 * plug-in's editor in a top-level desktop window and follows the editor's own size changes. It
 * also grabs its native window for screenshots and paint checks, and starts xdotool child
 * processes to click or drag at points given in editor coordinates.
 */
#include "EditorWindow.h"

#include "X11Setup.h"

#include <pthread.h>
#include <time.h>

namespace hostkit
{
AudioRunner::AudioRunner (HostSession& s) : juce::Thread ("host audio"), session (s)
{
    startThread (juce::Thread::Priority::high);
}

AudioRunner::~AudioRunner()
{
    // Waits up to 2 s for run to notice threadShouldExit.
    stopThread (2000);
}

double AudioRunner::cpuSeconds() const
{
    clockid_t clock;
    timespec t {};
    // Reads the thread's own CPU-time clock; returns 0 when the thread is not running or either
    // call fails.
    const auto thread = (pthread_t) getThreadId();
    if (thread == pthread_t() || pthread_getcpuclockid (thread, &clock) != 0 || clock_gettime (clock, &t) != 0)
        return 0.0;
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

void AudioRunner::run()
{
    auto& plugin = session.plugin();
    // Sized for the largest bus layout. Only the first two channels get noise; the rest are
    // cleared on every block because processing may leave output in them.
    const int channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, session.maxBlockSize);
    juce::Random random (77);
    // Real-time length of one block: 512 samples at 48000 Hz is about 10.67 ms.
    const double blockMs = 1000.0 * session.maxBlockSize / session.sampleRate;
    auto next = juce::Time::getMillisecondCounterHiRes();

    while (! threadShouldExit())
    {
        for (int c = 0; c < juce::jmin (2, channels); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, 0.2f * (random.nextFloat() - 0.5f));
        for (int c = 2; c < channels; ++c)
            buffer.clear (c, 0, buffer.getNumSamples());
        session.processBlock (buffer);
        blocks.fetch_add (1);

        // Schedules against an absolute deadline so that the truncation in wait does not build up.
        // When processing falls behind, the deadline restarts from now instead of running blocks
        // back to back to catch up.
        next += blockMs;
        const auto wait = next - juce::Time::getMillisecondCounterHiRes();
        if (wait > 0)
            juce::Thread::wait ((int) wait);
        else
            next = juce::Time::getMillisecondCounterHiRes();
    }
}

EditorWindow::EditorWindow (juce::AudioPluginInstance& plugin, juce::Point<int> screenPosition)
{
    setOpaque (true);
    // Without an editor, the window is an empty 200 x 100 placeholder.
    pluginEditor.reset (plugin.createEditorIfNeeded());
    setTopLeftPosition (screenPosition);
    if (pluginEditor != nullptr)
    {
        addAndMakeVisible (*pluginEditor);
        setSize (pluginEditor->getWidth(), pluginEditor->getHeight());
    }
    else
    {
        setSize (200, 100);
    }
    addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    setVisible (true);
}

EditorWindow::~EditorWindow()
{
    // The editor goes first, while its window still exists, as hosts close views.
    if (pluginEditor != nullptr)
    {
        removeChildComponent (pluginEditor.get());
        pluginEditor.reset();
    }
    removeFromDesktop();
}

juce::Rectangle<int> EditorWindow::editorSize() const
{
    return pluginEditor != nullptr ? pluginEditor->getLocalBounds() : juce::Rectangle<int>();
}

void EditorWindow::resizeTo (int width, int height)
{
    setSize (width, height);
}

void EditorWindow::resized()
{
    // Host-driven size changes are passed on to the editor. This is skipped while
    // childBoundsChanged copies the editor's size to the window, so that the two don't keep
    // resizing each other.
    if (pluginEditor != nullptr && ! followingEditor)
        pluginEditor->setBounds (getLocalBounds());
}

void EditorWindow::childBoundsChanged (juce::Component* child)
{
    // The plug-in corrected the size it was given, or resized itself: the
    // window takes the editor's size, as hosts do.
    if (child != pluginEditor.get() || pluginEditor == nullptr)
        return;
    const juce::ScopedValueSetter<bool> following (followingEditor, true);
    setSize (pluginEditor->getWidth(), pluginEditor->getHeight());
}

unsigned long EditorWindow::nativeWindow() const
{
    if (auto* peer = getPeer())
        return (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
    return 0;
}

juce::Image EditorWindow::screenshot() const
{
    const auto id = nativeWindow();
    return id != 0 ? grabWindow (id) : juce::Image();
}

// Checks every third pixel in both directions for brightness above 0.3; a window that is dark
// everywhere counts as unpainted.
bool EditorWindow::hasPainted() const
{
    const auto image = screenshot();
    if (! image.isValid())
        return false;
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            if (image.getPixelAt (x, y).getBrightness() > 0.3f)
                return true;
    return false;
}

std::unique_ptr<juce::ChildProcess> EditorWindow::startXdotool (const juce::StringArray& arguments)
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    auto process = std::make_unique<juce::ChildProcess>();
    // Returns nullptr when the process cannot be started.
    if (! process->start (command, 0))
        return nullptr;
    return process;
}

std::unique_ptr<juce::ChildProcess> EditorWindow::startClickAt (juce::Point<int> pointInEditor, bool withAlt) const
{
    // The editor fills the window from its origin, so an editor point maps to the screen through
    // the window's position; --sync waits until the pointer has arrived. With withAlt, the Alt key
    // is held around the click.
    const auto p = getScreenPosition() + pointInEditor;
    juce::StringArray arguments { "mousemove", "--sync", juce::String (p.x), juce::String (p.y) };
    if (withAlt)
        arguments.addArray (juce::StringArray { "keydown", "alt" });
    arguments.addArray (juce::StringArray { "click", "1" });
    if (withAlt)
        arguments.addArray (juce::StringArray { "keyup", "alt" });
    return startXdotool (arguments);
}

std::unique_ptr<juce::ChildProcess> EditorWindow::startDrag (juce::Point<int> from, juce::Point<int> to) const
{
    // Presses at from, moves through the midpoint to to with pauses, then releases, so the editor
    // sees a drag with intermediate moves rather than a single jump.
    const auto a = getScreenPosition() + from, b = getScreenPosition() + to, middle = (a + b) / 2;
    return startXdotool ({ "mousemove", "--sync", juce::String (a.x), juce::String (a.y), "mousedown", "1", "sleep", "0.2",
                           "mousemove", "--sync", juce::String (middle.x), juce::String (middle.y), "sleep", "0.2",
                           "mousemove", "--sync", juce::String (b.x), juce::String (b.y), "sleep", "0.3", "mouseup", "1" });
}

} // namespace hostkit
