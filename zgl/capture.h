/// \file
/// Capture: drawing turned into the primitives it would rasterise, as GL's
/// feedback mode reports them, on both backends. Between beginCapture and
/// endCapture nothing reaches the frame (clear neither) and each primitive
/// is written to a stream: a token (POINT_TOKEN, LINE_TOKEN, POLYGON_TOKEN
/// and the vertex count), then its vertices in window coordinates (y up). Polygons
/// arrive as triangles and strips as separate segments; primitives wholly
/// outside the view volume are left out.
///     zgl::beginCapture(zgl::CaptureLayout::full, 1 << 20);
///     drawSomething();
///     std::vector<float> stream;
///     if (zgl::endCapture(&stream)) { ... zgl::capturedPrimitives(stream, &prims) ... }
#pragma once

#include <cstddef>
#include <vector>

#include "zgl/enums.h"

namespace zgl {

/// What each captured vertex holds.
enum class CaptureLayout {
    window2D, ///< x and y: 2 values
    full,     ///< x, y, z (depth 0 to 1), w (clip w); r, g, b, a; s, t, r, q: 12 values
};

/// The values a vertex takes in the stream of a layout.
int captureVertexValues(CaptureLayout layout);

/// Starts capturing into a stream of at most maxValues values; while it
/// lasts, reading RENDER_MODE gives FEEDBACK. Drawing collected before is
/// drawn first.
void beginCapture(CaptureLayout layout, size_t maxValues);

/// Ends capturing and hands over the stream; false when the drawing needed
/// more than maxValues values (the stream is then empty).
bool endCapture(std::vector<float>* stream);

/// One vertex of a full stream.
struct CapturedVertex {
    float x /**< window x */, y /**< window y (up) */, z /**< depth, 0 to 1 */, w; ///< clip w
    float r /**< red */, g /**< green */, b /**< blue */, a;                       ///< alpha
    float s /**< texture s */, t /**< texture t */, p /**< texture r */, q;        ///< texture q
};

/// One primitive of a full stream: its token and vertices.
struct CapturedPrimitive {
    Enum token; ///< POINT_TOKEN, LINE_TOKEN, LINE_RESET_TOKEN or POLYGON_TOKEN
    std::vector<CapturedVertex> vertices; ///< in the order drawn
};

/// The primitives of a stream of the full layout (pass-through markers
/// skipped); false, with those read so far in *out, at a value that is no
/// token or a stream that ends inside a primitive.
bool capturedPrimitives(const std::vector<float>& stream, std::vector<CapturedPrimitive>* out);

} // namespace zgl
