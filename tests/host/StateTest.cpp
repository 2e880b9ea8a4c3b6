#include "HostFixture.h"

#include <cmath>
#include <vector>

namespace
{
std::vector<float> valuesOf (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    for (auto* p : plugin.getParameters())
        values.push_back (p->getValue());
    return values;
}

// Moves every parameter away from its default, each to a different place.
void moveEveryParameter (juce::AudioPluginInstance& plugin)
{
    auto& params = plugin.getParameters();
    for (int i = 0; i < params.size(); ++i)
    {
        auto* p = params[i];
        float target = std::fmod (0.23f + 0.37f * static_cast<float> (i), 1.0f);
        if (std::abs (target - p->getDefaultValue()) < 0.05f)
            target = 1.0f - target;
        // Stepped parameters go to a step of their own grid.
        const int steps = p->getNumSteps();
        if (steps >= 2 && steps <= 10000)
        {
            const float last = static_cast<float> (steps - 1);
            target = std::round (target * last) / last;
            if (target == p->getDefaultValue())
                target = target > 0.5f ? 0.0f : 1.0f;
        }
        p->beginChangeGesture();
        p->setValueNotifyingHost (target);
        p->endChangeGesture();
    }
}
} // namespace

TEST_F (HostTest, StateRestoresEveryParameterIntoAFreshInstanceAndSavesTheSameBytes)
{
    auto& plugin = session->plugin();
    moveEveryParameter (plugin);
    const auto expected = valuesOf (plugin);
    const auto saved = session->saveState();
    ASSERT_GT (saved.getSize(), 0u);

    juce::String error;
    auto fresh = hostkit::HostSession::open (builtBundlePath(), 48000.0, 512, error);
    ASSERT_NE (fresh, nullptr) << error;
    const auto defaults = valuesOf (fresh->plugin());
    fresh->restoreState (saved);

    const auto restored = valuesOf (fresh->plugin());
    ASSERT_EQ (restored.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto name = fresh->plugin().getParameters()[static_cast<int> (i)]->getName (100);
        EXPECT_NEAR (restored[i], expected[i], 1.0e-6f) << name;
        EXPECT_NE (restored[i], defaults[i]) << name << " stayed at its default";
    }

    const auto again = fresh->saveState();
    EXPECT_EQ (again, saved);

    auto third = hostkit::HostSession::open (builtBundlePath(), 48000.0, 512, error);
    ASSERT_NE (third, nullptr) << error;
    third->restoreState (again);
    EXPECT_EQ (third->saveState(), saved);
}

TEST_F (HostTest, StateThatIsNotOursLeavesTheInstanceAsItWas)
{
    auto& plugin = session->plugin();
    moveEveryParameter (plugin);
    const auto before = valuesOf (plugin);
    const auto saved = session->saveState();

    juce::MemoryBlock junk (2048);
    juce::Random (99).fillBitsRandomly (junk.getData(), junk.getSize());
    session->restoreState (junk);
    session->restoreState (juce::MemoryBlock());

    EXPECT_EQ (valuesOf (plugin), before);
    EXPECT_EQ (session->saveState(), saved);
}

// A strict validator's state restoration through the VST3 wrapper, as it runs
// it: one save, then each parameter but the bypass alone set at random and the
// state restored, each time comparing with what the host read before; then the
// state saved again must be the one restored. On a fresh instance and on one
// that earlier tests left with values of their own, on/off ones among them.
TEST_F (HostTest, EachParameterSetAloneComesBackOnRestoreAndTheStateSavesTheSame)
{
    juce::Random random (12345);
    for (const bool fresh : { true, false })
    {
        for (int round = 0; round < 3; ++round)
        {
            juce::String error;
            auto instance = hostkit::HostSession::open (builtBundlePath(), 48000.0, 512, error);
            ASSERT_NE (instance, nullptr) << error;
            auto& plugin = instance->plugin();
            if (! fresh)
                for (auto* p : plugin.getParameters())
                    p->setValue (random.nextFloat());

            const auto saved = instance->saveState();
            for (auto* p : plugin.getParameters())
            {
                if (p == plugin.getBypassParameter())
                    continue;
                const float before = p->getValue();
                p->setValue (random.nextFloat());
                instance->restoreState (saved);
                EXPECT_NEAR (p->getValue(), before, 0.1f) << p->getName (64) << " not restored"
                                                           << (fresh ? ", fresh" : ", after other values");
            }
            EXPECT_EQ (instance->saveState(), saved) << (fresh ? "fresh" : "after other values") << ", round " << round;
        }
    }
}
