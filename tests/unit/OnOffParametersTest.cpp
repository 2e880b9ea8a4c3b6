// On/off parameters hold only 0 or 1, whatever a host sends, so that a saved
// state gives back exactly what a host read before it saved.
#include "framework/processor/OnOffParameter.h"
#include "product/engine/ParameterIds.h"
#include "product/engine/VeskProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Every id here must resolve to an OnOffParameter, and "bypass" is also checked to be the host's
// last parameter.
const juce::StringArray onOffIds { "sync", "link", "freeze", "externalSc", "bypass" };

// The returned block is compared byte for byte later, so a restore followed by a save must
// reproduce it exactly.
juce::MemoryBlock save (juce::AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void restore (juce::AudioProcessor& p, const juce::MemoryBlock& block)
{
    // setStateInformation takes an int size, so the block's size is cast.
    p.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

std::vector<float> valuesOf (juce::AudioProcessor& p)
{
    std::vector<float> values;
    for (auto* parameter : p.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

// Tells on/off parameters apart so that they are held to exact equality while others get a small
// tolerance.
bool isOnOff (juce::AudioProcessorParameter& parameter)
{
    return dynamic_cast<orvek::OnOffParameter*> (&parameter) != nullptr;
}

// As JUCE's VST3 wrapper sets a value that a host sends: no gesture.
void setAsHost (juce::AudioProcessorParameter& parameter, float normalised)
{
    parameter.setValueNotifyingHost (normalised);
}

// nextFloat gives values from 0 up to but not including 1, so every on/off parameter also sees
// values between its two states.
void setAllAtRandom (juce::AudioProcessor& p, juce::Random& random)
{
    for (auto* parameter : p.getParameters())
        setAsHost (*parameter, random.nextFloat());
}

void expectValues (juce::AudioProcessor& p, const std::vector<float>& expected, const juce::String& when)
{
    const auto& parameters = p.getParameters();
    // Stops the test before indexing past the expected values if the counts differ.
    ASSERT_EQ ((size_t) parameters.size(), expected.size());
    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* parameter = parameters[i];
        // On/off values can only be 0 or 1, so they must match exactly; continuous values may
        // drift by float rounding.
        if (isOnOff (*parameter))
            EXPECT_EQ (parameter->getValue(), expected[(size_t) i]) << parameter->getName (64) << ", " << when;
        else
            EXPECT_NEAR (parameter->getValue(), expected[(size_t) i], 1.0e-6f) << parameter->getName (64) << ", " << when;
    }
}
} // namespace

TEST (OnOffParameters, TheSnapIsTheRangesOwnAndNaNIsOff)
{
    // A JUCE range from 0 to 1 with step 1 is the reference for finite inputs, including
    // 0.49999997, which the case table below expects to land on 1.
    const juce::NormalisableRange<float> juceRange (0.0f, 1.0f, 1.0f);
    for (const float v : { -1.0f, 0.0f, 0.131f, 0.49999997f, 0.5f, 0.6f, 1.0f, 7.0f })
        EXPECT_EQ (orvek::OnOffParameter::snap (v), juceRange.snapToLegalValue (v)) << v;
    // The JUCE range is not the reference for these: NaN must land on off and infinity on on.
    EXPECT_EQ (orvek::OnOffParameter::snap (std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ (orvek::OnOffParameter::snap (std::numeric_limits<float>::infinity()), 1.0f);
}

TEST (OnOffParameters, EveryOneHoldsOnlyZeroOrOneAndKeepsItsFace)
{
    vesk::VeskProcessor p;
    for (const auto& id : onOffIds)
    {
        auto* parameter = dynamic_cast<orvek::OnOffParameter*> (p.apvts.getParameter (id));
        ASSERT_NE (parameter, nullptr) << id;
        // Calls go through the base-class interface a host uses.
        auto& host = static_cast<juce::AudioProcessorParameter&> (*parameter);
        EXPECT_EQ (host.getNumSteps(), 2) << id;
        EXPECT_TRUE (host.isBoolean()) << id;
        EXPECT_TRUE (host.isDiscrete()) << id;
        EXPECT_EQ (host.getText (0.0f, 16), "Off");
        EXPECT_EQ (host.getText (1.0f, 16), "On");
        // Text typed by a host maps to 1 for "on" and 0 for "no".
        EXPECT_EQ (host.getValueForText ("on"), 1.0f);
        EXPECT_EQ (host.getValueForText ("no"), 0.0f);

        struct Case
        {
            float sent, held;
        };
        // 0.131 lands on off while 0.49999997 and above land on on, and NaN gives off.
        const Case cases[] = { { 0.0f, 0.0f }, { 0.131f, 0.0f }, { 0.49999997f, 1.0f }, { 0.5f, 1.0f },
                               { 0.6f, 1.0f },  { 1.0f, 1.0f },   { std::numeric_limits<float>::quiet_NaN(), 0.0f } };
        for (const auto& c : cases)
        {
            setAsHost (host, c.sent);
            EXPECT_EQ (host.getValue(), c.held) << id << " sent " << c.sent;
            // The engine-facing bool must agree with the held value.
            EXPECT_EQ (parameter->get(), c.held == 1.0f) << id << " sent " << c.sent;
            // What JUCE derives from the value sent: the tree, and so the saved state.
            EXPECT_EQ (p.apvts.getRawParameterValue (id)->load(), c.held) << id << " sent " << c.sent;
            // getText snaps the raw value it is given, so even 0.131 shows "Off".
            EXPECT_EQ (host.getText (c.sent, 16), c.held == 1.0f ? "On" : "Off") << id << " sent " << c.sent;
        }
        *parameter = false;
    }
    // The bypass stays the host's last parameter and its bypass.
    EXPECT_EQ (p.getBypassParameter(), p.getParameters().getLast());
    // The bypass parameter keeps the display name "Bypass".
    EXPECT_EQ (p.getBypassParameter()->getName (16), "Bypass");
}

TEST (OnOffParameters, TheEngineReadsWhatTheParameterHolds)
{
    vesk::VeskProcessor p;
    // Sets channel 0's time to 200 ms through the range, so the value is the plain time the engine
    // should read.
    p.apvts.getParameter (vesk::ids::timeL)->setValueNotifyingHost (p.apvts.getParameter (vesk::ids::timeL)->convertTo0to1 (200.0f));
    setAsHost (*p.link, 0.0f);
    // The delay time of channel 0 with sync fully on is the reference for every sent value that
    // snaps to on.
    const float synced = [&] {
        setAsHost (*p.sync, 1.0f);
        return p.getDelayTimeMs (0);
    }();
    for (const float sent : { 0.131f, 0.49999997f, 0.6f, std::numeric_limits<float>::quiet_NaN() })
    {
        // The expected state comes from the same snap the parameter uses.
        const bool on = orvek::OnOffParameter::snap (sent) == 1.0f;
        setAsHost (*p.sync, sent);
        EXPECT_NEAR (p.getDelayTimeMs (0), on ? synced : 200.0f, 0.01f) << sent;
        setAsHost (*p.sync, 0.0f);
        setAsHost (*p.link, sent);
        // With link on, channel 1 follows channel 0's 200 ms; with link off it keeps its own
        // value, 500 ms here.
        EXPECT_NEAR (p.getDelayTimeMs (1), on ? 200.0f : 500.0f, 0.01f) << sent;
        setAsHost (*p.freeze, sent);
        // A frozen delay reports an infinite tail.
        EXPECT_EQ (std::isinf (p.getTailLengthSeconds()), on) << sent;
    }
}

TEST (OnOffParameters, ARestoreGivesBackEveryValueReadAtTheSave)
{
    // A fixed seed makes every round repeatable.
    juce::Random random (20261216);
    for (int round = 0; round < 20; ++round)
    {
        vesk::VeskProcessor p;
        setAllAtRandom (p, random);
        const auto atSave = valuesOf (p);
        const auto saved = save (p);

        // Scrambles again after the save, so the restore has to overwrite every value.
        setAllAtRandom (p, random);
        restore (p, saved);
        expectValues (p, atSave, "round " + juce::String (round));
        // Saving the restored state must give the same bytes as the first save.
        EXPECT_EQ (save (p), saved) << "round " << round;
    }
}

// A strict validator's own order: one save, then each parameter but the
// bypass alone set at random and the state restored, on a fresh instance or
// on one that earlier tests left with values of their own.
TEST (OnOffParameters, EachParameterSetAloneComesBackOnRestoreInAnyOrder)
{
    juce::Random random (12345);
    // Runs once on fresh instances and once on instances scrambled before the save.
    for (const bool fresh : { true, false })
    {
        for (int round = 0; round < 6; ++round)
        {
            vesk::VeskProcessor p;
            if (! fresh)
                setAllAtRandom (p, random);
            const auto saved = save (p);
            for (auto* parameter : p.getParameters())
            {
                // The bypass is left out, as in the validator's order.
                if (parameter == p.getBypassParameter())
                    continue;
                const float before = parameter->getValue();
                setAsHost (*parameter, random.nextFloat());
                restore (p, saved);
                // On/off parameters must return exactly to their value at the save; others may
                // differ by 1e-6.
                EXPECT_NEAR (parameter->getValue(), before, isOnOff (*parameter) ? 0.0f : 1.0e-6f)
                    << parameter->getName (64) << (fresh ? ", fresh" : ", after other values") << ", round " << round;
            }
            EXPECT_EQ (save (p), saved) << (fresh ? "fresh" : "after other values") << ", round " << round;
        }
    }
}
