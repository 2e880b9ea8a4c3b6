// Whatever value a host sends an on/off parameter, the engine, the Freeze
// key, the switches and the chips all show the one value it holds.
#include "ProductEditorFixture.h"

#include <limits>

using namespace product_editor_test;
namespace ids = vesk::ids;

TEST_F (ProductEditorTest, EveryReaderOfAnOnOffParameterAgreesWithIt)
{
    struct Reader
    {
        juce::String id;
        std::function<bool()> shows;
    };
    auto& p = plates();
    const Reader readers[] = {
        { ids::sync, [&] { return p.syncSwitch.selectedIndex == 1 && p.syncShown; } },
        { ids::link, [&] { return p.linkSwitch.selectedIndex == 1; } },
        { ids::freeze, [&] { return p.isFrozen(); } },
        { ids::externalSc, [&] { return editor->extScChip.lit; } },
        { "bypass", [&] { return editor->bypassChip.lit; } },
    };
    struct Case
    {
        float sent;
        bool on;
    };
    const Case cases[] = { { 0.0f, false }, { 0.131f, false }, { 0.49999997f, true }, { 0.5f, true },
                           { 0.6f, true },  { 1.0f, true },    { std::numeric_limits<float>::quiet_NaN(), false } };

    for (const auto& reader : readers)
    {
        auto* parameter = dynamic_cast<orvek::OnOffParameter*> (&processor.param (reader.id));
        ASSERT_NE (parameter, nullptr) << reader.id;
        for (const auto& c : cases)
        {
            // As a host sends it, and as the plates see it at their next tick.
            parameter->setValueNotifyingHost (c.sent);
            p.timerCallback();
            const juce::String what = reader.id + " sent " + juce::String (c.sent, 8);
            EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (parameter)->getValue(), c.on ? 1.0f : 0.0f) << what;
            EXPECT_EQ (parameter->get(), c.on) << what;
            EXPECT_EQ (reader.shows(), c.on) << what;
        }
        parameter->setValueNotifyingHost (0.0f);
        p.timerCallback();
    }
}
