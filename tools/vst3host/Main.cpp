// morvel-vst3host: loads a VST3 bundle through JUCE's hosting and reports on it.
//
//   morvel-vst3host describe BUNDLE
//   morvel-vst3host process BUNDLE [--rate R] [--block N] [--seconds S]
//                   [--signal impulse|sine|noise] [--tempo BPM] [--set "Name=text"]...
//   morvel-vst3host state BUNDLE
//   morvel-vst3host conformance BUNDLE [--seconds S]
//   morvel-vst3host editor BUNDLE [--scale S | --size WxH] [--click X,Y]
//                   [--screenshot FILE] [--seconds N]
#include "Conformance.h"
#include "EditorCommand.h"
#include "HostSession.h"
#include "X11Setup.h"

#include <cstdio>

namespace
{
// Command-line options with their defaults; editor options are gathered separately and receive
// seconds only once the editor command is chosen.
struct Options
{
    juce::String command, bundle, signal = "impulse";
    double rate = 48000.0, seconds = 1.0, tempo = 0.0;
    int block = 512;
    juce::StringArray sets;
    hostkit::EditorOptions editor;
};

// Expects the command and bundle first, then strict key-value pairs; an unknown key fails the
// parse, while a trailing key without a value is ignored because the loop needs i + 1 < argc.
bool parse (int argc, char** argv, Options& o)
{
    if (argc < 3)
        return false;
    o.command = argv[1];
    o.bundle = argv[2];
    for (int i = 3; i + 1 < argc; i += 2)
    {
        const juce::String key (argv[i]), value (argv[i + 1]);
        if (key == "--rate") o.rate = value.getDoubleValue();
        else if (key == "--block") o.block = value.getIntValue();
        else if (key == "--seconds") o.seconds = value.getDoubleValue();
        else if (key == "--signal") o.signal = value;
        else if (key == "--tempo") o.tempo = value.getDoubleValue();
        else if (key == "--set") o.sets.add (value);
        else if (key == "--scale") o.editor.scale = value.getDoubleValue();
        else if (key == "--size") o.editor.size = value;
        else if (key == "--click") o.editor.click = value;
        else if (key == "--screenshot") o.editor.screenshot = value;
        else return false;
    }
    // A non-numeric rate or block reads as 0 and is rejected here, as are negative seconds.
    return o.rate > 0 && o.block > 0 && o.seconds >= 0;
}

void print (const juce::String& text) { std::fputs (text.toRawUTF8(), stdout); }

int process (hostkit::HostSession& session, const Options& o)
{
    for (const auto& s : o.sets)
    {
        // Splits at the first '=', so the text may itself contain '='; without any '=' the whole
        // string is the name and the text is empty.
        const auto name = s.upToFirstOccurrenceOf ("=", false, false);
        const auto text = s.fromFirstOccurrenceOf ("=", false, false);
        if (! session.setParameterText (name, text))
        {
            print ("unknown parameter: " + name + "\n");
            return 2;
        }
        // Prints the value as the plug-in now renders it, showing how it read the text.
        print ("set: \"" + name + "\" = \"" + session.parameterNamed (name)->getCurrentValueAsText() + "\"\n");
    }
    // The default tempo of 0 leaves the transport stopped and reporting no tempo.
    if (o.tempo > 0)
    {
        session.transport.reportsTempo = true;
        session.transport.playing = true;
        session.transport.bpm = o.tempo;
    }
    // Prepared again after the parameter changes, at the same rate and block size the session was
    // opened with.
    session.prepare (o.rate, o.block);
    // Rounds a fractional count up: 0.25 s at 44100 Hz gives 11025 samples, 0.1 s at 44100.5 Hz
    // gives 4411.
    const int samples = (int) std::ceil (o.seconds * o.rate);
    // Always two input channels; process copies only as many as the plug-in's main input bus
    // takes.
    const auto input = hostkit::makeSignal (o.signal, 2, samples, o.rate);
    const auto output = session.process (input, o.block);

    print ("processed: " + juce::String (samples) + " samples at " + juce::String (o.rate, 0) + " Hz in blocks of "
           + juce::String (o.block) + ", signal " + o.signal + "\n");
    for (int c = 0; c < output.getNumChannels(); ++c)
    {
        float peak = 0.0f;
        int peakAt = -1;
        bool finite = true;
        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            const float v = output.getSample (c, i);
            finite = finite && std::isfinite (v);
            // The peak only moves when a later sample is larger by more than 1e-9, so among equal
            // levels the earliest is reported; a silent channel keeps peakAt at -1.
            if (std::abs (v) > peak + 1.0e-9f)
            {
                peak = std::abs (v);
                peakAt = i;
            }
        }
        juce::String line = "channel " + juce::String (c) + ": peak " + juce::String (peak, 6) + " at sample "
                            + juce::String (peakAt) + ", rms " + juce::String (output.getRMSLevel (c, 0, output.getNumSamples()), 6)
                            + (finite ? "" : ", NOT FINITE");
        if (o.signal == "impulse")
        {
            // The strongest later arrivals, as sample positions and levels.
            juce::String echoes;
            int shown = 0;
            // Looks for local maxima above 0.01, at most four; the first and last samples are
            // never tested, so a direct pass at sample 0 is not listed, and a flat top counts
            // once, at its last sample.
            for (int i = 1; i + 1 < output.getNumSamples() && shown < 4; ++i)
            {
                const float v = std::abs (output.getSample (c, i));
                if (v > 0.01f && v >= std::abs (output.getSample (c, i - 1)) && v > std::abs (output.getSample (c, i + 1)))
                {
                    echoes << " " << i << ":" << juce::String (output.getSample (c, i), 4);
                    ++shown;
                }
            }
            line << ", arrivals" << (echoes.isEmpty() ? " none" : echoes);
        }
        print (line + "\n");
    }
    return 0;
}

