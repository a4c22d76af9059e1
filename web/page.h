// What the C++ side of a page tells the page's shell (shell.js, where
// window.zkShell is made), and the canvas it draws on.
#pragma once

#include <string>

namespace page {

/// The canvas's CSS selector.
extern const char* const kCanvas;
/// One message shown on the page (and kept as vuxStatus.error).
void showMessage(const std::string& text);
/// A frame was painted: vuxStatus.frames, and the page's own extras.
void framePainted(int frames);
/// Offers the bytes as a download named name.
void download(const std::string& name, const std::string& type, const std::string& bytes);
/// Enters the browser's full screen, or leaves it.
void toggleFullScreen();
/// Shows or hides the pointer over the canvas.
void showPointer(bool shown);
/// Sizes the canvas for a frame of w x h CSS pixels (fill: the page's whole
/// window instead) and writes the canvas's CSS size and its buffer's into
/// out: w, h, buffer w, buffer h.
void sizeCanvas(int w, int h, bool fill, int out[4]);

} // namespace page
