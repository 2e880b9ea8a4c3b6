#pragma once

// The saturator's two-channel kernels, one per code path. Each keeps all four
// phases of a channel in one vector: the interpolator's phases run along the
// contiguous input window and are summed across at the end, the decimator
// runs along the residual window, and the shaper works on all eight values.
#include "OversampledSaturator.h"

#include <immintrin.h>

namespace vesk
{
VESK_ALWAYS_INLINE void OversampledSaturator::processPairBaseline (float x0, float x1, ShaperSettings s, float& r0, float& r1) noexcept
{
    ChannelState* states[2] = { &channels[0], &channels[1] };
    const float* windows[2] = { states[0]->pushInput (x0), states[1]->pushInput (x1) };

    __m128 u[2];
    for (int c = 0; c < 2; ++c)
    {
        __m128 x[8];
        for (int m = 0; m < 8; ++m)
            x[m] = _mm_loadu_ps (windows[c] + 4 * m);
        __m128 a[4];
        for (int p = 0; p < 4; ++p)
        {
            const float* taps = interpolator[p];
            __m128 even = _mm_mul_ps (_mm_load_ps (taps), x[0]);
            __m128 odd = _mm_mul_ps (_mm_load_ps (taps + 4), x[1]);
            for (int m = 2; m < 8; m += 2)
            {
                even = _mm_add_ps (even, _mm_mul_ps (_mm_load_ps (taps + 4 * m), x[m]));
                odd = _mm_add_ps (odd, _mm_mul_ps (_mm_load_ps (taps + 4 * m + 4), x[m + 1]));
            }
            a[p] = _mm_add_ps (even, odd);
        }
        // Each phase's partial sums across: a transpose, then three adds.
        _MM_TRANSPOSE4_PS (a[0], a[1], a[2], a[3]);
        u[c] = _mm_add_ps (_mm_add_ps (a[0], a[1]), _mm_add_ps (a[2], a[3]));
    }

    __m128 sums[2];
    for (int c = 0; c < 2; ++c)
    {
        const __m128 r = (__m128) SaturatorShaper<Float4>::residual ((Float4) u[c], s);
        float* mirror = states[c]->pushFourMirrored();
        _mm_store_ps (mirror, r);
        _mm_store_ps (mirror + 128, r);
        const float* oldest = states[c]->mirrored + states[c]->mirroredIndex;
        float* newest = states[c]->pushFourResiduals();
        const __m128 reversed = _mm_shuffle_ps (r, r, _MM_SHUFFLE (0, 1, 2, 3));
        _mm_store_ps (newest, reversed);
        _mm_store_ps (newest + 128, reversed);

        // The decimator is symmetric: tap k and tap 127 - k share a coefficient.
        __m128 even = _mm_setzero_ps(), odd = _mm_setzero_ps();
        for (int k = 0; k < 64; k += 8)
        {
            even = _mm_add_ps (even, _mm_mul_ps (_mm_load_ps (decimator + k),
                                                 _mm_add_ps (_mm_load_ps (newest + k), _mm_load_ps (oldest + k))));
            odd = _mm_add_ps (odd, _mm_mul_ps (_mm_load_ps (decimator + k + 4),
                                               _mm_add_ps (_mm_load_ps (newest + k + 4), _mm_load_ps (oldest + k + 4))));
        }
        sums[c] = _mm_add_ps (even, odd);
    }
    // [0a 1a 0b 1b] + [0c 1c 0d 1d], then the two halves.
    const __m128 pairs = _mm_add_ps (_mm_unpacklo_ps (sums[0], sums[1]), _mm_unpackhi_ps (sums[0], sums[1]));
    const __m128 total = _mm_add_ps (pairs, _mm_movehl_ps (pairs, pairs));
    r0 = _mm_cvtss_f32 (total);
    r1 = _mm_cvtss_f32 (_mm_shuffle_ps (total, total, _MM_SHUFFLE (1, 1, 1, 1)));
}

VESK_AVX2_FMA inline void OversampledSaturator::processPairAvx2 (float x0, float x1, ShaperSettings s, float& r0, float& r1) noexcept
{
    ChannelState* states[2] = { &channels[0], &channels[1] };
    const float* windows[2] = { states[0]->pushInput (x0), states[1]->pushInput (x1) };

    __m256 acrossPhases[2];
    for (int c = 0; c < 2; ++c)
    {
        __m256 x[4];
        for (int m = 0; m < 4; ++m)
            x[m] = _mm256_loadu_ps (windows[c] + 8 * m);
        __m256 a[4];
        for (int p = 0; p < 4; ++p)
        {
            const float* taps = interpolator[p];
            __m256 even = _mm256_mul_ps (_mm256_load_ps (taps), x[0]);
            __m256 odd = _mm256_mul_ps (_mm256_load_ps (taps + 8), x[1]);
            even = _mm256_fmadd_ps (_mm256_load_ps (taps + 16), x[2], even);
            odd = _mm256_fmadd_ps (_mm256_load_ps (taps + 24), x[3], odd);
            a[p] = _mm256_add_ps (even, odd);
        }
        // Per 128-bit half: the four phases' sums, low taps and high taps.
        acrossPhases[c] = _mm256_hadd_ps (_mm256_hadd_ps (a[0], a[1]), _mm256_hadd_ps (a[2], a[3]));
    }
    const __m256 u = _mm256_add_ps (_mm256_permute2f128_ps (acrossPhases[0], acrossPhases[1], 0x20),
                                    _mm256_permute2f128_ps (acrossPhases[0], acrossPhases[1], 0x31));

#if defined(__clang__)
    // clang passes no 256-bit vector to a helper built without AVX, even one
    // it inlines: the shaper takes the two channels' halves apart.
    const __m256 r = _mm256_set_m128 ((__m128) SaturatorShaper<Float4>::residual ((Float4) _mm256_extractf128_ps (u, 1), s),
                                      (__m128) SaturatorShaper<Float4>::residual ((Float4) _mm256_castps256_ps128 (u), s));
#else
    const __m256 r = (__m256) SaturatorShaper<Float8>::residual ((Float8) u, s);
#endif
    const __m256 reversed = _mm256_permute_ps (r, _MM_SHUFFLE (0, 1, 2, 3));

    float* newest[2];
    for (int c = 0; c < 2; ++c)
    {
        newest[c] = states[c]->pushFourResiduals();
        const __m128 half = c == 0 ? _mm256_castps256_ps128 (reversed) : _mm256_extractf128_ps (reversed, 1);
        _mm_store_ps (newest[c], half);
        _mm_store_ps (newest[c] + 128, half);
    }

    __m256 sums[2][2] = { { _mm256_setzero_ps(), _mm256_setzero_ps() }, { _mm256_setzero_ps(), _mm256_setzero_ps() } };
    for (int k = 0; k < 128; k += 16)
    {
        const __m256 low = _mm256_load_ps (decimator + k), high = _mm256_load_ps (decimator + k + 8);
        for (int c = 0; c < 2; ++c)
        {
            sums[c][0] = _mm256_fmadd_ps (low, _mm256_loadu_ps (newest[c] + k), sums[c][0]);
            sums[c][1] = _mm256_fmadd_ps (high, _mm256_loadu_ps (newest[c] + k + 8), sums[c][1]);
        }
    }
    // [0 0 1 1 | 0 0 1 1] pairwise, then [0 1 0 1 | 0 1 0 1], then the halves.
    __m256 h = _mm256_hadd_ps (_mm256_add_ps (sums[0][0], sums[0][1]), _mm256_add_ps (sums[1][0], sums[1][1]));
    h = _mm256_hadd_ps (h, h);
    const __m128 total = _mm_add_ps (_mm256_castps256_ps128 (h), _mm256_extractf128_ps (h, 1));
    r0 = _mm_cvtss_f32 (total);
    r1 = _mm_cvtss_f32 (_mm_shuffle_ps (total, total, _MM_SHUFFLE (1, 1, 1, 1)));
}
} // namespace vesk
