/// \file
/// Raster text for debugging output: 256 display lists, one per byte value.
/// List base + c draws byte c as a glBitmap at the current raster position and
/// advances the raster position by one cell. Cells are 6 pixels wide; a glyph
/// is 5 by 7 pixels above the baseline (the raster position) with 2 rows below
/// it for descenders. Bytes without a glyph (controls, 127 and above) draw a
/// hollow box.
#pragma once

namespace zktoolkit {
/// The line being drawn by drawScreenFont, NUL-terminated.
extern char drawScreenFont_buff[262144];
} // namespace zktoolkit

/// Builds the 256 lists; returns their base, or 0 if no lists could be made.
int buildScreenFont();
/// One line: every byte of text as a list name, relative to the list base in
/// force (base is not used).
void _draw_single_screenFont(int base, const char* text);
/// Multi-line text from raster position (0, 0, 0); each line feed moves the
/// next line lineStep units along y. A line longer than the line buffer is
/// drawn in pieces. The list base is restored afterwards; null draws nothing.
void drawScreenFont(int base, const char* text, int lineStep);
void killScreenFont(int base);
