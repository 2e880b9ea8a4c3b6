// The last picture of each plate, kept for the process: hosts close and
// reopen the editor all the time, and a reopened editor copies the pictures
// instead of rendering them again.
#pragma once

#include "PlateImage.h"

namespace orvek::onyx
{
// The kept picture of the plate with this seed (message thread only).
PlateImage& keptPlate (int seed);

// Renders the picture a plate will need on a thread of its own, unless the
// kept one fits: an editor starts its plates while it is being built, so that
// its first paint finds them ready or waits only for the rest.
void renderPlateAhead (juce::Point<int> size, float scale, Finish finish, int seed);

// The picture rendered ahead for the seed, once it is ready; an empty one
// when none was started.
PlateImage takePlateRenderedAhead (int seed);

// Until every picture started has been rendered: an editor that started them
// waits as it closes, so that no render outlives it into the shutdown of what
// the renders use.
void waitForPlatesRenderedAhead();
} // namespace orvek::onyx
