/*
 * Builds the layout that the base-class constructor receives. It first gathers the note labels,
 * then adds each parameter with its ID, display name, range and default through the framework's
 * maker helpers.
 */
#include "VeskProcessor.h"

#include "framework/processor/ParameterMakers.h"

namespace vesk
{
juce::AudioProcessorValueTreeState::ParameterLayout VeskProcessor::createParameterLayout()
{
    namespace p = orvek::params;

    // Labels follow noteValues row for row, so a note choice's index is the row getDelayTimeMs
    // reads.
    juce::StringArray notes;
    for (const auto& note : noteValues)
        notes.add (note.label);

    // Host order; the framework appends "bypass" after these.
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The 4000 ms maximum equals freeCapMs, so a free time is never clipped below its range.
    layout.add (p::timeMs (ids::timeL, "Time L", 1.0f, 4000.0f, 375.0f));
    layout.add (p::timeMs (ids::timeR, "Time R", 1.0f, 4000.0f, 500.0f));
    // Defaults 10 and 11 are row indices into noteValues; inserting rows before them changes which
    // notes they pick.
    layout.add (p::choice (ids::noteL, "Note L", notes, 10));
    layout.add (p::choice (ids::noteR, "Note R", notes, 11));
    layout.add (p::toggle (ids::sync, "Sync", true));
    layout.add (p::toggle (ids::link, "Link L/R", false));
    // Settings from 99.9% upward make getTailLengthSeconds report an infinite tail.
    layout.add (p::percent (ids::feedback, "Feedback", 0.0f, 120.0f, 40.0f));
    // Index 0 is taken as Stereo in getDelayTimeMs, and the indices are compared with DelayMode
    // values, so label order must match.
    layout.add (p::choice (ids::mode, "Mode", { "Stereo", "Ping-Pong", "Mono" }, 0));
    layout.add (p::frequency (ids::lowCut, "Low Cut", 20.0f, 2000.0f, 80.0f));
    layout.add (p::frequency (ids::highCut, "High Cut", 1000.0f, 20000.0f, 8000.0f));
    layout.add (p::percent (ids::drive, "Drive", 0.0f, 100.0f, 10.0f));
    layout.add (p::percent (ids::diffusion, "Diffusion", 0.0f, 100.0f, 0.0f));
    layout.add (p::frequency (ids::modRate, "Mod Rate", 0.05f, 10.0f, 0.6f));
    layout.add (p::percent (ids::modDepth, "Mod Depth", 0.0f, 100.0f, 10.0f));
    layout.add (p::percent (ids::ducking, "Ducking", 0.0f, 100.0f, 0.0f));
    layout.add (p::percent (ids::width, "Width", 0.0f, 200.0f, 100.0f));
    layout.add (p::percent (ids::mix, "Mix", 0.0f, 100.0f, 30.0f));
    layout.add (p::toggle (ids::freeze, "Freeze", false));
    layout.add (p::decibels (ids::output, "Output", -24.0f, 24.0f, 0.0f, 0.0f));
    layout.add (p::toggle (ids::externalSc, "External Sidechain", false));
    return layout;
}
} // namespace vesk
