#include "product/engine/QuadratureRotation.h"

#include <gtest/gtest.h>

#include <cmath>

// The modulation's sine and cosine, rotated per sample and started again from
// the phase once per block, against the library's values of the same phase.
TEST (QuadratureRotation, StaysWithin1e9OfTheDirectValues)
{
    constexpr double twoPi = 6.283185307179586476925286766559;
    for (double rate : { 22050.0, 48000.0, 192000.0 })
        for (double hz : { 0.05, 0.6, 10.0 })
            for (int block : { 1, 64, 4096, 65536 })
            {
                const double increment = hz * twoPi / rate;
                double phase = 0.0, worst = 0.0;
                vesk::QuadratureRotation r;
                for (int start = 0; start < 200000; start += block)
                {
                    r.start (phase, increment);
                    for (int i = 0; i < block; ++i)
                    {
                        phase += increment;
                        if (phase > twoPi)
                            phase -= twoPi;
                        r.advance();
                        worst = std::max ({ worst, std::abs (r.sine - std::sin (phase)), std::abs (r.cosine - std::cos (phase)) });
                    }
                }
                EXPECT_LT (worst, 1e-9) << rate << " Hz, " << hz << " Hz, blocks of " << block;
            }
}
