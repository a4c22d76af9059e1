// The picture kept from one frame for the next (keepPreviousFrame): noted at
// the end of a frame and, where the buffer does not keep it (a
// double-buffered window), copied into a texture and drawn back pixel for
// pixel at the start of the next frame.
#pragma once

namespace zktoolkit {

// Keeps the colour buffer's w x h picture: by a copy when byCopy, else by
// noting its size only (a single-buffered surface keeps it by itself).
void keepFramePicture(int w, int h, bool byCopy);
// Puts the kept picture back for a w x h frame (drawn from its copy, if it
// was kept by one): false, with nothing done, when none of that size is kept
// (the frame must then be cleared).
bool restoreFramePicture(int w, int h);
// Forgets the kept picture and deletes its copy in the current context.
void forgetFramePicture();

} // namespace zktoolkit
