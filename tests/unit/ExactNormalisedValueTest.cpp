// A plain value that a parameter once read back is read back again exactly,
// whatever its range: what a restored state needs to save the same bytes.
#include "framework/processor/ExactNormalisedValue.h"
#include "product/engine/VeskProcessor.h"

#include <gtest/gtest.h>

namespace
{
float readBack (const juce::RangedAudioParameter& p, float normalised)
{
    return p.convertFrom0to1 (p.convertTo0to1 (p.convertFrom0to1 (normalised)));
}
} // namespace

TEST (ExactNormalisedValue, EveryValueAParameterReadsBackIsReachedAgain)
{
    vesk::VeskProcessor processor;
    juce::Random random (4711);
    int missedByTheRangesOwnMapping = 0;
    for (auto* p : processor.getParameters())
    {
        auto& parameter = dynamic_cast<juce::RangedAudioParameter&> (*p);
        for (int i = 0; i < 2000; ++i)
        {
            const float plain = readBack (parameter, random.nextFloat());
            const float normalised = orvek::exactNormalisedValue (parameter, plain);
            ASSERT_EQ (readBack (parameter, normalised), plain) << parameter.paramID << " at " << plain;
            EXPECT_NEAR (normalised, parameter.convertTo0to1 (plain), 1.0e-6f) << parameter.paramID;
            if (readBack (parameter, parameter.convertTo0to1 (plain)) != plain)
                ++missedByTheRangesOwnMapping;
        }
    }
    // The fault this is for: the logarithmic times miss often.
    EXPECT_GT (missedByTheRangesOwnMapping, 100);
}

TEST (ExactNormalisedValue, TheRangesOwnMappingStaysWhereItReadsBackOrNothingDoes)
{
    vesk::VeskProcessor processor;
    auto& choice = *processor.apvts.getParameter ("mode");
    EXPECT_EQ (orvek::exactNormalisedValue (choice, 1.5f), choice.convertTo0to1 (1.5f));
    auto& time = *processor.apvts.getParameter ("timeL");
    EXPECT_EQ (orvek::exactNormalisedValue (time, 375.0f), time.convertTo0to1 (375.0f));
}
