/*
 * Checks the factory presets from VeskProcessor::createPresets: their order, names, categories,
 * value counts and descriptions. It also checks that each listed value names a real parameter and
 * fits its range, and that applying a preset as a load does gives the intended settings. Each
 * preset holds a list of id and plain value pairs.
 */
#include "product/engine/VeskProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

TEST (FactoryPresets, NamesCategoriesAndOrder)
{
    struct Row
    {
        const char* name;
        const char* category;
        size_t valueCount;
    };
    const Row rows[] = {
        { "Clean Eighth", "Mix", 8 },      { "Ping-Pong 1/8", "Mix", 3 },        { "Tape Echo", "Mix", 8 },
        { "Slapback", "Vocals", 6 },       { "Vocal Throw", "Vocals", 5 },       { "Dotted Eighths", "Guitar", 5 },
        { "Guitar Slap Doubler", "Guitar", 6 }, { "Dub Spiral", "Creative", 6 }, { "Ambient Wash", "Creative", 7 },
        { "Chorus Doubler", "Creative", 9 }, { "Clean Digital", "Mix", 9 },      { "Bass Echo", "Bass", 10 },
    };

    const auto presets = vesk::VeskProcessor::createPresets();
    // ASSERT stops here if the counts differ, before rows is indexed past its end.
    ASSERT_EQ (presets.size(), std::size (rows));
    for (size_t i = 0; i < presets.size(); ++i)
    {
        SCOPED_TRACE (rows[i].name);
        EXPECT_EQ (presets[i].name, rows[i].name);
        EXPECT_EQ (presets[i].category, rows[i].category);
        EXPECT_EQ (presets[i].values.size(), rows[i].valueCount);
    }
}

TEST (FactoryPresets, SixCarryTheirDescriptions)
{
    const std::pair<const char*, const char*> described[] = {
        { "Clean Eighth",
          "A tidy eighth-note echo that follows the tempo: three repeats, rolled-off lows and highs so it stays behind "
          "the music." },
        { "Guitar Slap Doubler",
          "A very short, dry double of the guitar: 60 ms on the left, 85 ms on the right, no repeats, highs rolled off." },
        { "Dub Spiral",
          "Feedback is very high (95%), so the repeats pile up and fade over about 30 seconds. Use it as a throw on "
          "single hits, and be ready to turn Feedback down." },
        { "Ambient Wash",
          "A long, blurry cloud: 70% feedback and heavy diffusion, so the sound keeps fading for many seconds after the "
          "note ends." },
        { "Clean Digital",
          "A plain quarter-note echo with nothing added: no drive, no filtering, no wobble. Start here when the repeats "
          "should sound exactly like the source." },
        { "Bass Echo",
          "Short eighth-note repeats in mono with everything under 300 Hz cut from the echo, so the low end stays tight "
          "and only the bass's growl repeats." },
    };

    // A preset not listed here must have an empty description, which is the value expected starts
    // with.
    for (const auto& preset : vesk::VeskProcessor::createPresets())
    {
        SCOPED_TRACE (preset.name);
        juce::String expected;
        for (const auto& [name, description] : described)
            if (preset.name == name)
                expected = description;
        EXPECT_EQ (preset.description, expected);
    }
}

// Every value names one of the product's parameters, once, and is a value
// that parameter can hold (a whole index for choices, 0 or 1 for switches).
TEST (FactoryPresets, EveryValueNamesAProductParameterWithinItsRange)
{
    vesk::VeskProcessor processor;
    for (const auto& preset : vesk::VeskProcessor::createPresets())
    {
        std::set<juce::String> seen;
        for (const auto& [id, value] : preset.values)
        {
            SCOPED_TRACE (preset.name + " " + id);
            // insert returns false when the id is already in the set, which marks it as listed
            // twice.
            EXPECT_TRUE (seen.insert (id).second) << "listed twice";
            EXPECT_NE (id, "bypass");
            EXPECT_NE (id, vesk::ids::mix) << "mix stays where the user put it";
            auto* parameter = processor.apvts.getParameter (id);
            // ASSERT ends this value's checks before a null parameter is used.
            ASSERT_NE (parameter, nullptr);
            const auto& range = parameter->getNormalisableRange();
            EXPECT_GE (value, range.start);
            EXPECT_LE (value, range.end);
            // Only float parameters may take fractional values; choices and switches need whole
            // numbers.
            if (dynamic_cast<juce::AudioParameterFloat*> (parameter) == nullptr)
            {
                EXPECT_EQ (value, std::round (value)) << "a choice or switch needs a whole value";
            }
        }
    }
}

TEST (FactoryPresets, ListedValuesLandOnTheParameters)
{
    // Applied as a load does (defaults first, then the listed values), a
    // preset shows the settings it was made for.
    auto apply = [] (vesk::VeskProcessor& p, const orvek::FactoryPreset& preset)
    {
        for (auto* parameter : p.getParameters())
            parameter->setValue (parameter->getDefaultValue());
        for (const auto& [id, value] : preset.values)
        {
            auto* parameter = p.apvts.getParameter (id);
            // Preset values are plain units; setValue takes normalised ones.
            parameter->setValue (parameter->convertTo0to1 (value));
        }
    };
    const auto presets = vesk::VeskProcessor::createPresets();
    auto named = [&] (const char* name) -> const orvek::FactoryPreset&
    {
        for (const auto& preset : presets)
            if (preset.name == name)
                return preset;
        // Throwing fails the test on a misspelt name instead of returning a bad reference.
        throw std::runtime_error ("missing preset");
    };

    vesk::VeskProcessor p;
    apply (p, named ("Slapback"));
    EXPECT_FALSE (p.sync->get());
    EXPECT_FALSE (p.link->get());
    EXPECT_EQ (p.mode->getIndex(), 0);
    EXPECT_NEAR (p.getDelayTimeMs (0), 95.0f, 1e-3f);
    EXPECT_NEAR (p.getDelayTimeMs (1), 110.0f, 1e-3f);

    apply (p, named ("Dub Spiral"));
    EXPECT_EQ (p.mode->getCurrentChoiceName(), "Ping-Pong");
    EXPECT_EQ (p.noteL->getCurrentChoiceName(), "1/8D");
    // Ping-Pong makes the right time follow the left.
    EXPECT_EQ (p.getDelayTimeMs (1), p.getDelayTimeMs (0));

    apply (p, named ("Clean Digital"));
    EXPECT_NEAR (p.lowCut->get(), 20.0f, 1e-4f);
    // Wider tolerance for the high cut, which is read back through its normalised range.
    EXPECT_NEAR (p.highCut->get(), 20000.0f, 0.05f);

    // Settings this three-value preset does not list come from the defaults restored first.
    apply (p, named ("Ping-Pong 1/8"));
    EXPECT_TRUE (p.sync->get());
    EXPECT_EQ (p.noteL->getCurrentChoiceName(), "1/8");
    EXPECT_NEAR (p.lowCut->get(), 80.0f, 1e-3f);
    EXPECT_NEAR (p.highCut->get(), 8000.0f, 0.01f);
    EXPECT_EQ (p.output->get(), 0.0f);
}
