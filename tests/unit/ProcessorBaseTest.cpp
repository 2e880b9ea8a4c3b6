/*
 * Tests the shared processor base through a pass-through test processor. It checks which bus
 * layouts are accepted given the sidechain and mono-to-stereo options, and the buses, single
 * bypass parameter, state type and one-program defaults it shows the host.
 */
#include "support/TestProcessors.h"

#include <gtest/gtest.h>

using testing_support::PassThroughProcessor;

namespace
{
using Set = juce::AudioChannelSet;

// Builds the main input, an optional second input for the sidechain, and one output. A
// std::nullopt sidechain gives a layout with a single input bus, while Set::disabled() gives a
// second bus that is present but off.
juce::AudioProcessor::BusesLayout layoutOf (Set in, Set out, std::optional<Set> sidechain)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    if (sidechain)
        layout.inputBuses.add (*sidechain);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (ProcessorBase, AcceptedBusLayouts)
{
    struct Case
    {
        const char* what;
        Set in, out;
        std::optional<Set> sidechain;
        // monoToStereo is handed to the processor's options; accepted is the expected result of
        // the layout check.
        bool monoToStereo, accepted;
    };
    const Case cases[] = {
        { "stereo to stereo", Set::stereo(), Set::stereo(), Set::disabled(), true, true },
        { "mono to mono", Set::mono(), Set::mono(), Set::disabled(), true, true },
        { "mono to stereo", Set::mono(), Set::stereo(), Set::disabled(), true, true },
        { "mono to stereo without the option", Set::mono(), Set::stereo(), Set::disabled(), false, false },
        { "stereo to mono", Set::stereo(), Set::mono(), Set::disabled(), true, false },
        { "5.1 out", Set::create5point1(), Set::create5point1(), Set::disabled(), true, false },
        { "mono sidechain", Set::stereo(), Set::stereo(), Set::mono(), true, true },
        { "stereo sidechain", Set::stereo(), Set::stereo(), Set::stereo(), true, true },
        { "3-channel sidechain", Set::stereo(), Set::stereo(), Set::createLCR(), true, false },
        { "no sidechain bus", Set::stereo(), Set::stereo(), std::nullopt, true, true },
    };
    for (const auto& c : cases)
    {
        // The processor declares a sidechain bus only when the case has one, so its bus count
        // matches the layout being checked.
        PassThroughProcessor p ({ c.sidechain.has_value(), c.monoToStereo });
        EXPECT_EQ (p.checkBusesLayoutSupported (layoutOf (c.in, c.out, c.sidechain)), c.accepted) << c.what;
    }
}

TEST (ProcessorBase, BusesParametersAndPrograms)
{
    PassThroughProcessor p;
    ASSERT_EQ (p.getBusCount (true), 2);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (true, 1)->getName(), "Sidechain");
    // The default processor declares the sidechain bus but leaves it disabled.
    EXPECT_FALSE (p.getBus (true, 1)->isEnabled());
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getMainBusNumInputChannels(), 2);

    auto& params = p.getParameters();
    ASSERT_EQ (params.size(), 1);
    auto* bypass = dynamic_cast<orvek::OnOffParameter*> (params[0]);
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getParameterID(), "bypass");
    EXPECT_EQ (bypass->getName (100), "Bypass");
    EXPECT_FALSE (bypass->get());
    EXPECT_EQ (p.getBypassParameter(), bypass);
    EXPECT_EQ (p.apvts.state.getType().toString(), "ORVEK_STATE");

    PassThroughProcessor withoutSidechain ({ false, false });
    EXPECT_EQ (withoutSidechain.getBusCount (true), 1);

    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");
    // Index 7 is past the single program, yet it still reports "Default".
    EXPECT_EQ (p.getProgramName (7), "Default");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
}
