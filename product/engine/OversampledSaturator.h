#pragma once

#include "CodePath.h"
#include "SaturatorShaper.h"

#include <vector>

namespace vesk
{
// The feedback loop's waveshaper, run at four times the sample rate between a
// polyphase interpolator and a decimator cut from one 128-tap Kaiser-windowed
// sinc. Returns only the residual (shaped minus unshaped), late by exactly
// `latencySamples`, so the caller can add it to a clean path delayed alike and
// fade the colouring without touching the signal.
//
// The engine runs both channels at once through the pair kernels of
// OversampledSaturatorPair.h, one per code path; processSample is the plain
// one-channel form of the same sums.
struct OversampledSaturator
{
    static constexpr int latencySamples = 31;

    struct ChannelState
    {
        // Each history is stored twice so every FIR window is one contiguous
        // run, newest first.
        alignas (32) float input[64] {};
        alignas (32) float upsampled[256] {};
        int inputIndex = 0;
        int upsampledIndex = 0;
        // The same residuals oldest first, also stored twice: with it the
        // baseline kernel folds the symmetric decimator, adding each tap's
        // mirror partner without reversing a vector. Only the baseline kernel
        // and processSample keep it (the wide kernel has no use for it): a
        // state runs on one code path from one reset to the next.
        alignas (32) float mirrored[256] {};
        int mirroredIndex = 0;

        // Stores x as the newest input and returns the window that starts at it.
        VESK_ALWAYS_INLINE const float* pushInput (float x) noexcept
        {
            const int i = (inputIndex == 0 ? 32 : inputIndex) - 1;
            input[i] = x;
            input[i + 32] = x;
            inputIndex = i;
            return input + i;
        }

        // Makes room for four residuals, phase 0 first, so the newest (phase
        // 3) sits lowest; returns where they go. The index only ever moves in
        // steps of four, so the four land in one aligned run.
        VESK_ALWAYS_INLINE float* pushFourResiduals() noexcept
        {
            const int j = (upsampledIndex == 0 ? 128 : upsampledIndex) - 4;
            upsampledIndex = j;
            return upsampled + j;
        }

        // Where the mirror's next four go, phase 0 first (and again 128
        // later); the mirror's window then starts at mirrored + mirroredIndex,
        // the oldest residual.
        VESK_ALWAYS_INLINE float* pushFourMirrored() noexcept
        {
            const int q = mirroredIndex;
            mirroredIndex = (q + 4) & 127;
            return mirrored + q;
        }
    };

    // Both tables are read by the kernels in their own order: a phase's taps
    // run along the input window, the decimator's along the residual window.
    alignas (32) float decimator[128] {};
    alignas (32) float interpolator[4][32] {};
    std::vector<ChannelState> channels;

    void designFilters() noexcept;

    // Creates n zeroed channel states; the only allocation.
    void prepareChannels (int n);

    void reset() noexcept;

    float processSample (int channel, float x, ShaperSettings s) noexcept;

    // Channels 0 and 1 at once on the given path (the engine inlines the
    // kernels into its own loop instead).
    void processPair (CodePath path, float x0, float x1, ShaperSettings s, float& r0, float& r1) noexcept;

    VESK_ALWAYS_INLINE void processPairBaseline (float x0, float x1, ShaperSettings s, float& r0, float& r1) noexcept;
    // Not forced inline: the engine's wide loop flattens it into itself.
    VESK_AVX2_FMA inline void processPairAvx2 (float x0, float x1, ShaperSettings s, float& r0, float& r1) noexcept;
};
} // namespace vesk

#include "OversampledSaturatorPair.h"
