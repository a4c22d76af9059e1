// Capture (zgl/capture.h) on both backends: gl1's is GL's feedback mode, so
// gles3's stream must match it, token for token and value for value (within
// a rounding), for every way of drawing a scene sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/BackendContext.h"
#include "zgl/capture.h"
#include "zgl/zgl.h"

namespace {

using zgl::Renderer;

// Scenes are drawn between beginCapture and endCapture, so that their primitives come back as a
// stream of floats instead of pixels. captureOn runs one scene on one backend and notes the
// stream, the render mode during and after, and whether the frame stayed blank; expectSameStream
// does so on both backends and compares the two. The last two tests look at single streams
// instead: one parses a rectangle back into primitives, the other gives the stream too little
// room.
struct Scene {
    const char* name;
    std::function<void()> draw;
};

// Colour and texture coordinate are set first because a vertex takes the values current when it is
// sent. The different moduli keep neighbours apart, so a swapped vertex shows in the stream: i = 3
// gives colour (1, 0.1, 0.75, 0.8) and coordinate (0.375, 0.625).
void vertexAt(float x, float y, int i) {
    zgl::color4f(i % 2 ? 1.0f : 0.2f, i % 3 ? 0.9f : 0.1f, (float)(i % 5) / 4, 0.5f + 0.1f * (i % 4));
    zgl::texCoord2f((float)i / 8, 1 - (float)i / 8);
    zgl::vertex2f(x, y);
}

// Eight vertices round (cx, cy), in mode.
void shape(zgl::Enum mode, float cx = 64, float cy = 64) {
    // Eight vertices do not suit every mode: TRIANGLES makes two triangles of the first six, and
    // GL drops the incomplete third.
    zgl::begin(mode);
    for (int i = 0; i < 8; i++) {
        float a = (float)i / 8 * 6.2832f;
        vertexAt(cx + 30 * std::cos(a), cy + 20 * std::sin(a), i);
    }
    zgl::end();
}

const Scene kScenes[] = {
    {"points", [] { shape(zgl::POINTS); }},
    {"lines", [] { shape(zgl::LINES); }},
    {"line-strip", [] { shape(zgl::LINE_STRIP); }},
    {"line-loop", [] { shape(zgl::LINE_LOOP); }},
    {"triangles", [] { shape(zgl::TRIANGLES); }},
    {"triangle-strip", [] { shape(zgl::TRIANGLE_STRIP); }},
    {"triangle-fan", [] { shape(zgl::TRIANGLE_FAN); }},
    {"quads", [] { shape(zgl::QUADS); }},
    {"quad-strip", [] { shape(zgl::QUAD_STRIP); }},
    {"polygon", [] { shape(zgl::POLYGON); }},
    {"rect", [] { zgl::rectf(10, 20, 50, 70); }},
    {"transformed", [] {
         // The call nearest the drawing acts first: vertices are scaled, then turned, then moved.
         // The shape is centred on 0, 0 so that it turns about its own middle and lands at 64, 64.
         zgl::translatef(64, 64, 0);
         zgl::rotatef(33, 0, 0, 1);
         zgl::scalef(1.5f, 0.7f, 1);
         shape(zgl::TRIANGLE_STRIP, 0, 0);
     }},
    {"perspective", [] {
         zgl::matrixMode(zgl::PROJECTION);
         zgl::loadIdentity();
         zgl::perspective(60, 1, 1, 500);
         zgl::matrixMode(zgl::MODELVIEW);
         // No vertex is more than 30 from the centre, so after any turn the depth stays between
         // 170 and 230, well inside the planes at 1 and 500, and nothing is clipped.
         zgl::translatef(0, 0, -200);
         zgl::rotatef(50, 1, 0.3f, 0);
         shape(zgl::POLYGON, 0, 0);
     }},
    {"lit", [] {
         zgl::enable(zgl::LIGHTING);
         zgl::enable(zgl::LIGHT0);
         zgl::enable(zgl::COLOR_MATERIAL);
         zgl::begin(zgl::TRIANGLE_STRIP);
         for (int i = 0; i < 8; i++) {
             zgl::color3f(0.9f, 0.5f, 0.2f);
             zgl::normal3f(0, std::sin(i * 0.4f), std::cos(i * 0.4f));
             zgl::vertex3f(10 + i * 12.0f, 40 + (i % 2) * 40.0f, 0);
         }
         zgl::end();
     }},
    {"outside", [] {
         shape(zgl::TRIANGLES, 400, 64); // wholly right of the view: left out
         shape(zgl::LINES, 64, -300);    // wholly below
         shape(zgl::POINTS, 64, 64);
     }},
    {"mesh", [] {
         // The meshes are recorded before the translatef and drawn after it, so the captured
         // positions must include a matrix set later than the recording.
         unsigned mesh = zgl::createMeshes(4);
         const zgl::Enum modes[] = {zgl::QUADS, zgl::QUAD_STRIP, zgl::POLYGON, zgl::LINE_STRIP};
         for (unsigned i = 0; i < 4; i++) {
             zgl::beginMesh(mesh + i);
             shape(modes[i], 40.0f + 10 * i, 40);
             zgl::endMesh();
         }
         zgl::translatef(10, 5, 0);
         for (unsigned i = 0; i < 4; i++) zgl::drawMesh(mesh + i);
         zgl::deleteMeshes(mesh, 4);
     }},
    {"client-arrays", [] {
         const float xy[] = {10, 10, 100, 20, 30, 90, 110, 100};
         const float rgba[] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0.5f};
         zgl::enableClientState(zgl::VERTEX_ARRAY);
         zgl::enableClientState(zgl::COLOR_ARRAY);
         zgl::vertexPointer(2, zgl::FLOAT, 0, xy);
         zgl::colorPointer(4, zgl::FLOAT, 0, rgba);
         zgl::drawArrays(zgl::TRIANGLE_STRIP, 0, 4);
         zgl::disableClientState(zgl::COLOR_ARRAY);
         zgl::disableClientState(zgl::VERTEX_ARRAY);
     }},
};