int state (const Options& o, hostkit::HostSession& first)
{
    // The first instance is saved as it stands, with no parameters changed by this command.
    const auto saved = first.saveState();
    juce::String error;
    auto second = hostkit::HostSession::open (o.bundle, o.rate, o.block, error);
    if (second == nullptr)
    {
        print ("could not open a second instance: " + error + "\n");
        return 1;
    }
    second->restoreState (saved);
    const auto again = second->saveState();
    int differing = 0;
    auto& a = first.plugin().getParameters();
    auto& b = second->plugin().getParameters();
    // Parameters are compared by index up to the shorter list, so a difference in count is not
    // itself counted.
    for (int i = 0; i < juce::jmin (a.size(), b.size()); ++i)
        if (a[i]->getValue() != b[i]->getValue())
            ++differing;
    print ("state: " + juce::String ((int) saved.getSize()) + " bytes saved, restored into a fresh instance, "
           + juce::String (differing) + " parameters differ, second save "
           + (again == saved ? "identical" : "DIFFERENT") + "\n");
    // Succeeds only when no parameter differs and the second save matches the first byte for byte.
    return differing == 0 && again == saved ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    Options o;
    // Conformance is recognised before parsing so that its shorter default of 0.25 seconds is in
    // place, while an explicit --seconds still overrides it.
    const bool conformance = argc >= 3 && juce::String (argv[1]) == "conformance";
    if (conformance)
        o.seconds = 0.25;
    if (! parse (argc, argv, o) || ! juce::StringArray { "describe", "process", "state", "conformance", "editor" }.contains (o.command))
    {
        std::fputs ("usage: morvel-vst3host describe|process|state|conformance|editor BUNDLE [options]\n", stderr);
        return 2;
    }

    if (o.command == "editor")
    {
        // Xlib has to be set up before the GUI initialiser below opens any connection or window.
        hostkit::prepareX11ForWindows();
        juce::ScopedJuceInitialiser_GUI juce;
        o.editor.seconds = o.seconds;
        return hostkit::editorCommand (o.bundle, o.editor);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    // Conformance opens the bundle on its own, so it returns before a session is created here.
    if (conformance)
        return hostkit::conformanceCommand (o.bundle, o.seconds);
    juce::String error;
    auto session = hostkit::HostSession::open (o.bundle, o.rate, o.block, error);
    if (session == nullptr)
    {
        std::fprintf (stderr, "could not load %s: %s\n", o.bundle.toRawUTF8(), error.toRawUTF8());
        return 1;
    }

    if (o.command == "describe")
    {
        print (hostkit::describe (o.bundle, *session));
        return 0;
    }
    if (o.command == "process")
        return process (*session, o);
    // Only "state" can reach this point, the command list having been checked above.
    return state (o, *session);
}
