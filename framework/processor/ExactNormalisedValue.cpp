#include "ExactNormalisedValue.h"

#include <cstdint>
#include <cstring>

namespace orvek
{
namespace
{
float fromBits (std::uint32_t bits)
{
    float f;
    std::memcpy (&f, &bits, sizeof f);
    return f;
}

// What the tree holds once the parameter is set to normalised: the parameter
// keeps the plain value and reports it normalised again.
float readBack (const juce::RangedAudioParameter& parameter, float normalised)
{
    return parameter.convertFrom0to1 (parameter.convertTo0to1 (parameter.convertFrom0to1 (normalised)));
}
} // namespace

float exactNormalisedValue (const juce::RangedAudioParameter& parameter, float plain)
{
    const float mapped = parameter.convertTo0to1 (plain);
    if (readBack (parameter, mapped) == plain)
        return mapped;

    // Neither mapping ever falls as its argument rises, and neither do the bit
    // patterns of the floats from 0 to 1: the first float that reads back
    // plain is found by halving.
    std::uint32_t low = 0, high = 0x3f800000; // 0.0f, 1.0f
    while (low < high)
    {
        const std::uint32_t middle = low + (high - low) / 2;
        if (readBack (parameter, fromBits (middle)) < plain)
            low = middle + 1;
        else
            high = middle;
    }
    const float found = fromBits (low);
    return readBack (parameter, found) == plain ? found : mapped;
}
} // namespace orvek
