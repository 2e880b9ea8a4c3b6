/*
 * Checks the parameters the product processor gives the host: their order, IDs, names, kinds,
 * ranges, defaults and default text, how typed text becomes plain values, that the typed member
 * pointers are the tree's own parameters, and the note-value and mode tables behind the choice
 * parameters. Kinds are found by dynamic_cast and compared by name, so a mismatch prints readably
 * rather than as an enum number.
 */
#include "product/engine/VeskProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
enum class Kind
{
    floating,
    choice,
    toggle
};

const char* kindName (Kind kind)
{
    return kind == Kind::floating ? "float" : kind == Kind::choice ? "choice" : "toggle";
}

// Tries float, then choice. Anything else is taken as a toggle, and a parameter that is not a bool
// also records a test failure.
Kind kindOf (juce::AudioProcessorParameter* p)
{
    if (dynamic_cast<juce::AudioParameterFloat*> (p) != nullptr)
        return Kind::floating;
    if (dynamic_cast<juce::AudioParameterChoice*> (p) != nullptr)
        return Kind::choice;
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (p), nullptr);
    return Kind::toggle;
}
} // namespace

TEST (ProductParameters, HostSeesTwentyParametersThenBypass)
{
    struct Row
    {
        const char* id;
        const char* name;
        Kind kind;
        float start, end, defaultValue;
        const char* defaultText;
    };
    // Rows follow host order: index i in getParameters must match row i, with bypass as the
    // twenty-first and last.
    const Row rows[] = {
        { "timeL", "Time L", Kind::floating, 1.0f, 4000.0f, 375.0f, "375 ms" },
        { "timeR", "Time R", Kind::floating, 1.0f, 4000.0f, 500.0f, "500 ms" },
        { "noteL", "Note L", Kind::choice, 0.0f, 18.0f, 10.0f, "1/8D" },
        { "noteR", "Note R", Kind::choice, 0.0f, 18.0f, 11.0f, "1/4" },
        { "sync", "Sync", Kind::toggle, 0.0f, 1.0f, 1.0f, "On" },
        { "link", "Link L/R", Kind::toggle, 0.0f, 1.0f, 0.0f, "Off" },
        { "feedback", "Feedback", Kind::floating, 0.0f, 120.0f, 40.0f, "40%" },
        { "mode", "Mode", Kind::choice, 0.0f, 2.0f, 0.0f, "Stereo" },
        { "lowCut", "Low Cut", Kind::floating, 20.0f, 2000.0f, 80.0f, "80.0 Hz" },
        { "highCut", "High Cut", Kind::floating, 1000.0f, 20000.0f, 8000.0f, "8.00 kHz" },
        { "drive", "Drive", Kind::floating, 0.0f, 100.0f, 10.0f, "10%" },
        { "diffusion", "Diffusion", Kind::floating, 0.0f, 100.0f, 0.0f, "0%" },
        { "modRate", "Mod Rate", Kind::floating, 0.05f, 10.0f, 0.6f, "0.60 Hz" },
        { "modDepth", "Mod Depth", Kind::floating, 0.0f, 100.0f, 10.0f, "10%" },
        { "ducking", "Ducking", Kind::floating, 0.0f, 100.0f, 0.0f, "0%" },
        { "width", "Width", Kind::floating, 0.0f, 200.0f, 100.0f, "100%" },
        { "mix", "Mix", Kind::floating, 0.0f, 100.0f, 30.0f, "30%" },
        { "freeze", "Freeze", Kind::toggle, 0.0f, 1.0f, 0.0f, "Off" },
        { "output", "Output", Kind::floating, -24.0f, 24.0f, 0.0f, "0.0 dB" },
        { "externalSc", "External Sidechain", Kind::toggle, 0.0f, 1.0f, 0.0f, "Off" },
        { "bypass", "Bypass", Kind::toggle, 0.0f, 1.0f, 0.0f, "Off" },
    };

    vesk::VeskProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), (int) std::size (rows));

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& row = rows[i];
        // Trace labels are one-based, e.g. "1 timeL" for index 0.
        SCOPED_TRACE (juce::String (i + 1) + " " + row.id);
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), row.id);
        EXPECT_EQ (ranged->getName (100), row.name);
        EXPECT_EQ (ranged->getVersionHint(), 1);
        EXPECT_EQ (ranged->getLabel(), juce::String());
        EXPECT_STREQ (kindName (kindOf (ranged)), kindName (row.kind));

        const auto& range = ranged->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.start);
        EXPECT_FLOAT_EQ (range.end, row.end);
        // The tolerance scales with the range end: 0.04 ms for the times (end 4000) and 0.00024 dB
        // for output (end 24).
        EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getDefaultValue()), row.defaultValue, 1e-5f * row.end);
        // A fresh processor holds every parameter at its default.
        EXPECT_EQ (ranged->getValue(), ranged->getDefaultValue());
        EXPECT_EQ (ranged->getCurrentValueAsText(), row.defaultText);
        // The tree lookup by ID must return the very same object as the host list.
        EXPECT_EQ (processor.apvts.getParameter (row.id), ranged);
    }
}

