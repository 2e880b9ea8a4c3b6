/*
 * Builds the mouse-wheel rules for parameters: functions that take a plain value, a direction and
 * a fine flag and return the next value. linear and time step along grids through gridStep, and
 * list walks a sorted list of stops. defaultFor picks a rule from the parameter's type and the
 * unit of the text shown at its middle.
 */
#include "WheelRules.h"

#include <cmath>

namespace orvek::wheel
{
float gridStep (float value, float step, int direction)
{
    const double v = value, s = step;
    if (direction > 0)
        return (float) ((std::floor (v / s + 0.001) + 1.0) * s);
    return (float) ((std::ceil (v / s - 0.001) - 1.0) * s);
}

float timeStepFor (float value, int direction)
{
    // Nudged across a boundary, so that going down from it takes the smaller
    // step and going up the larger one.
    const float c = value * (direction > 0 ? 1.0001f : 0.9999f);
    static constexpr float limits[] { 0.1f, 1.0f, 5.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f };
    static constexpr float steps[] { 0.01f, 0.1f, 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f, 200.0f };
    for (size_t i = 0; i < std::size (limits); ++i)
        if (c < limits[i])
            return steps[i];
    // Values of 5000 ms and above step by 500.
    return 500.0f;
}

Rule linear (float step)
{
    return [step] (float value, int direction, bool fine)
    { return gridStep (value, fine ? step * 0.2f : step, direction); };
}

Rule list (std::vector<float> stops)
{
    return [stops = std::move (stops)] (float value, int direction, bool)
    {
        if (stops.empty())
            return value;

        // 0.1% of the value, and never less than 0.001. For example, 4.002 going up with stops 4
        // and 6: 4 is not above 4.006, so the result is 6.
        const float tolerance = std::max (std::abs (value), 1.0f) * 0.001f;
        if (direction > 0)
        {
            for (const float stop : stops)
                if (stop > value + tolerance)
                    return stop;
            // Past the last stop, the last stop is returned, so a value above it is pulled back to
            // it.
            return stops.back();
        }
        for (auto it = stops.rbegin(); it != stops.rend(); ++it)
            if (*it < value - tolerance)
                return *it;
        return stops.front();
    };
}

Rule time()
{
    return [] (float value, int direction, bool fine)
    {
        const float step = timeStepFor (value, direction);
        return gridStep (value, fine ? step * 0.2f : step, direction);
    };
}

std::vector<float> ratioStops (float maximum)
{
    std::vector<float> stops { 1.0f, 2.0f, 3.0f, 4.0f };
    for (int even = 6; even <= 24; even += 2)
        stops.push_back ((float) even);

    // Drops the stops above the maximum and appends the maximum when the list falls short of it. A
    // maximum of 10 gives 1, 2, 3, 4, 6, 8, 10; a maximum of 5 gives 1, 2, 3, 4, 5.
    stops.erase (std::remove_if (stops.begin(), stops.end(), [maximum] (float s) { return s > maximum + 0.001f; }),
                 stops.end());
    if (stops.empty() || stops.back() < maximum - 0.001f)
        stops.push_back (maximum);
    return stops;
}

namespace
{
// The range's own mapping of 0.5, before any snapping to its interval.
float unsnappedMiddle (const juce::NormalisableRange<float>& range)
{
    return range.convertFrom0to1 (0.5f);
}

Rule secondsVariant()
{
    // Converts seconds to milliseconds, applies the time rule, and converts the result back.
    return [rule = time()] (float value, int direction, bool fine)
    { return rule (value * 1000.0f, direction, fine) / 1000.0f; };
}
} // namespace

Rule defaultFor (juce::RangedAudioParameter& parameter)
{
    // Discrete parameters step by one plain unit.
    if (dynamic_cast<juce::AudioParameterChoice*> (&parameter) != nullptr
        || dynamic_cast<juce::AudioParameterInt*> (&parameter) != nullptr
        || dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return linear (1.0f);

    const auto& range = parameter.getNormalisableRange();
    // The unit is read from the text at normalised 0.5.
    const auto text = parameter.getText (0.5f, 32).trim();
    const float span = range.end - range.start;

    if (text.endsWith (" dB"))
        return linear (span < 12.0f ? 0.5f : 1.0f);

    const bool ms = text.endsWith (" ms");
    if (ms || text.endsWith (" s"))
    {
        // A text of about a thousand times the plain value means the plain
        // unit is seconds.
        const float mid = unsnappedMiddle (range);
        const float unit = ms ? 1.0f : 1000.0f;
        const float shown = text.retainCharacters ("0123456789.").getFloatValue();
        // For example, a plain value of 0.25 shown as "250 ms" gives 250 / 0.25 = 1000, so the
        // value is taken as seconds. A plain value of 250 shown the same way gives a ratio of 1,
        // so the plain time rule is used.
        if (mid > 0.0f && std::abs (unit * shown / mid - 1000.0f) < 50.0f)
            return secondsVariant();
        return time();
    }

    if (text.endsWith (": 1"))
        return list (ratioStops (range.end));

    if (text.endsWith ("%"))
        return linear (span < 50.0f ? 1.0f : 5.0f);

    // An empty Rule tells the caller to use a fixed normalised step.
    return {};
}
} // namespace orvek::wheel
