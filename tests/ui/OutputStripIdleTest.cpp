// An output strip with nothing new to show repaints nothing, so an editor on
// a silent track costs almost nothing per display frame.
#include "framework/ui/onyx/OutputStrip.h"

#include <gtest/gtest.h>

using orvek::onyx::OutputStrip;

TEST (OutputStripIdle, AFrameRepaintsOnlyWhenWhatTheStripShowsChanged)
{
    orvek::LevelMeterSource source;
    source.numChannels = 2;
    OutputStrip strip (source, {}, "Peak");
    strip.setBounds (0, 0, 76, 516);
    double t = 1.0;
    const auto frame = [&] (float peak) {
        for (int ch = 0; ch < 2; ++ch)
        {
            source.numSamples[ch] += 256;
            source.peak[ch] = peak;
        }
        t += 1.0 / 60.0;
        return strip.advanceMeters (t);
    };

    // Silence from the start: nothing to draw, nothing repainted.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE (frame (0.0f)) << i;
    // Below what the meter draws (-60 dB) only the readout's first reading shows.
    EXPECT_TRUE (frame (0.0005f));
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE (frame (0.0005f)) << i;

    // A level shows, and so does its fall.
    EXPECT_TRUE (frame (0.5f));
    EXPECT_TRUE (frame (0.0f));

    // The readout holds the peak until a click; once the bars and holds fall
    // out of sight the frames repaint nothing again.
    int repaints = 0, frames = 0;
    while (frames < 60 * 10 && frame (0.0f))
        ++frames, ++repaints;
    EXPECT_LT (frames, 60 * 10);
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE (frame (0.0f)) << i;
    EXPECT_EQ (strip.readoutText(), juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) + "6.0");
}
