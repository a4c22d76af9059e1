/// \file
/// Reading back what has been drawn: single pixels, the whole window as an
/// image, and row storage for RGB rows.
#pragma once

#include <vector>

#include "shell/ZPixels.h"
#include "shell/ZScreenColor.h"

/// The bytes of the last whole-window read-back (RGB, rows bottom first);
/// null before the first.
extern unsigned char* rawpixels;

/// Colour of window pixel (x, y), y counted from the top; black outside. In
/// a denser drawing buffer (shell.h) the mean of the pixels that show it.
ZScreenColor getScreenPixel(int x, int y);
/// Writes the window to path: a PNG for a name ending in ".png", else (on
/// the desktop) the format the suffix names. Throws std::runtime_error
/// ("cannot save the screen to PATH: REASON") when it cannot.
void saveScreen(const char* path);
/// count rows of width RGB pixels (width * 3 bytes each), each and the row
/// table from malloc; null when width or count is not above 0.
unsigned char** make_pixels(int width, int count);

namespace zktoolkit {
/// The window (its drawing buffer) as RGBA pixels, top row first, alpha 255.
ZPixels getPixels();
/// The whole window's RGB bytes into out (resized to fit), rows packed,
/// bottom row first: the drawing buffer's, bufferWidth() x bufferHeight().
void readWindowRGB(std::vector<unsigned char>& out);
/// What has been drawn so far in the buffer being drawn into (the window's,
/// bufferWidth() x bufferHeight(), or a canvas's of one sample between its
/// begin and end: a smooth canvas reads itself with ZCanvas::pixels()),
/// as RGBA pixels, top row first; alpha is 255 in the window, which has none.
///
///     ZPixels p = zktoolkit::screenPixels();
///     const uint8_t* centre = p.at(p.width / 2, p.height / 2);
ZPixels screenPixels();
/// The rectangle of w x h pixels at the lower left of the framebuffer bound
/// for reading, as RGBA pixels, top row first (canvases read themselves so).
ZPixels readPixelsRGBA(int w, int h);

/// Read-backs since the process started: every glReadPixels made here, and
/// those among them that wait for the drawing issued before them.
long pixelReads();
/// The read-backs that waited for the drawing issued before them.
long pixelReadsWaiting();

/// Marks reads that follow each other with nothing drawn in between: while a
/// run is open (runs may nest) the caller draws nothing, so only the run's
/// first read waits for the drawing; the others read a finished picture.
class PixelReadRun {
  public:
    /// Opens a run.
    PixelReadRun();
    /// Closes it.
    ~PixelReadRun();
    /// Not copyable.
    PixelReadRun(const PixelReadRun&) = delete;
    /// Not copy-assignable.
    PixelReadRun& operator=(const PixelReadRun&) = delete;
};
} // namespace zktoolkit
