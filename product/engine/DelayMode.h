#pragma once

namespace vesk
{
// The index of the "mode" choice.
enum class DelayMode : int
{
    stereo = 0,
    pingPong = 1,
    mono = 2
};

// Any index outside the list plays as Stereo.
inline DelayMode delayModeFromIndex (int index)
{
    return index == 1 ? DelayMode::pingPong : index == 2 ? DelayMode::mono : DelayMode::stereo;
}
} // namespace vesk
