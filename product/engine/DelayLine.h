#pragma once

#include "CodePath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vesk
{
// One channel's circular buffer with a cubic fractional-delay read.
//
// Clearing is constant-time: the line counts the samples written since it was
// last cleared, and a read of anything older returns 0, exactly as if the
// buffer had been zeroed. So a reset on the audio thread touches no memory.
struct DelayLine
{
    std::vector<float> buffer;
    int size = 4;
    int writeIndex = 0;
    // Samples written since the last clear, at most size: slots further back
    // than this hold stale samples that read as 0.
    int written = 0;

    // Long enough for the longest synced time plus modulation. Always a power
    // of two strictly above the need, so every wrap is a single AND.
    static int sizeFor (double sampleRate) noexcept
    {
        auto v = (std::uint32_t) std::ceil (sampleRate * 12.014) + 3u;
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return (int) (v + 1u);
    }

    void prepare (double sampleRate)
    {
        size = sizeFor (sampleRate);
        buffer.assign ((size_t) size, 0.0f);
        writeIndex = 0;
        written = 0;
    }

    void clear() noexcept
    {
        writeIndex = 0;
        written = 0;
    }

    void write (float x) noexcept { writeInto (buffer.data(), size, writeIndex, written, x); }

    // The sample written `age` writes ago (1 = the newest), 0 when it was
    // written before the last clear.
    float sampleAt (int age) const noexcept { return sampleIn (buffer.data(), size, writeIndex, written, age); }

    // Reads before the current sample is written, so a delay of D returns the
    // input of D + 1 samples ago.
    float read (float delay) const noexcept { return readFrom (buffer.data(), size, writeIndex, written, delay); }

    // The operations on a line's fields, for a loop that keeps them in locals.
    static VESK_ALWAYS_INLINE void writeInto (float* data, int size, int& writeIndex, int& written, float x) noexcept
    {
        data[writeIndex] = x;
        writeIndex = (writeIndex + 1) & (size - 1);
        written += written < size ? 1 : 0;
    }

    static VESK_ALWAYS_INLINE float sampleIn (const float* data, int size, int writeIndex, int written, int age) noexcept
    {
        return age <= written ? data[(writeIndex - age) & (size - 1)] : 0.0f;
    }

    static VESK_ALWAYS_INLINE float readFrom (const float* data, int size, int writeIndex, int written, float delay) noexcept
    {
        // Written so that NaN fails the first test and reads as 1.
        if (! (delay >= 1.0f))
            delay = 1.0f;
        else if (delay > (float) (size - 4))
            delay = (float) (size - 4);

        const auto i = (int) delay;
        const auto f = delay - (float) i;
        const auto newestTap = (writeIndex - i) & (size - 1);
        float a, b, c, d;
        if (i + 3 <= written && newestTap >= 3)
        {
            // The four neighbours side by side, without a wrap.
            a = data[newestTap];
            b = data[newestTap - 1];
            c = data[newestTap - 2];
            d = data[newestTap - 3];
        }
        else
        {
            a = sampleIn (data, size, writeIndex, written, i);
            b = sampleIn (data, size, writeIndex, written, i + 1);
            c = sampleIn (data, size, writeIndex, written, i + 2);
            d = sampleIn (data, size, writeIndex, written, i + 3);
        }

        const auto c1 = 0.5f * (c - a);
        const auto c2 = a - 2.5f * b + 2.0f * c - 0.5f * d;
        const auto c3 = 1.5f * (b - c) + 0.5f * (d - a);
        return ((c3 * f + c2) * f + c1) * f + b;
    }
};
} // namespace vesk
