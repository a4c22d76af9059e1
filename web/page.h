// What the C++ side of the page tells the page's script (page.js), and the
// canvas it draws on.
#pragma once

#include <string>

namespace page {

/// The canvas's CSS selector.
extern const char* const kCanvas;
/// One message shown on the page (and kept as vuxStatus.error).
void showMessage(const std::string& text);
/// A frame was painted: vuxStatus.frames, and replayDone once a replay
/// from the address has painted its last event.
void framePainted(int frames, bool replayDone);
/// Journal lines for this session, line feeds included.
void journal(const std::string& lines);
/// Offers the bytes as a download named name.
void download(const std::string& name, const std::string& type, const std::string& bytes);
/// Enters the browser's full screen, or leaves it.
void toggleFullScreen();
/// Shows or hides the pointer over the canvas.
void showPointer(bool shown);

} // namespace page
