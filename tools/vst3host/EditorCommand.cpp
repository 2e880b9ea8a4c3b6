/*
 * Opens a plug-in's editor at 48000 Hz with 512-sample blocks and drives it through a scripted
 * sequence while an AudioRunner processes audio on its own thread. editorCommand loads the session
 * and runs the message loop. EditorScript, polled every 20 ms from a timer, waits for the editor
 * to paint, optionally resizes the window and waits for its bounds to settle, and optionally
 * clicks through xdotool. It then lets the editor run for options.seconds, writes a screenshot and
 * reports changed parameters. Both finish and fail stop the dispatch loop, which hands control
 * back to editorCommand.
 */
#include "EditorCommand.h"

#include "EditorWindow.h"

#include <cstdio>

namespace hostkit
{
namespace
{
void print (const juce::String& text) { std::fputs (text.toRawUTF8(), stdout); }

// Splits at the first separator, ignoring case: "800X600" gives (800, 600). With no separator, the
// whole text becomes the first number and the second is 0.
juce::Point<int> parsePair (const juce::String& text, const char* separator)
{
    return { text.upToFirstOccurrenceOf (separator, false, true).getIntValue(),
             text.fromFirstOccurrenceOf (separator, false, true).getIntValue() };
}

// Runs the steps one after another from a timer, so that the message loop
// keeps serving the plug-in's window all the while.
class EditorScript : private juce::Timer
{
public:
    EditorScript (HostSession& s, const EditorOptions& o) : session (s), options (o)
    {
        // Parameter values from before the editor opens, compared at finish to report what the
        // editor or the click changed.
        for (auto* p : session.plugin().getParameters())
            before.add (p->getValue());
        window = std::make_unique<EditorWindow> (session.plugin());
        audio = std::make_unique<AudioRunner> (session);
        stepStart = juce::Time::getMillisecondCounterHiRes();
        startTimer (20);
    }

    // The timer stops first so that no callback touches a destroyed window. The editor then closes
    // while audio is still running, and the audio thread stops last.
    ~EditorScript() override
    {
        stopTimer();
        window.reset();
        audio.reset();
    }

    int result = 0;

private:
    enum class Step { painting, resizing, clicking, running, done };

    double elapsed() const { return juce::Time::getMillisecondCounterHiRes() - stepStart; }
    void next (Step s)
    {
        step = s;
        stepStart = juce::Time::getMillisecondCounterHiRes();
    }

    void timerCallback() override
    {
        switch (step)
        {
            case Step::painting:
                // hasPainted takes a screenshot on every tick; after 10 s with no bright pixel the
                // script fails.
                if (window->hasPainted())
                {
                    print ("editor: opened at " + sizeText() + "\n");
                    startResize();
                }
                else if (elapsed() > 10000.0)
                    fail ("the editor painted nothing in 10 s");
                break;
            case Step::resizing:
                // Any change of bounds restarts the 600 ms settle wait, because the plug-in may
                // answer the host's size with one of its own. The 5 s limit caps the wait.
                if (window->getBounds() != lastBounds)
                {
                    lastBounds = window->getBounds();
                    stableSince = juce::Time::getMillisecondCounterHiRes();
                }
                if (juce::Time::getMillisecondCounterHiRes() - stableSince > 600.0 || elapsed() > 5000.0)
                {
                    if (resized)
                        print ("editor: resized to " + sizeText() + "\n");
                    startClick();
                }
                break;
            case Step::clicking:
                // Waits for xdotool to exit and then at least 300 ms in the step. With no click
                // requested, the step ends on the next tick.
                if (click == nullptr || (! click->isRunning() && elapsed() > 300.0))
                    next (Step::running);
                break;
            case Step::running:
                // options.seconds is counted from the end of the click step, not from when the
                // editor opened.
                if (elapsed() >= options.seconds * 1000.0)
                    finish();
                break;
            case Step::done:
                break;
        }
    }

    juce::String sizeText() const
    {
        return juce::String (window->editorSize().getWidth()) + " x " + juce::String (window->editorSize().getHeight());
    }

