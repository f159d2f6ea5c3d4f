/*
 * Reads a rectangle of the X11 root window into a flat list of pixels, so tests can compare what
 * is on screen. Pixels come row by row from the top-left, each holding the low 24 bits of the X
 * pixel value; the list is empty when no display opens or the image cannot be read.
 */
#include "ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vorl::test
{
std::vector<uint32_t> captureScreen(int x, int y, int width, int height)
{
    Display* display = XOpenDisplay(nullptr);
    // With no display, for example when DISPLAY is unset, the caller gets an empty vector.
    if (display == nullptr)
        return {};
    std::vector<uint32_t> pixels;
    // ZPixmap with AllPlanes reads whole pixel values; if the read fails, pixels stays empty.
    if (XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap))
    {
        // Reserved once for width × height entries, for example 460 × 788 = 362,480.
        pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xffffffu);
        // The image and then the display are freed before returning, so each call opens and closes
        // its own connection.
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}
} // namespace vorl::test
