/*
 * Declares the makers of the framework's host parameters along with the text formatters, parsers
 * and logarithmic range they install. Each maker returns an owning pointer ready to add to a
 * parameter layout, and the helper functions can be used apart from the makers.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace orvek::params
{
// Host parameters in the house style: ID version 1, no unit label (the unit
// is part of the value text), one text form and one tolerant reader per kind.

std::unique_ptr<juce::AudioParameterChoice> choice (const juce::String& id,
                                                    const juce::String& name,
                                                    const juce::StringArray& choices,
                                                    int defaultIndex);

// Returns an OnOffParameter, so the value is always 0 or 1.
std::unique_ptr<juce::AudioParameterBool> toggle (const juce::String& id, const juce::String& name, bool defaultValue);

// Linear, with interval as its step; text has one decimal and a plus sign above zero.
std::unique_ptr<juce::AudioParameterFloat> decibels (const juce::String& id,
                                                     const juce::String& name,
                                                     float min,
                                                     float max,
                                                     float defaultValue,
                                                     float interval);

// Logarithmic between min and max, which must both be above zero; text switches to kHz from 1000
// Hz.
std::unique_ptr<juce::AudioParameterFloat> frequency (const juce::String& id,
                                                      const juce::String& name,
                                                      float min,
                                                      float max,
                                                      float defaultValue);

// Logarithmic like frequency; text switches to seconds from 1000 ms.
std::unique_ptr<juce::AudioParameterFloat> timeMs (const juce::String& id,
                                                   const juce::String& name,
                                                   float min,
                                                   float max,
                                                   float defaultValue);

// Linear without a step; text is the nearest whole number and a percent sign.
std::unique_ptr<juce::AudioParameterFloat> percent (const juce::String& id,
                                                    const juce::String& name,
                                                    float min,
                                                    float max,
                                                    float defaultValue);

// A logarithmic mapping between min and max; needs 0 < min < max.
juce::NormalisableRange<float> logRange (float min, float max);

juce::String dbToText (float value, bool showPlusSign);
juce::String hzToText (float value);
juce::String msToText (float value);
juce::String percentToText (float value);

// The parsers read a comma as the decimal point and ignore other non-number characters.
float parseNumber (const juce::String& text);
float parseHz (const juce::String& text);
float parseMs (const juce::String& text);
} // namespace orvek::params
