// The last picture of each plate, kept for the process: hosts close and
// reopen the editor all the time, and a reopened editor copies the pictures
// instead of rendering them again.
#pragma once

#include "PlateImage.h"

#include <vector>

namespace orvek::onyx
{
// The kept picture of the plate with this seed (message thread only).
PlateImage& keptPlate (int seed);

// Renders the pictures plates will need, one after the other (plates of one
// size share their shadows) on a thread of their own, skipping those whose
// kept picture fits: an editor starts its plates while it is being built, so
// that its first paint finds them ready or waits only for the rest. Nothing
// is started when the process has a single core to run on: there it would
// only add switching to the same work.
struct PlateToRender
{
    juce::Point<int> size;
    int seed;
};
void renderPlatesAhead (const std::vector<PlateToRender>& plates, float scale, Finish finish);

// The picture rendered ahead for the seed, once it is ready; an empty one
// when none was started.
PlateImage takePlateRenderedAhead (int seed);

// Until every picture started has been rendered: an editor that started them
// waits as it closes, so that no render outlives it into the shutdown of what
// the renders use.
void waitForPlatesRenderedAhead();
} // namespace orvek::onyx
