#include "tests/support/FeedbackCapture.h"

#include <stdexcept>

namespace {

// GL_4D_COLOR_TEXTURE: x y z w, r g b a, s t r q per vertex.
constexpr int kVertexFloats = 12;

FeedbackVertex readVertex(const float* f, int windowHeight) {
    return FeedbackVertex{f[0], (float)windowHeight - f[1], f[2], f[4], f[5], f[6], f[7], f[8],
                          f[9]};
}

} // namespace

std::vector<FeedbackPrimitive> FeedbackCapture::capture(const std::function<void()>& draw,
                                                        size_t maxFloats) {
    std::vector<float> buffer(maxFloats);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glFeedbackBuffer((GLsizei)buffer.size(), GL_4D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    GLint used = glRenderMode(GL_RENDER);
    if (used < 0) throw std::runtime_error("feedback buffer overflow");

    std::vector<FeedbackPrimitive> out;
    int h = viewport[3];
    for (GLint i = 0; i < used;) {
        GLint token = (GLint)buffer[i++];
        FeedbackPrimitive p;
        int n = 0;
        switch (token) {
        case GL_POINT_TOKEN:
            p.kind = FeedbackPrimitive::Point;
            n = 1;
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            p.kind = FeedbackPrimitive::Line;
            n = 2;
            break;
        case GL_POLYGON_TOKEN:
            p.kind = FeedbackPrimitive::Polygon;
            n = (int)buffer[i++];
            break;
        case GL_BITMAP_TOKEN:
            p.kind = FeedbackPrimitive::Bitmap;
            n = 1;
            break;
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            p.kind = FeedbackPrimitive::Pixels;
            n = 1;
            break;
        case GL_PASS_THROUGH_TOKEN:
            i += 1;
            continue;
        default:
            throw std::runtime_error("unknown feedback token");
        }
        for (int k = 0; k < n; k++, i += kVertexFloats)
            p.vertices.push_back(readVertex(&buffer[i], h));
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<FeedbackVertex> FeedbackCapture::vertices(const std::function<void()>& draw,
                                                      size_t maxFloats) {
    std::vector<FeedbackVertex> all;
    for (const auto& p : capture(draw, maxFloats))
        all.insert(all.end(), p.vertices.begin(), p.vertices.end());
    return all;
}

std::vector<float> FeedbackCapture::stream2D(const std::function<void()>& draw,
                                             size_t maxFloats) {
    std::vector<float> buffer(maxFloats);
    glFeedbackBuffer((GLsizei)buffer.size(), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    GLint used = glRenderMode(GL_RENDER);
    if (used < 0) throw std::runtime_error("feedback buffer overflow");
    buffer.resize(used);
    return buffer;
}
