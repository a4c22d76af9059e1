/// \file
/// Where GL puts a vertex in the window, worked out on the CPU with the
/// driver's own arithmetic, so that the positions are the ones feedback mode
/// would report.
#pragma once

/// The model-view and projection matrices and the viewport current when it
/// was made.
class ZWindowProjection {
  public:
    /// Reads the matrices and the viewport from GL.
    static ZWindowProjection current();

    /// The window x, y (y up, as GL counts it) of the three vertices, each
    /// given by a pointer to its x, y, z as doubles (sent to GL as floats),
    /// into out. False when the triangle lies wholly outside the view
    /// volume, beyond one of its planes, as GL leaves it out. A triangle
    /// that crosses a plane is kept whole: where GL would cut it at the
    /// plane, this keeps the part outside too.
    bool triangle(void* const vertices[3], float out[6]) const;

  private:
    float mvp[16];      ///< projection times model-view, column-major
    float scale[2];     ///< the viewport transform: half width and height
    float translate[2]; ///< and the viewport's centre
    float height;       ///< the draw buffer's height, for a flipped buffer
    bool flipped;       ///< the window's rows are stored top row first

    struct Clip {
        float x, y, z, w;
    };
    Clip clip(const double* position) const;
    void window(const Clip& c, float* out) const;
};
