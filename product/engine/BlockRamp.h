#pragma once

#include "CodePath.h"

namespace vesk
{
// A block's view of a smoothed value: its targets change only between blocks,
// so one that stands still at the start of a block stands still to its end
// and its next value is the target, held in a register instead of being
// fetched and tested in the smoother on every sample.
template <typename Smoothed>
struct BlockRamp
{
    explicit BlockRamp (Smoothed& s) noexcept : smoothed (s), moving (s.isSmoothing()), held (s.getTargetValue()) {}

    // In a loop built for a block where nothing moves, the held value.
    template <bool steady>
    VESK_ALWAYS_INLINE float next() noexcept
    {
        if constexpr (steady)
            return held;
        else
            return moving ? smoothed.getNextValue() : held;
    }

    Smoothed& smoothed;
    const bool moving;
    const float held;
};
} // namespace vesk
