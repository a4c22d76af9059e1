/// \file
/// Raster text for debugging output, drawn from one texture: an atlas of a
/// bitmap font with a cell for every byte value. Each character is a quad of
/// its glyph, in the current colour, put where a raster bitmap at the pen
/// would put its pixels; the pen is the raster position a line starts at and
/// moves on by one cell a character. Cells are 6 pixels wide; a glyph is 5 by
/// 7 pixels above the baseline (the pen) with 2 rows below it for descenders.
/// Bytes without a glyph (controls, 127 and above) draw a hollow box. The
/// drawing state of the glyphs is put back after each call.
#pragma once

namespace zktoolkit {
/// The line being drawn by drawScreenFont, NUL-terminated.
extern char drawScreenFont_buff[262144];
} // namespace zktoolkit

/// Makes the atlas in the current context; returns the font (the atlas
/// texture), or 0 if no texture could be made.
int buildScreenFont();
/// One line from where the last line drawn ended: every byte of text as a
/// glyph of the font base.
void _draw_single_screenFont(int base, const char* text);
/// Multi-line text from model-space point (0, 0, 0); each line feed moves the
/// next line lineStep units along y. A line longer than the line buffer is
/// drawn in pieces. A null text or font draws nothing.
void drawScreenFont(int base, const char* text, int lineStep);
/// Buffer pixels a glyph pixel takes, each way: 1 at start. A window shown
/// in a denser buffer (a page at the screen's pixel ratio) sets its ratio, so
/// the text keeps its size in the window's pixels.
void setScreenFontScale(float scale);
/// Deletes the font's atlas (nothing for 0).
void killScreenFont(int base);
