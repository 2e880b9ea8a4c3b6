#pragma once

#include <algorithm>
#include <vector>

namespace vesk
{
// Drive factor and how far the curve has moved from the soft clipper to tanh.
struct ShaperSettings
{
    float k = 1.0f;
    float blend = 0.0f;

    // d is the drive amount, 0..1.
    static ShaperSettings forDrive (float d) noexcept
    {
        return { 1.0f + 4.0f * d, std::min (10.0f * d, 1.0f) };
    }
};

// The feedback loop's waveshaper, run at four times the sample rate between a
// polyphase interpolator and a decimator cut from one 128-tap Kaiser-windowed
// sinc. Returns only the residual (shaped minus unshaped), late by exactly
// `latencySamples`, so the caller can add it to a clean path delayed alike and
// fade the colouring without touching the signal.
struct OversampledSaturator
{
    static constexpr int latencySamples = 31;

    struct ChannelState
    {
        // Each history is stored twice so every FIR window is contiguous.
        alignas (16) float input[64] {};
        alignas (16) float upsampled[256] {};
        int inputIndex = 0;
        int upsampledIndex = 0;
    };

    alignas (16) float decimator[128] {};
    alignas (16) float interpolator[4][32] {};
    std::vector<ChannelState> channels;

    // The interpolator transposed, so one tap of all four phases is one run.
    alignas (16) float interpolatorByTap[32][4] {};

    void designFilters() noexcept;

    // Creates n zeroed channel states; the only allocation.
    void prepareChannels (int n);

    void reset() noexcept;

    float processSample (int channel, float x, ShaperSettings s) noexcept;
};
} // namespace vesk
