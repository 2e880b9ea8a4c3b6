#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvek
{
// The normalised value that makes a parameter read back exactly the given
// plain value. JUCE's parameters keep a plain value and hand out its
// normalised form, and JUCE's tree stores that form mapped back; in single
// precision a logarithmic range lands a few steps away from where it started,
// so a restored state would save other bytes than it was given. Where no
// normalised value reads back exactly, the range's own mapping.
float exactNormalisedValue (const juce::RangedAudioParameter& parameter, float plain);
} // namespace orvek
