#include "framework/processor/DryDelayLine.h"

#include <gtest/gtest.h>

// A reset leaves the old samples in memory; the delayed output must not let
// any of them through, with or without a crossfade running.
TEST (DryDelayLine, AResetLineDelaysSilenceUntilNewSamplesArrive)
{
    for (int fade : { 0, 100 })
    {
        orvek::DryDelayLine line, fresh;
        line.prepare (2, 1024);
        fresh.prepare (2, 1024);
        juce::AudioBuffer<float> in (2, 300), out (2, 300), expected (2, 300);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 300; ++i)
                in.setSample (c, i, 1.0f + (float) (i + 1000 * c));
        for (int k = 0; k < 5; ++k)
            line.process (in, out, 2, 300);

        line.reset();
        for (auto* l : { &line, &fresh })
        {
            l->setDelayNow (250);
            l->setDelay (40, fade);
        }
        for (int block = 0; block < 4; ++block)
        {
            line.process (in, out, 2, 300);
            fresh.process (in, expected, 2, 300);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 300; ++i)
                    ASSERT_EQ (out.getSample (c, i), expected.getSample (c, i)) << fade << " " << block << " " << c << " " << i;
        }
    }
}
