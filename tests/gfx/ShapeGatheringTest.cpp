// Shapes and placed images drawn one after another are gathered into one
// draw (placements: upright ones in one tint, on gl1), and draw exactly what
// they drew one draw each, in their own colours, in the shell's frame
// (perspective, texturing on, blending): compared with the same triangles
// and quads sent the plain way (colour set, one draw each). Whatever comes
// between them (a matrix, a state, immediate drawing, a read of the
// screen, a canvas) gets the shapes before it drawn first.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "geom/shapegeometry.h"
#include "gfx/ZCanvas.h"
#include "gfx/ZImage.h"
#include "gfx/ZImageQuad.h"
#include "gfx/ZStyle.h"
#include "gfx/shapes.h"
#include "shell/pixels.h"
#include "tests/support/GLFixture.h"

namespace {

using namespace zktoolkit;

// One shape of the mixed run: its triangles and its colour.
struct Piece {
    std::vector<ZPoint> triangles;
    ZColor colour;
};

// Circles, ellipses, arcs, polygons, lines, rectangles and rounded
// rectangles, filled and outlined, overlapping, in translucent colours.
std::vector<Piece> mixedShapes() {
    std::vector<Piece> out;
    for (int i = 0; i < 8; i++) {
        const float x = 30 + 40.0f * (float)i, y = 40 + 9.0f * (float)(i % 3);
        // Halves of full channels land on a rounding tie.
        const ZColor c = i % 3 ? ZColor::fromHSB(0.12f * (float)i, 0.8f, 1, 0.35f + 0.08f * (float)i)
                               : ZColor(1, 0, i % 2 ? 1.0f : 0.0f, 0.5f);
        const ZColor d = ZColor::fromHSB(0.5f + 0.05f * (float)i, 0.6f, 0.9f, 0.7f);
        out.push_back({convexTriangles(ellipsePoints(x, y, 25, 25)), c});
        out.push_back({strokeTriangles(ellipsePoints(x, y + 60, 28, 14), 3, true), d});
        out.push_back({pieTriangles(ZPoint(x, y + 110), arcPoints(x, y + 110, 22, 18, 0.3f, 4.0f)), c});
        out.push_back({strokeTriangles(arcPoints(x, y + 110, 26, 22, 0.3f, 4.0f), 2.5f), d});
        out.push_back({polygonTriangles(std::vector<ZPoint>{{x - 20, y + 150}, {x + 20, y + 140},
                                                            {x, y + 190}, {x - 5, y + 160}}),
                       c});
        out.push_back({strokeTriangles({ZPoint(x - 25, y + 200), ZPoint(x + 30, y + 230)}, 4), d});
        out.push_back({convexTriangles(rectPoints(x - 15, y + 240, 35, 20)), c});
        out.push_back({strokeTriangles(rectPoints(x - 18, y + 236, 41, 28), 1.5f, true), d});
        out.push_back({convexTriangles(roundedRectPoints(x - 20, y + 280, 45, 30, 8)), d});
        out.push_back({strokeTriangles(roundedRectPoints(x - 20, y + 280, 45, 30, 8), 2, true), c});
    }
    return out;
}

// A small generator of scattered sizes and places.
struct Scatter {
    uint32_t state;
    float next() { // [0, 1)
        state = state * 1664525u + 1013904223u;
        return (float)(state >> 8) / 16777216.0f;
    }
};

// 1,500 translucent circles and 300 outlined rectangles over a 1440 x 900 frame.
std::vector<Piece> scatteredShapes() {
    Scatter r{17};
    std::vector<Piece> out;
    for (int i = 0; i < 1500; i++) {
        const float x = r.next() * 1440, y = r.next() * 900, radius = 4 + 16 * r.next();
        out.push_back({convexTriangles(ellipsePoints(x, y, radius, radius)),
                       ZColor::fromHSB(r.next(), 0.8f, 1, 0.5f)});
    }
    for (int i = 0; i < 300; i++) {
        const float x = r.next() * 1360, y = r.next() * 840;
        out.push_back({strokeTriangles(rectPoints(x, y, 10 + 70 * r.next(), 10 + 50 * r.next()),
                                       1.5f, true),
                       ZColor::fromHSB(r.next(), 0.5f, 1, 0.8f)});
    }
    return out;
}

// The triangles drawn the plain way: the colour made current, texturing
// off, a vertex array, one draw.
void drawPlainly(const Piece& p) {
    p.colour.glColor();
    zgl::disable(zgl::TEXTURE_2D);
    zgl::enableClientState(zgl::VERTEX_ARRAY);
    zgl::vertexPointer(3, zgl::FLOAT, sizeof(ZPoint), &p.triangles[0].x);
    zgl::drawArrays(zgl::TRIANGLES, 0, (int)p.triangles.size());
    zgl::disableClientState(zgl::VERTEX_ARRAY);
    zgl::enable(zgl::TEXTURE_2D);
}

// A placement of an image: where, how large, turned how far, in what tint.
struct Placement {
    float x, y, w, h, angle;
    ZColor tint;
};

// Turned, overlapping, each in a tint of its own (centred on its place).
std::vector<Placement> turnedPlacements() {
    std::vector<Placement> out;
    for (int i = 0; i < 24; i++)
        out.push_back({20 + 13.0f * (float)i, 30 + 11.0f * (float)(i % 7), 40 + 3.0f * (float)(i % 5),
                       30 + 2.0f * (float)(i % 4), 0.37f * (float)i,
                       i % 3 ? ZColor::fromHSB(0.04f * (float)i, 0.5f, 1, 0.3f + 0.025f * (float)i)
                             : ZColor(1, 1, 0, 0.5f)});
    return out;
}

// 2,000 upright over a 1440 x 900 frame, w x h each (and with `scaled`
// anything from a quarter to twice that), in one tint (or with `tinted`
// each fourth in a tint of its own).
std::vector<Placement> scatteredPlacements(float w, float h, bool scaled, bool tinted = false) {
    Scatter r{11};
    std::vector<Placement> out;
    for (int i = 0; i < 2000; i++) {
        const float k = scaled ? 0.25f + 1.75f * r.next() : 1;
        const ZColor tint = tinted && i % 4 == 0 ? ZColor::fromHSB(r.next(), 0.5f, 1, 0.6f)
                                                 : ZColor(1, 0.8f, 0.6f, 0.7f);
        out.push_back({r.next() * (1440 - 2 * w) + w, r.next() * (900 - 2 * h) + h, k * w, k * h,
                       0, tint});
    }
    return out;
}

// The quad of a placement drawn the plain way: its texture bound, begin/end.
void placePlainly(ZImage& image, const Placement& p) {
    ZImageQuad q = placeImageQuad(image.textureSide(), (float)image.columns(), (float)image.rows(),
                                  ZRect(0, 0, (float)image.columns(), (float)image.rows()), p.x,
                                  p.y, p.w, p.h, p.angle, 0.5f, 0.5f);
    p.tint.glColor();
    zgl::bindTexture(zgl::TEXTURE_2D, image.placementTexture());
    zgl::begin(zgl::QUADS);
    for (int i = 0; i < 4; i++) {
        zgl::texCoord2f(q.texCoords[2 * i], q.texCoords[2 * i + 1]);
        zgl::vertex2f(q.corners[2 * i], q.corners[2 * i + 1]);
    }
    zgl::end();
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
}

// A w x h image of colour gradients.
void loadGradient(ZImage& image, int w, int h) {
    std::vector<unsigned char> bytes((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char* p = &bytes[((size_t)y * w + x) * 3];
            p[0] = (unsigned char)(x * 240 / w), p[1] = (unsigned char)(y * 240 / h);
            p[2] = (unsigned char)(255 - x * 120 / w);
        }
    image.loadMemory(bytes.data(), w, h);
}

class ShapeGathering : public GLTest {
  protected:
    // The frame after draw, on black with the shell's state. The
    // context's first draw can round a level differently from every later
    // one: one goes before, so that both ways are drawn alike.
    static std::vector<uint8_t> frameOf(const std::function<void()>& draw) {
        drawnOnBlack([] {
            zgl::color4f(1, 1, 1, 0.5f);
            zgl::rectf(0, 0, 1, 1);
        });
        return drawnOnBlack([&] { inFrame(draw); });
    }
    // The frame after draw, on black with the shell's state, which must
    // not be black all over.
    static std::vector<uint8_t> paintedFrameOf(const std::function<void()>& draw) {
        std::vector<uint8_t> frame = frameOf(draw);
        EXPECT_NE(std::count(frame.begin(), frame.end(), 0), (long)frame.size());
        return frame;
    }
    // The draws issued while draw ran, the gathered ones sent at its end.
    static unsigned long drawsOf(const std::function<void()>& draw) {
        unsigned long before = 0, after = 0;
        drawnOnBlack([&] {
            inFrame([&] {
                zgl::flushBatch();
                before = zgl::drawsIssued();
                draw();
                zgl::flushBatch();
                after = zgl::drawsIssued();
            });
        });
        return after - before;
    }
};

TEST_F(ShapeGathering, RunsOfShapesDrawWhatTheyDrewOneDrawAShape) {
    const struct {
        const char* name;
        int w, h;
        std::vector<Piece> pieces;
    } cases[] = {{"every kind, filled and outlined, overlapping", 360, 360, mixedShapes()},
                 {"scattered circles and outlined rectangles", 1440, 900, scatteredShapes()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useSize(c.w, c.h);
        const std::vector<uint8_t> plain = paintedFrameOf([&] {
            for (const Piece& p : c.pieces) drawPlainly(p);
        });
        // drawTriangles in GL's current colour, as every drawX ends.
        EXPECT_TRUE(plain == frameOf([&] {
            for (const Piece& p : c.pieces) {
                p.colour.glColor();
                drawTriangles(p.triangles);
            }
        }));
    }
}

TEST_F(ShapeGathering, StyledShapesDrawTheirFillAndStrokeAsBefore) {
    useSize(360, 360);
    std::vector<Piece> plain;
    const ZColor fills[2] = {ZColor(0.9f, 0.3f, 0.1f, 0.6f), ZColor(0.2f, 0.5f, 1, 0.45f)};
    const ZColor outline(1, 1, 0.7f, 0.8f);
    for (int i = 0; i < 12; i++) {
        const float x = 30 + 26.0f * (float)i, y = 60 + 15.0f * (float)(i % 4);
        const ZColor& fill = fills[i % 2];
        plain.push_back({convexTriangles(ellipsePoints(x, y, 20, 20)), fill});
        plain.push_back({strokeTriangles(ellipsePoints(x, y, 20, 20), 3, true), outline});
        plain.push_back({convexTriangles(rectPoints(x - 15, y + 100, 30, 40)), fill});
        plain.push_back({strokeTriangles(rectPoints(x - 15, y + 100, 30, 40), 3, true), outline});
    }
    const std::vector<uint8_t> expected = paintedFrameOf([&] {
        for (const Piece& p : plain) drawPlainly(p);
    });
    const ZStyle before = currentStyle();
    zgl::color4f(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_TRUE(expected == frameOf([&] {
        zgl::color4f(0.1f, 0.2f, 0.3f, 0.4f);
        strokeWeight(3);
        stroke(outline);
        for (int i = 0; i < 12; i++) {
            const float x = 30 + 26.0f * (float)i, y = 60 + 15.0f * (float)(i % 4);
            fill(fills[i % 2]);
            circle(x, y, 20);
            rect(x - 15, y + 100, 30, 40);
        }
        // GL's current colour is the caller's still.
        float current[4];
        zgl::getFloatv(zgl::CURRENT_COLOR, current);
        EXPECT_FLOAT_EQ(current[0], 0.1f);
        EXPECT_FLOAT_EQ(current[3], 0.4f);
    }));
    setStyle(before);
}

TEST_F(ShapeGathering, PlacementsOfOneImageDrawWhatTheyDrewOneDrawEach) {
    const struct {
        const char* name;
        int w, h;         // the frame
        int imageW, imageH;
        std::vector<Placement> places;
    } cases[] = {{"turned, overlapping, tinted each", 360, 360, 20, 12, turnedPlacements()},
                 {"scattered upright at their own size", 1440, 900, 64, 64,
                  scatteredPlacements(64, 64, false)},
                 {"scattered upright, smaller and larger", 1440, 900, 50, 40,
                  scatteredPlacements(50, 40, true)},
                 {"scattered upright, some in tints of their own", 1440, 900, 30, 20,
                  scatteredPlacements(30, 20, false, true)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useSize(c.w, c.h);
        ZImage image;
        loadGradient(image, c.imageW, c.imageH);
        frameOf([&] { placePlainly(image, c.places[0]); }); // the first textured draw too
        const std::vector<uint8_t> plain = paintedFrameOf([&] {
            for (const Placement& p : c.places) placePlainly(image, p);
        });
        EXPECT_TRUE(plain == frameOf([&] {
            for (const Placement& p : c.places) {
                p.tint.glColor();
                image.drawAt(p.x, p.y, p.w, p.h, p.angle, 0.5f, 0.5f);
            }
        }));
    }
}

TEST_F(ShapeGathering, ARunOfShapesOrPlacementsIsOneDraw) {
    useSize(360, 360);
    ZImage image;
    loadGradient(image, 16, 16);
    ZImage other;
    loadGradient(other, 8, 8);
    const struct {
        const char* name;
        std::function<void()> draw;
        unsigned long draws;
    } cases[] = {
        {"100 circles, each in its own colour",
         [] {
             for (int i = 0; i < 100; i++) {
                 zgl::color4f(0.01f * (float)i, 0.5f, 1, 0.5f);
                 drawCircle(10 + 3.0f * (float)i, 100, 6);
             }
         },
         1},
        {"100 styled rectangles, filled and outlined",
         [] {
             const ZStyle before = currentStyle();
             stroke(ZColor(1, 1, 1, 1));
             for (int i = 0; i < 100; i++) {
                 fill(ZColor(0.01f * (float)i, 0.2f, 0.4f, 0.7f));
                 rect(3.0f * (float)i, 50, 10, 8);
             }
             setStyle(before);
         },
         1},
        {"100 placements of one image",
         [&] {
             for (int i = 0; i < 100; i++) image.drawAt(3.0f * (float)i, 200);
         },
         1},
        {"shapes and placements of two images in turn, 100 in all",
         [&] {
             for (int i = 0; i < 50; i++) {
                 drawRect(3.0f * (float)i, 10, 5, 5);
                 (i % 2 ? image : other).drawAt(3.0f * (float)i, 30);
             }
         },
         100},
    };
    for (const auto& c : cases) EXPECT_EQ(drawsOf(c.draw), c.draws) << c.name;
}

// What comes between two shapes sees the first drawn and leaves the second
// its own state: the frame is the one of drawing each shape on its own.
TEST_F(ShapeGathering, WhatComesBetweenShapesFindsTheFirstDrawn) {
    useSize(200, 120);
    const Piece first{convexTriangles(rectPoints(10, 10, 60, 60)), ZColor(1, 0, 0, 0.5f)};
    const Piece second{convexTriangles(rectPoints(40, 40, 60, 60)), ZColor(0, 0, 1, 0.5f)};
    ZCanvas canvas(32, 32);
    // The state the cases change, as the shell has it.
    const auto restore = [] {
        zgl::enable(zgl::BLEND);
        zgl::colorMask(1, 1, 1, 1);
    };
    const struct {
        const char* name;
        std::function<void()> between;
    } cases[] = {
        {"a translation", [] { zgl::translatef(50, 5, 0); }},
        {"blending turned off", [] { zgl::disable(zgl::BLEND); }},
        {"a colour mask", [] { zgl::colorMask(1, 0, 1, 1); }},
        {"immediate-mode drawing",
         [] {
             zgl::color4f(0, 1, 0, 0.5f);
             zgl::rectf(60, 0, 90, 90);
         }},
        {"a canvas drawn into and placed",
         [&] {
             canvas.begin();
             canvas.clear(ZColor(0, 1, 0, 1));
             drawCircle(16, 16, 10);
             canvas.end();
             canvas.drawAt(120, 20);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> plain = paintedFrameOf([&] {
            drawPlainly(first);
            c.between();
            drawPlainly(second);
            restore();
        });
        EXPECT_TRUE(plain == frameOf([&] {
            first.colour.glColor();
            drawTriangles(first.triangles);
            c.between();
            second.colour.glColor();
            drawTriangles(second.triangles);
            restore();
        }));
    }
}

// Where a shape is recorded into a mesh, or lit, it is drawn on its own as
// it always was: a recorded shape of GL's current colour takes the colour
// in force where the mesh is drawn, a styled one its fill; lighting colours
// each vertex as GL does.
TEST_F(ShapeGathering, ShapesInAMeshOrLitAreDrawnAsBefore) {
    useSize(200, 120);
    const Piece square{convexTriangles(rectPoints(10, 10, 60, 60)), ZColor(0.2f, 0.9f, 0.4f, 0.7f)};
    const Piece disc{convexTriangles(ellipsePoints(120, 60, 30, 30)), ZColor(1, 0.5f, 0, 0.5f)};
    const unsigned mesh = zgl::createMeshes(1);
    zgl::beginMesh(mesh);
    drawTriangles(square.triangles);
    {
        const ZStyle before = currentStyle();
        fill(disc.colour);
        noStroke();
        circle(120, 60, 30);
        setStyle(before);
    }
    zgl::endMesh();
    EXPECT_TRUE(paintedFrameOf([&] {
        drawPlainly(square);
        drawPlainly(disc);
    }) == frameOf([&] {
        square.colour.glColor();
        zgl::drawMesh(mesh);
    })) << "recorded";
    zgl::deleteMeshes(mesh, 1);

    const auto lit = [](const std::function<void()>& draw) {
        zgl::enable(zgl::LIGHTING);
        zgl::enable(zgl::LIGHT0);
        zgl::enable(zgl::COLOR_MATERIAL);
        zgl::normal3f(0.3f, 0.2f, 0.9f);
        draw();
        zgl::disable(zgl::COLOR_MATERIAL);
        zgl::disable(zgl::LIGHT0);
        zgl::disable(zgl::LIGHTING);
        zgl::normal3f(0, 0, 1);
    };
    EXPECT_TRUE(paintedFrameOf([&] {
        lit([&] {
            drawPlainly(square);
            drawPlainly(disc);
        });
    }) == frameOf([&] {
        lit([&] {
            for (const Piece* p : {&square, &disc}) {
                p->colour.glColor();
                drawTriangles(p->triangles);
            }
        });
    })) << "lit";
}

// The painter reads pixels between its draws: a read sees the shapes
// drawn before it, in the middle of the frame.
TEST_F(ShapeGathering, AScreenReadAfterShapesSeesThem) {
    useSize(100, 100);
    drawnOnBlack([] {
        inFrame([] {
            zgl::color4f(1, 0, 0, 1);
            drawRect(10, 10, 20, 20);
            ZScreenColor red = getScreenPixel(20, 20);
            EXPECT_DOUBLE_EQ(red.red(), 1.0);
            EXPECT_DOUBLE_EQ(red.green(), 0.0);
            const ZStyle before = currentStyle();
            fill(ZColor(0, 1, 0, 1));
            noStroke();
            circle(60, 60, 10);
            ZScreenColor green = getScreenPixel(60, 60);
            EXPECT_DOUBLE_EQ(green.green(), 1.0);
            EXPECT_DOUBLE_EQ(green.red(), 0.0);
            setStyle(before);
        });
    });
}

} // namespace
