#pragma once

#include "AllpassStage.h"

#include <algorithm>

namespace vesk
{
// Four allpass stages of different lengths in series: each repeat is smeared
// in time while its spectrum stays flat.
struct Diffuser
{
    AllpassStage stages[4];

    // The stage delay before the guard of at least one sample.
    static int rawStageLength (double sampleRate, int stage) noexcept
    {
        static constexpr float stageMs[4] { 3.1f, 4.7f, 7.3f, 11.3f };
        return 7 * stage + (int) (sampleRate * ((double) stageMs[stage] / 1000.0));
    }

    static int stageLength (double sampleRate, int stage) noexcept
    {
        return std::max (1, rawStageLength (sampleRate, stage));
    }

    // The fixed delay the engine takes off its reads so repeats keep their timing.
    static float latencyFor (double sampleRate) noexcept
    {
        int sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += rawStageLength (sampleRate, k);
        return (float) sum;
    }

    void prepare (double sampleRate)
    {
        for (int k = 0; k < 4; ++k)
            stages[k].prepare (stageLength (sampleRate, k));
    }

    void clear() noexcept
    {
        for (auto& s : stages)
            s.clear();
    }

    float process (float x, float g) noexcept
    {
        x = stages[0].process (x, g);
        x = stages[1].process (x, g);
        x = stages[2].process (x, g);
        return stages[3].process (x, g);
    }
};
} // namespace vesk
