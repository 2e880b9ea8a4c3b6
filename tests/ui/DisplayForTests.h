// For the few editor tests that need a display (JUCE's alert windows ask for
// the monitor area and open a window of their own): they run again under
// Xvfb (CTest "UiDisplayTests") and skip when there is no display.
#pragma once

namespace orvek::test
{
// True when a display is there. Before any window opens it makes Xlib safe
// for threads and forgiving of the errors a bare Xvfb answers some of JUCE's
// requests with.
bool haveDisplay();
} // namespace orvek::test
