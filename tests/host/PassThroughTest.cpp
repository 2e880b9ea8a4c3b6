#include "HostFixture.h"

TEST_F (HostTest, BypassedAudioPassesExactly)
{
    // Fully bypassed, the output is the dry input whatever the engine does.
    session->setParameterNormalised ("Bypass", 1.0f);
    session->prepare (48000.0, 256);
    const auto input = hostkit::makeSignal ("noise", 2, 4096, 48000.0);
    const auto output = session->process (input, 256);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (c, i), input.getSample (c, i)) << "channel " << c << " sample " << i;
}