    void startResize()
    {
        // The target stays (0, 0) unless size or scale is given, and size takes precedence over
        // scale. Example: scale 1.5 on a 600 x 400 window targets 900 x 600. A target with a zero
        // side is not applied.
        juce::Point<int> target;
        if (options.size.isNotEmpty())
            target = parsePair (options.size, "x");
        else if (options.scale > 0)
            target = { (int) std::round (window->getWidth() * options.scale), (int) std::round (window->getHeight() * options.scale) };
        resized = target.x > 0 && target.y > 0;
        if (resized)
        {
            print ("editor: host resizes the window to " + juce::String (target.x) + " x " + juce::String (target.y) + "\n");
            window->resizeTo (target.x, target.y);
        }
        // Recorded after the resize request, so a later change made by the plug-in still counts as
        // movement.
        lastBounds = window->getBounds();
        stableSince = juce::Time::getMillisecondCounterHiRes();
        next (Step::resizing);
    }

    void startClick()
    {
        if (options.click.isNotEmpty())
        {
            const auto at = parsePair (options.click, ",");
            click = window->startClickAt (at);
            print ("editor: click at " + juce::String (at.x) + ", " + juce::String (at.y)
                   + (click != nullptr ? "\n" : " not possible: xdotool did not start\n"));
        }
        next (Step::clicking);
    }

    void finish()
    {
        next (Step::done);
        stopTimer();
        if (options.screenshot.isNotEmpty())
        {
            const auto image = window->screenshot();
            // Relative names resolve against the working directory. The old file is deleted first
            // because FileOutputStream writes at the end of an existing file.
            juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (options.screenshot));
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat png;
            if (image.isValid() && out.openedOk() && png.writeImageToStream (image, out))
                print ("editor: screenshot " + file.getFullPathName() + " (" + juce::String (image.getWidth()) + " x "
                       + juce::String (image.getHeight()) + ")\n");
            else
            {
                result = 1;
                print ("editor: could not write the screenshot " + file.getFullPathName() + "\n");
            }
        }
        auto& parameters = session.plugin().getParameters();
        // Pairs parameters with before by index and compares floats exactly, so any change at all
        // is reported.
        for (int i = 0; i < parameters.size() && i < before.size(); ++i)
            if (parameters[i]->getValue() != before[i])
                print ("editor: parameter \"" + parameters[i]->getName (1024) + "\" now \""
                       + parameters[i]->getCurrentValueAsText() + "\"\n");
        print ("editor: " + juce::String (audio->blocksProcessed()) + " audio blocks processed while open; closed at "
               + sizeText() + "\n");
        // Returns control from runDispatchLoop in editorCommand.
        juce::MessageManager::getInstance()->stopDispatchLoop();
    }

    void fail (const juce::String& why)
    {
        print ("editor: " + why + "\n");
        result = 1;
        next (Step::done);
        stopTimer();
        juce::MessageManager::getInstance()->stopDispatchLoop();
    }

    HostSession& session;
    const EditorOptions options;
    juce::Array<float> before;
    std::unique_ptr<EditorWindow> window;
    std::unique_ptr<AudioRunner> audio;
    std::unique_ptr<juce::ChildProcess> click;
    Step step = Step::painting;
    double stepStart = 0, stableSince = 0;
    juce::Rectangle<int> lastBounds;
    bool resized = false;
};
} // namespace

int editorCommand (const juce::String& bundlePath, const EditorOptions& options)
{
    juce::String error;
    const auto bundle = normaliseBundlePath (bundlePath);
    // The session must outlive the script: the inner scope destroys the window and the audio
    // thread before the session is released at return.
    auto session = HostSession::open (bundle, 48000.0, 512, error);
    if (session == nullptr)
    {
        print ("could not load " + bundlePath + ": " + error + "\n");
        return 1;
    }
    int result = 0;
    {
        EditorScript script (*session, options);
        juce::MessageManager::getInstance()->runDispatchLoop();
        result = script.result;
    }
    return result;
}
} // namespace hostkit