TEST (ProductParameters, KindsReadTypedTextTheirWay)
{
    vesk::VeskProcessor processor;
    struct Case
    {
        const char* id;
        const char* typed;
        float plain;
    };
    // Text outside the range clamps to it: "9000" becomes timeR's end of 4000, and "500 Hz"
    // becomes highCut's start of 1000. "0,25" checks that a comma is read as the decimal point.
    const Case cases[] = {
        { "timeL", "1.5 s", 1500.0f },
        { "timeR", "9000", 4000.0f },
        { "lowCut", "1.2 kHz", 1200.0f },
        { "highCut", "500 Hz", 1000.0f },
        { "modRate", "0,25", 0.25f },
        { "feedback", "55 %", 55.0f },
        { "output", "-6 dB", -6.0f },
        { "output", "+1.37", 1.37f }, // continuous, not stepped
        { "noteL", "1/4D", 13.0f },
        { "mode", "Ping-Pong", 1.0f },
        { "sync", "off", 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " \"" + c.typed + "\"");
        auto* p = processor.apvts.getParameter (c.id);
        ASSERT_NE (p, nullptr);
        // The added 1e-5 keeps the tolerance above zero for a plain value of 0, as with "off"; for
        // 1500 it allows 0.15001.
        EXPECT_NEAR (p->convertFrom0to1 (p->getValueForText (c.typed)), c.plain, 1e-4f * std::abs (c.plain) + 1e-5f);
    }
}

TEST (ProductParameters, TypedPointersAreTheTreesParameters)
{
    vesk::VeskProcessor p;
    // Every typed pointer except bypass is paired with its ID constant; each must be non-null and
    // be the tree's parameter for that ID.
    const std::pair<juce::RangedAudioParameter*, const juce::String*> pairs[] = {
        { p.timeL, &vesk::ids::timeL },       { p.timeR, &vesk::ids::timeR },       { p.feedback, &vesk::ids::feedback },
        { p.lowCut, &vesk::ids::lowCut },     { p.highCut, &vesk::ids::highCut },   { p.drive, &vesk::ids::drive },
        { p.diffusion, &vesk::ids::diffusion }, { p.modRate, &vesk::ids::modRate }, { p.modDepth, &vesk::ids::modDepth },
        { p.ducking, &vesk::ids::ducking },   { p.width, &vesk::ids::width },       { p.mix, &vesk::ids::mix },
        { p.output, &vesk::ids::output },     { p.noteL, &vesk::ids::noteL },       { p.noteR, &vesk::ids::noteR },
        { p.mode, &vesk::ids::mode },         { p.sync, &vesk::ids::sync },         { p.link, &vesk::ids::link },
        { p.freeze, &vesk::ids::freeze },     { p.externalSc, &vesk::ids::externalSc },
    };
    for (const auto& [parameter, id] : pairs)
    {
        ASSERT_NE (parameter, nullptr) << *id;
        EXPECT_EQ (parameter->getParameterID(), *id);
        EXPECT_EQ (p.apvts.getParameter (*id), parameter);
    }
    // Before prepareToPlay the processor assumes 44100 Hz and 120 bpm.
    EXPECT_EQ (p.sampleRate, 44100.0);
    EXPECT_EQ (p.hostBpm.load(), 120.0);
}

TEST (ProductParameters, NoteTableAndChoiceLists)
{
    struct Row
    {
        const char* label;
        double beats;
    };
    // Nineteen note values, ordered by length in quarter-note beats. T is two thirds of the plain
    // value and D is one and a half times it, e.g. 1/8 = 0.5, 1/8T = 1/3, 1/8D = 0.75.
    const Row rows[] = {
        { "1/64", 0.0625 }, { "1/32T", 1.0 / 12.0 }, { "1/32", 0.125 }, { "1/16T", 1.0 / 6.0 }, { "1/32D", 0.1875 },
        { "1/16", 0.25 },   { "1/8T", 1.0 / 3.0 },   { "1/16D", 0.375 }, { "1/8", 0.5 },        { "1/4T", 2.0 / 3.0 },
        { "1/8D", 0.75 },   { "1/4", 1.0 },          { "1/2T", 4.0 / 3.0 }, { "1/4D", 1.5 },    { "1/2", 2.0 },
        { "1/1T", 8.0 / 3.0 }, { "1/2D", 3.0 },      { "1/1", 4.0 },    { "2/1", 8.0 },
    };
    ASSERT_EQ (vesk::noteValues.size(), std::size (rows));
    // Exact equality with a decimal literal: the stored 1/12 must be exactly this double.
    EXPECT_EQ (vesk::noteValues[1].beats, 0.08333333333333333);

    vesk::VeskProcessor processor;
    for (size_t i = 0; i < std::size (rows); ++i)
    {
        SCOPED_TRACE (rows[i].label);
        EXPECT_STREQ (vesk::noteValues[i].label, rows[i].label);
        EXPECT_EQ (vesk::noteValues[i].beats, rows[i].beats);
        if (i > 0)
        {
            // Each entry is strictly longer than the one before, so choice indices rise with delay
            // length.
            EXPECT_GT (vesk::noteValues[i].beats, vesk::noteValues[i - 1].beats);
        }
        // Both note parameters list the labels in table order, so choice index i means
        // noteValues[i].
        EXPECT_EQ (processor.noteL->choices[(int) i], rows[i].label);
        EXPECT_EQ (processor.noteR->choices[(int) i], rows[i].label);
    }
    EXPECT_EQ (processor.noteL->choices.size(), 19);
    EXPECT_EQ (processor.mode->choices, juce::StringArray ({ "Stereo", "Ping-Pong", "Mono" }));

    EXPECT_EQ (vesk::delayModeFromIndex (0), vesk::DelayMode::stereo);
    EXPECT_EQ (vesk::delayModeFromIndex (1), vesk::DelayMode::pingPong);
    EXPECT_EQ (vesk::delayModeFromIndex (2), vesk::DelayMode::mono);
    // Indices outside 0..2, here 3 and -1, fall back to stereo.
    EXPECT_EQ (vesk::delayModeFromIndex (3), vesk::DelayMode::stereo);
    EXPECT_EQ (vesk::delayModeFromIndex (-1), vesk::DelayMode::stereo);
}
