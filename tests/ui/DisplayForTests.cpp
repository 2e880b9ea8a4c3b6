#include "DisplayForTests.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <dlfcn.h>

namespace orvek::test
{
namespace
{
// Xlib is reached through the library JUCE loads at run time, so the tests
// need no X headers or link of their own.
bool prepareXlib()
{
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0)
        return false;
    void* xlib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (xlib == nullptr)
        return false;

    using ErrorHandler = int (*) (void*, void*);
    auto initThreads = reinterpret_cast<int (*)()> (dlsym (xlib, "XInitThreads"));
    auto setErrorHandler = reinterpret_cast<ErrorHandler (*) (ErrorHandler)> (dlsym (xlib, "XSetErrorHandler"));
    if (initThreads == nullptr || setErrorHandler == nullptr)
        return false;
    initThreads();
    setErrorHandler ([] (void*, void*) { return 0; });
    return true;
}

// Before main, so before anything talks to the X server.
const bool xlibPrepared = prepareXlib();
} // namespace

bool haveDisplay()
{
    return xlibPrepared && ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}
} // namespace orvek::test
