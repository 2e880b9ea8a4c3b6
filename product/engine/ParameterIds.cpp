/*
 * Defines the shared ID strings declared in ParameterIds.h, each text spelt the same as its
 * variable name. createParameterLayout registers parameters under these texts, and VeskProcessor's
 * constructor finds them by the same objects.
 */
#include "ParameterIds.h"

namespace vesk::ids
{
// These are built during dynamic initialization, so static initializers in other files must not
// read them.
const juce::String timeL { "timeL" };
const juce::String timeR { "timeR" };
const juce::String noteL { "noteL" };
const juce::String noteR { "noteR" };
const juce::String sync { "sync" };
const juce::String link { "link" };
const juce::String feedback { "feedback" };
const juce::String mode { "mode" };
const juce::String lowCut { "lowCut" };
const juce::String highCut { "highCut" };
const juce::String drive { "drive" };
const juce::String diffusion { "diffusion" };
const juce::String modRate { "modRate" };
const juce::String modDepth { "modDepth" };
const juce::String ducking { "ducking" };
const juce::String width { "width" };
const juce::String mix { "mix" };
const juce::String freeze { "freeze" };
const juce::String output { "output" };
const juce::String externalSc { "externalSc" };
} // namespace vesk::ids
