#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace orvek
{
// One factory preset as a product supplies it. Parameters it does not list
// take their defaults when it loads.
struct FactoryPreset
{
    juce::String name;
    juce::String category; // empty: the section "Factory"
    std::vector<std::pair<juce::String, float>> values;
    juce::String description;
};
} // namespace orvek
