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
