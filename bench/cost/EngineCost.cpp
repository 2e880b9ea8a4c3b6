// Runs the processor for a fixed number of blocks, so that an instruction
// counter (tools/engine-instructions.sh runs it under callgrind) can divide
// what processBlock executed by the samples it processed.
//
//   morvel-enginecost RATE defaults|heavy BLOCKS BLOCKSIZE [baseline]
#include "support/EngineScenario.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main (int argc, char** argv)
{
    if (argc < 5)
    {
        std::fprintf (stderr, "usage: %s RATE defaults|heavy BLOCKS BLOCKSIZE [baseline]\n", argv[0]);
        return 2;
    }
    const double rate = std::atof (argv[1]);
    const bool heavy = std::strcmp (argv[2], "heavy") == 0;
    const int blocks = std::atoi (argv[3]);
    const int blockSize = std::atoi (argv[4]);
    const bool baseline = argc > 5 && std::strcmp (argv[5], "baseline") == 0;

    if (baseline)
        vesk::forceCodePath (vesk::CodePath::baseline);
    vesk::VeskProcessor p;
    if (heavy)
        testing_support::applyHeavySettings (p);
    p.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);
    double sum = 0.0;
    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, (random.nextFloat() - 0.5f) * 0.5f);
        p.processBlock (buffer, midi);
        sum += buffer.getSample (0, 0);
    }
    std::printf ("%s %s %d x %d, %s path (check %g)\n", argv[1], argv[2], blocks, blockSize,
                 vesk::codePathName (p.getCodePath()), sum);
    return 0;
}
