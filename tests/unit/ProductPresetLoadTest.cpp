// The delay's own factory presets, loaded through the preset manager of the
// real product processor.
#include "product/engine/VeskProcessor.h"
#include "support/PresetTestSupport.h"

#include <gtest/gtest.h>

using testing_support::ScopedPresetHome;

namespace
{
int indexOf (const orvek::PresetManager& pm, const juce::String& name)
{
    for (size_t i = 0; i < pm.entries.size(); ++i)
        if (pm.entries[i].name == name)
            return static_cast<int> (i);
    return -1;
}

void setPlain (juce::RangedAudioParameter& p, float value)
{
    p.setValueNotifyingHost (p.convertTo0to1 (value));
}
} // namespace

TEST (ProductPresetLoad, SlapbackGivesItsTwoFreeTimes)
{
    ScopedPresetHome home;
    vesk::VeskProcessor p;
    auto& pm = p.presetManager;
    ASSERT_EQ (pm.entries.size(), 12u);

    // Settings a preset must clear: a linked, synced ping-pong.
    *p.sync = true;
    *p.link = true;
    *p.mode = 1;
    setPlain (*p.mix, 55.0f);

    pm.load (indexOf (pm, "Slapback"));

    EXPECT_FALSE (p.sync->get());
    EXPECT_FALSE (p.link->get());
    EXPECT_EQ (p.mode->getIndex(), 0);
    EXPECT_NEAR (p.getDelayTimeMs (0), 95.0f, 1.0e-3f);
    EXPECT_NEAR (p.getDelayTimeMs (1), 110.0f, 1.0e-3f);
    // The Mix stays through a load from the list, and so shows as edited.
    EXPECT_NEAR (p.mix->get(), 55.0f, 1.0e-3f);
    EXPECT_TRUE (pm.isModified());
    setPlain (*p.mix, 30.0f);
    EXPECT_FALSE (pm.isModified());
}

TEST (ProductPresetLoad, DubSpiralMakesTheRightTimeFollowTheLeft)
{
    ScopedPresetHome home;
    vesk::VeskProcessor p;
    auto& pm = p.presetManager;

    pm.load (indexOf (pm, "Dub Spiral"));
    EXPECT_EQ (pm.getCurrentPresetName(), "Dub Spiral");
    EXPECT_EQ (p.mode->getIndex(), 1);
    EXPECT_TRUE (p.sync->get());

    // "1/8D" at the 120 bpm assumed without a host tempo.
    EXPECT_NEAR (p.getDelayTimeMs (0), 375.0f, 1.0e-3f);
    EXPECT_EQ (p.getDelayTimeMs (1), p.getDelayTimeMs (0));

    // The right note plays no part; the left one moves both sides.
    setPlain (*p.noteR, 17.0f);
    EXPECT_EQ (p.getDelayTimeMs (1), p.getDelayTimeMs (0));
    setPlain (*p.noteL, 11.0f);
    EXPECT_NEAR (p.getDelayTimeMs (0), 500.0f, 1.0e-3f);
    EXPECT_EQ (p.getDelayTimeMs (1), p.getDelayTimeMs (0));
}
