/*
 * Declares the IDs extern, so the one set of objects defined in ParameterIds.cpp backs every file
 * that includes this header.
 */
#pragma once

#include <juce_core/juce_core.h>

// The product's parameter IDs, spelt once; everything else uses these.
namespace vesk::ids
{
// The host sees the parameters in the order of createParameterLayout's add calls, not in this
// order; the two agree at present.
extern const juce::String timeL;
extern const juce::String timeR;
extern const juce::String noteL;
extern const juce::String noteR;
extern const juce::String sync;
extern const juce::String link;
extern const juce::String feedback;
extern const juce::String mode;
extern const juce::String lowCut;
extern const juce::String highCut;
extern const juce::String drive;
extern const juce::String diffusion;
extern const juce::String modRate;
extern const juce::String modDepth;
extern const juce::String ducking;
extern const juce::String width;
extern const juce::String mix;
extern const juce::String freeze;
extern const juce::String output;
extern const juce::String externalSc;
} // namespace vesk::ids
