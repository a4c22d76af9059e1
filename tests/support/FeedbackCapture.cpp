/*
 * Runs a drawing function under zgl's capture and turns the float stream into primitives or plain
 * vertices. Structured captures pass from the raw stream through zgl's parser to a conversion that
 * names the kind and flips y; the 2D stream is handed out as it came. Overflow and unknown tokens
 * throw, so a test does not go on with partial results.
 */
#include "tests/support/FeedbackCapture.h"

#include <stdexcept>

#include "zgl/capture.h"
#include "zgl/zgl.h"

namespace {

// The size limit is in floats, not vertices; endCapture reports false when the drawing did not
// fit.
std::vector<float> streamOf(zgl::CaptureLayout layout, const std::function<void()>& draw,
                            size_t maxFloats) {
    zgl::beginCapture(layout, maxFloats);
    draw();
    std::vector<float> stream;
    if (!zgl::endCapture(&stream)) throw std::runtime_error("feedback buffer overflow");
    return stream;
}

FeedbackPrimitive::Kind kindOf(zgl::Enum token) {
    switch (token) {
    case zgl::POINT_TOKEN: return FeedbackPrimitive::Point;
    case zgl::LINE_TOKEN:
    // GL marks a segment that restarts the line stipple, such as the first of a strip, with the
    // reset token; for the tests it is a line like the others.
    case zgl::LINE_RESET_TOKEN: return FeedbackPrimitive::Line;
    case zgl::POLYGON_TOKEN: return FeedbackPrimitive::Polygon;
    case 0x0704: return FeedbackPrimitive::Bitmap; // BITMAP_TOKEN
    default: return FeedbackPrimitive::Pixels;     // DRAW_PIXEL_TOKEN, COPY_PIXEL_TOKEN
    }
}

} // namespace

std::vector<FeedbackPrimitive> FeedbackCapture::capture(const std::function<void()>& draw,
                                                        size_t maxFloats) {
    int viewport[4];
    // Read before draw runs, so a viewport change inside draw does not alter the flip.
    zgl::getIntegerv(zgl::VIEWPORT, viewport);
    std::vector<zgl::CapturedPrimitive> prims;
    if (!zgl::capturedPrimitives(streamOf(zgl::CaptureLayout::full, draw, maxFloats), &prims))
        throw std::runtime_error("unknown feedback token");
    std::vector<FeedbackPrimitive> out;
    // The flip takes the viewport to start at window y = 0: in a height of 900, window y 880
    // becomes 20.
    float h = (float)viewport[3];
    for (const zgl::CapturedPrimitive& p : prims) {
        FeedbackPrimitive f{kindOf(p.token), {}};
        for (const zgl::CapturedVertex& v : p.vertices)
            f.vertices.push_back(FeedbackVertex{v.x, h - v.y, v.z, v.r, v.g, v.b, v.a, v.s, v.t});
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<FeedbackVertex> FeedbackCapture::vertices(const std::function<void()>& draw,
                                                      size_t maxFloats) {
    std::vector<FeedbackVertex> all;
    // Joins the vertex lists in drawing order and drops the primitive boundaries.
    for (const auto& p : capture(draw, maxFloats))
        all.insert(all.end(), p.vertices.begin(), p.vertices.end());
    return all;
}

std::vector<float> FeedbackCapture::stream2D(const std::function<void()>& draw,
                                             size_t maxFloats) {
    return streamOf(zgl::CaptureLayout::window2D, draw, maxFloats);
}
