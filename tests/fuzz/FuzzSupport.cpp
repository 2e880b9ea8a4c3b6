/*
 * Gives each fuzz target a throwaway home folder and a running JUCE runtime, plus helpers that
 * write inputs and seeds and check a processor after an input. startJuce must run first: it sets
 * the folder that scratchFolder resolves into, points the environment's config and data paths
 * there, and registers the cleanup. The check helpers report through finding, which aborts the
 * process, so the first broken invariant ends the run.
 */
#include "FuzzSupport.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzzing
{
namespace
{
// Root of the private home; it stays empty until startJuce sets it, so scratchFolder depends on
// startJuce having run.
juce::File home;
juce::ScopedJuceInitialiser_GUI* juceRuntime = nullptr;
}

void startJuce()
{
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable array,
    // not a string literal.
    char pattern[] = "/tmp/morvel-fuzz-XXXXXX";
    // mkdtemp returns null on failure; the target then aborts rather than fuzz with the caller's
    // real home.
    const char* made = mkdtemp (pattern);
    if (made == nullptr)
        std::abort();
    const std::string root (made);
    // The final argument 1 overwrites values inherited from the caller's environment, so paths
    // derived from these variables land inside the temporary folder.
    setenv ("HOME", root.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (root + "/.config").c_str(), 1);
    setenv ("XDG_DATA_HOME", (root + "/.local/share").c_str(), 1);
    // Removed so that a documents folder named in the inherited environment is not used.
    unsetenv ("XDG_DOCUMENTS_DIR");
    home = juce::File (root);
    // Never destroyed: the targets run until libFuzzer exits the process.
    juceRuntime = new juce::ScopedJuceInitialiser_GUI();
    // Runs at a normal exit, including std::exit after writing seeds; std::abort skips atexit
    // handlers, so the folder stays on disk after a finding.
    std::atexit ([] { home.deleteRecursively(); });
}

juce::File scratchFolder()
{
    auto folder = home.getChildFile ("scratch");
    // createDirectory also succeeds when the folder already exists, so every call may make it.
    folder.createDirectory();
    return folder;
}

void writeInput (const juce::File& file, const void* data, size_t size)
{
    // For an empty input the file is deleted and recreated, so it still exists with zero bytes;
    // both steps must succeed.
    const bool written = size > 0 ? file.replaceWithData (data, size) : (file.deleteFile() && file.create().wasOk());
    if (! written)
        finding ("could not write the input file", file.getFullPathName());
}

juce::File seedFolderRequested()
{
    // An unset or empty variable means normal fuzzing; the default juce::File returned then
    // compares equal to juce::File(), which is what the targets test.
    if (const char* dir = std::getenv ("MORVEL_FUZZ_WRITE_SEEDS"); dir != nullptr && *dir != 0)
    {
        // A relative name is resolved against the working directory.
        juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (dir));
        folder.createDirectory();
        return folder;
    }
    return {};
}

void writeSeed (const juce::File& folder, const juce::String& name, const void* data, size_t size)
{
    if (! folder.getChildFile (name).replaceWithData (data, size))
        finding ("could not write a seed", folder.getChildFile (name).getFullPathName());
}

void writeSeed (const juce::File& folder, const juce::String& name, const juce::String& text)
{
    // Writes the UTF-8 bytes without a terminating zero.
    writeSeed (folder, name, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void randomiseParameters (juce::AudioProcessor& processor, juce::Random& random)
{
    for (auto* p : processor.getParameters())
    {
        // The bypass parameter keeps its current value.
        if (p == processor.getBypassParameter())
            continue;
        // Each change is wrapped in a gesture, as a host automating the parameter would send it;
        // nextFloat gives values from 0 up to but not including 1.
        p->beginChangeGesture();
        p->setValueNotifyingHost (random.nextFloat());
        p->endChangeGesture();
    }
}

void finding (const char* what, const juce::String& detail)
{
    std::fprintf (stderr, "\n==== FINDING: %s%s%s\n", what, detail.isEmpty() ? "" : ": ", detail.toRawUTF8());
    // Flushed before abort, which need not flush stdio buffers, so the message reaches the log.
    std::fflush (stderr);
    std::abort();
}

void expectParametersInRange (juce::AudioProcessor& processor, const char* after)
{
    for (auto* p : processor.getParameters())
    {
        const float v = p->getValue();
        // Written as a negated range test so that NaN, for which both comparisons are false, also
        // counts as out of range.
        if (! (v >= 0.0f && v <= 1.0f))
        {
            juce::String id = p->getName (64);
            // Ranged parameters are reported by their ID; others fall back to their name, cut to
            // 64 characters.
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                id = ranged->paramID;
            finding (after, "parameter \"" + id + "\" holds the normalised value " + juce::String (v));
        }
    }
}

void expectFiniteProcessing (juce::AudioProcessor& processor, const char* after)
{
    const double tail = processor.getTailLengthSeconds();
    // Positive infinity passes: only NaN and values below zero are reported, so -0.5 s is a
    // finding and infinity is not.
    if (std::isnan (tail) || tail < 0.0)
        finding (after, "the tail length is " + juce::String (tail) + " s");

    // Static, so the 2x64 buffer, the empty MIDI buffer and the generator seeded with 5 are made
    // once for the whole run; the generator keeps advancing from call to call.
    static juce::AudioBuffer<float> buffer (2, 64);
    static juce::MidiBuffer midi;
    static juce::Random random (5);
    // Called before the blocks so that state left by earlier processing does not carry into them.
    processor.reset();
    for (int b = 0; b < 2; ++b)
    {
        // Refilled before each block because processBlock writes its output into the same buffer;
        // the noise lies in -0.5..0.5.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);
        processor.processBlock (buffer, midi);
        // Every sample of both channels is checked after each of the two blocks; the first
        // non-finite one aborts with its channel and index.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    finding (after, "output sample " + juce::String (i) + " of channel " + juce::String (c) + " is "
                                        + juce::String (buffer.getSample (c, i)));
    }
}
} // namespace fuzzing
