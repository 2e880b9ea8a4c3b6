/*
 * Sets Xlib up for use from several threads with X errors swallowed, and copies a window's current
 * contents from the X server into a JUCE RGB image through a display connection opened and closed
 * within the call.
 */
#include "X11Setup.h"

#include <juce_graphics/juce_graphics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace hostkit
{
namespace
{
// Returning 0 lets Xlib carry on after an error instead of the default handler ending the process.
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

void prepareX11ForWindows()
{
    // XInitThreads only takes effect when it is the first Xlib call in the process.
    XInitThreads();
    XSetErrorHandler (ignoreXError);
}

juce::Image grabWindow (unsigned long windowId)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};

    juce::Image result;
    XWindowAttributes attributes {};
    // An unknown window or one of zero size yields the default, invalid image.
    if (XGetWindowAttributes (display, (Window) windowId, &attributes) != 0 && attributes.width > 0 && attributes.height > 0)
    {
        if (auto* x = XGetImage (display, (Window) windowId, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height,
                                 AllPlanes, ZPixmap))
        {
            result = juce::Image (juce::Image::RGB, attributes.width, attributes.height, false);
            juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < attributes.height; ++y)
                for (int px = 0; px < attributes.width; ++px)
                {
                    const auto v = XGetPixel (x, px, y);
                    // Each pixel is read as red in bits 16 to 23, green in 8 to 15 and blue in 0
                    // to 7: 0xFF8000 becomes (255, 128, 0).
                    pixels.setPixelColour (px, y, juce::Colour ((juce::uint8) ((v >> 16) & 0xff), (juce::uint8) ((v >> 8) & 0xff),
                                                                (juce::uint8) (v & 0xff)));
                }
            XDestroyImage (x);
        }
    }
    XCloseDisplay (display);
    return result;
}
} // namespace hostkit
