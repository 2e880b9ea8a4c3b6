// The last picture of each plate, kept for the process: hosts close and
// reopen the editor all the time, and a reopened editor copies the pictures
// instead of rendering them again.
#pragma once

#include "PlateImage.h"

namespace orvek::onyx
{
// The kept picture of the plate with this seed (message thread only).
PlateImage& keptPlate (int seed);
} // namespace orvek::onyx