struct Captured {
    std::vector<float> stream;
    bool ok;
    int modeInside, modeAfter;
    bool blank; // the frame stayed as cleared
};

Captured captureOn(Renderer renderer, zgl::CaptureLayout layout, const Scene& s,
                   size_t maxValues = 1 << 16) {
    Captured c{};
    std::vector<uint8_t> frame = drawnBy(renderer, [&] {
        zgl::beginCapture(layout, maxValues);
        s.draw();
        zgl::getIntegerv(zgl::RENDER_MODE, &c.modeInside);
        zgl::clear(zgl::COLOR_BUFFER_BIT); // writes nothing while capturing
        c.ok = zgl::endCapture(&c.stream);
        zgl::getIntegerv(zgl::RENDER_MODE, &c.modeAfter);
        EXPECT_EQ(zgl::getError(), zgl::NO_ERROR);
    });
    c.blank = true;
    for (uint8_t b : frame) c.blank = c.blank && b == 0;
    return c;
}

std::string show(const std::vector<float>& v) {
    std::ostringstream out;
    for (float f : v) out << f << ' ';
    return out.str();
}

void expectSameStream(const Scene& s, zgl::CaptureLayout layout) {
    SCOPED_TRACE(s.name);
    Captured a = captureOn(Renderer::gl1, layout, s);
    Captured b = captureOn(Renderer::gles3, layout, s);
    for (const Captured* c : {&a, &b}) {
        EXPECT_TRUE(c->ok);
        EXPECT_EQ(c->modeInside, (int)zgl::FEEDBACK);
        EXPECT_EQ(c->modeAfter, (int)zgl::RENDER);
        EXPECT_TRUE(c->blank) << "capturing drew into the frame";
    }
    EXPECT_FALSE(a.stream.empty());
    // Equal sizes must be settled first, as the loop indexes both streams by the length of a. A
    // failed ASSERT leaves this function alone, so the caller goes on to its next scene.
    ASSERT_EQ(a.stream.size(), b.stream.size())
        << "gl1:   " << show(a.stream) << "\ngles3: " << show(b.stream);
    // Tokens are compared under the same tolerance; being whole numbers, two different ones are at
    // least 1 apart and still fail.
    for (size_t i = 0; i < a.stream.size(); i++)
        ASSERT_NEAR(a.stream[i], b.stream[i], 2e-3)
            << "value " << i << "\ngl1:   " << show(a.stream) << "\ngles3: " << show(b.stream);
}

TEST(BackendCapture, FullStreamOfEachWayOfDrawing) {
    for (const Scene& s : kScenes) expectSameStream(s, zgl::CaptureLayout::full);
}

TEST(BackendCapture, WindowStreamOfEachWayOfDrawing) {
    for (const Scene& s : kScenes) expectSameStream(s, zgl::CaptureLayout::window2D);
}

TEST(BackendCapture, PrimitivesReadBackFromTheStream) {
    for (Renderer r : {Renderer::gl1, Renderer::gles3}) {
        SCOPED_TRACE(r == Renderer::gl1 ? "gl1" : "gles3");
        // Scenes are picked by position, here and in the test below, so one added earlier in
        // kScenes shifts these indexes. The rectangle arrives as two triangles, each a polygon
        // token with three vertices.
        Captured c = captureOn(r, zgl::CaptureLayout::full, kScenes[10]); // rect
        std::vector<zgl::CapturedPrimitive> prims;
        ASSERT_TRUE(zgl::capturedPrimitives(c.stream, &prims));
        ASSERT_EQ(prims.size(), 2u);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& p : prims) {
            EXPECT_EQ(p.token, zgl::POLYGON_TOKEN);
            ASSERT_EQ(p.vertices.size(), 3u);
            for (const auto& v : p.vertices) {
                minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
                EXPECT_FLOAT_EQ(v.z, 0.5f);
                EXPECT_FLOAT_EQ(v.a, 1);
            }
        }
        EXPECT_FLOAT_EQ(minX, 10);
        EXPECT_FLOAT_EQ(maxX, 50);
        EXPECT_FLOAT_EQ(minY, 20);
        EXPECT_FLOAT_EQ(maxY, 70);
        std::vector<zgl::CapturedPrimitive> none;
        EXPECT_FALSE(zgl::capturedPrimitives({12345.0f}, &none));
        // The token announces 3 vertices but two values follow, so the parser must refuse rather
        // than read past the end.
        EXPECT_FALSE(zgl::capturedPrimitives({(float)zgl::POLYGON_TOKEN, 3, 1, 2}, &none));
    }
}

TEST(BackendCapture, AStreamTooLongForItsRoomFails) {
    for (Renderer r : {Renderer::gl1, Renderer::gles3}) {
        SCOPED_TRACE(r == Renderer::gl1 ? "gl1" : "gles3");
        // Two triangles have six vertices, and x, y, z and alpha alone would take 24 values, more
        // than the 20 allowed. The capture must fail whole: no partial stream, and the mode back
        // to RENDER.
        Captured c = captureOn(r, zgl::CaptureLayout::full, kScenes[4], 20); // triangles
        EXPECT_FALSE(c.ok);
        EXPECT_TRUE(c.stream.empty());
        EXPECT_EQ(c.modeAfter, (int)zgl::RENDER);
    }
}

} // namespace
