#pragma once

namespace vesk
{
// A block's new target for a smoothed value: on the first block after a
// preparation, reset or restart it is taken at once, otherwise ramped to.
template <typename Smoothed>
void setSmoothedTarget (Smoothed& value, float target, bool firstBlock) noexcept
{
    if (firstBlock)
        value.setCurrentAndTargetValue (target);
    else
        value.setTargetValue (target);
}
} // namespace vesk
