// Smooth edges for the window's frames: with samples asked for, frames are
// drawn into a multisampled buffer of the window's size, resolved into the
// window before it is shown and before anything reads it.
#pragma once

/// \cond internal
namespace zktoolkit {

/// Samples a pixel for the frames from the next reshape on: 0 (at start,
/// and after resetState) draws into the window itself, as it always has;
/// above 0 (at most the driver's GL_MAX_SAMPLES, fewer are taken) into a
/// multisampled buffer.
/// A count below 0 or over 64 throws std::invalid_argument.
void setSamples(int samples);
int samplesAsked();
/// The samples the frames are drawn with now: 0 without a multisampled buffer.
int samplesInUse();

/// Gives the multisampled buffer, if asked for, the size w x h and makes it
/// the framebuffer drawn into; without samples, draws go to the window.
/// The shell's reshape calls it.
void matchFrameBuffer(int w, int h);
/// Deletes the multisampled buffer (the context is current and going, or
/// samples are off) and draws into the window again.
void releaseFrameBuffer();
/// Copies the rectangle (x, y, w, h), counted from the lower left, of
/// framebuffer `from` into the same place of `to`, resolving its samples;
/// the scissor and colour masks do not limit it, and the bindings stay as
/// they were.
void copyResolved(unsigned from, unsigned to, int x, int y, int w, int h);
/// The framebuffer frames are drawn into: 0 (the window) or the
/// multisampled one.
unsigned frameFramebuffer();
/// Copies the multisampled picture into the window, if frames are drawn
/// multisampled; the bindings stay as they were.
void resolveFrame();

/// For a read of the window's picture: while frames are drawn into the
/// multisampled buffer and it is bound, it is resolved (the whole of it, or
/// the rectangle x, y, w, h counted from the lower left, which is quicker for
/// a few pixels) and the window bound for reading for the guard's scope.
class ZResolvedWindowRead {
  public:
    /// Resolves the whole picture for the read.
    ZResolvedWindowRead();
    /// Resolves the rectangle (x, y, w, h) for the read.
    ZResolvedWindowRead(int x, int y, int w, int h);
    /// Puts the read binding back.
    ~ZResolvedWindowRead();
    ZResolvedWindowRead(const ZResolvedWindowRead&) = delete;            ///< Not copyable.
    ZResolvedWindowRead& operator=(const ZResolvedWindowRead&) = delete; ///< Not copy-assignable.

  private:
    int readWas = -1; // the read binding to put back; -1: nothing changed
};

} // namespace zktoolkit
/// \endcond
