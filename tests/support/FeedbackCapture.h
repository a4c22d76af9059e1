// Captures what a drawing call emits, through the drawing core's capture
// (zgl/capture.h: GL's feedback mode on gl1, its equivalent on gles3): every
// vertex after transformation, whichever way it was submitted (immediate
// mode, arrays, meshes). Positions are window pixels with y counted from the
// top, like the frame coordinates; z is the window depth. The driver hands
// polygons back decomposed (quads, strips and fans arrive as triangles), and
// line strips as separate segments.
#pragma once

#include <functional>
#include <vector>

struct FeedbackVertex {
    float x, y, z;
    float r, g, b, a;
    float s, t;
};

struct FeedbackPrimitive {
    enum Kind { Point, Line, Polygon, Bitmap, Pixels } kind;
    std::vector<FeedbackVertex> vertices;
};

class FeedbackCapture {
  public:
    // Runs draw() in feedback mode and returns the primitives it produced.
    static std::vector<FeedbackPrimitive> capture(const std::function<void()>& draw,
                                                  size_t maxFloats = 1 << 22);
    // The raw GL_2D stream draw() produces: tokens, counts and window
    // positions (y up) as GL writes them.
    static std::vector<float> stream2D(const std::function<void()>& draw,
                                       size_t maxFloats = 1 << 22);
    // All vertices of all primitives, in order.
    static std::vector<FeedbackVertex> vertices(const std::function<void()>& draw,
                                                size_t maxFloats = 1 << 22);
};
