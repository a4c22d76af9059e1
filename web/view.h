// The program's frame in the page's canvas: the canvas's size in CSS pixels
// and in the drawing buffer's (CSS size times the pixel ratio), the frame
// fitted into the buffer, and the pointer's place in the frame.
#pragma once

namespace web {

/// The canvas is cssW x cssH CSS pixels, its drawing buffer bufferW x
/// bufferH; the frame is fitted in again.
void setCanvas(int cssW, int cssH, int bufferW, int bufferH);
int canvasWidth();
int canvasHeight();
/// Shows the program's frame (its window size, in CSS pixels) scaled to fit
/// the drawing buffer and centred: at the canvas's own size it fills it,
/// at another the rest stays black. The screen font's glyphs are scaled
/// with it.
void fitFrame();
/// What a new canvas size does to the frame (follow, called by
/// followCanvas): a sketch's takes the canvas's size or keeps its own, the
/// painter's waits until nothing painted would be lost. Nothing until set.
void setCanvasFollower(void (*follow)());
void followCanvas();
/// The frame pixel under the canvas's CSS point (x, y).
int frameX(double x);
int frameY(double y);

} // namespace web
