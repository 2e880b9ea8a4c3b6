/*
 * Builds the on/off parameter's 0..1 range, whose snap forces 0 or 1, and keeps the value in an
 * atomic that every host write reaches only through snap, so readers only ever see 0 or 1.
 */
#include "OnOffParameter.h"

#include <cmath>

namespace orvek
{
namespace
{
juce::NormalisableRange<float> onOffRange()
{
    juce::NormalisableRange<float> range (0.0f, 1.0f, nullptr, nullptr,
                                          [] (float, float, float v) { return OnOffParameter::snap (v); });
    range.interval = 1.0f;
    return range;
}
} // namespace

OnOffParameter::OnOffParameter (const juce::ParameterID& id, const juce::String& name, bool defaultValue)
    : juce::AudioParameterBool (id, name, defaultValue), range (onOffRange()), value (defaultValue ? 1.0f : 0.0f)
{
}

float OnOffParameter::snap (float v) noexcept
{
    if (std::isnan (v))
        return 0.0f;
    // JUCE's snap for a 0..1 range with interval 1, in the same float steps.
    v = std::floor (v + 0.5f);
    // Example: 0.49 floors to 0 and 0.5 to 1, while 7.2 and -3 clamp to 1 and 0.
    return v <= 0.0f ? 0.0f : (v >= 1.0f ? 1.0f : v);
}

OnOffParameter& OnOffParameter::operator= (bool newValue)
{
    // Only a real change reaches the host.
    if (get() != newValue)
        setValueNotifyingHost (newValue ? 1.0f : 0.0f);
    return *this;
}

float OnOffParameter::getValue() const
{
    return value.load();
}

void OnOffParameter::setValue (float newValue)
{
    value.store (snap (newValue));
    valueChanged (get());
}

juce::String OnOffParameter::getText (float normalised, int) const
{
    return snap (normalised) >= 0.5f ? TRANS ("On") : TRANS ("Off");
}
} // namespace orvek
