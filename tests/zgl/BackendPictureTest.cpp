// The same scenes drawn through zgl on gl1 (fixed-function GL) and on gles3
// (the ES 3 emulation) must look the same: at most 1% of the pixels more
// than 24 levels apart in a channel. Set ZGL_TEST_DUMP to a folder to get
// each pair as raw RGB files (NAME.gl1.rgb, NAME.gles3.rgb, 128x128).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/BackendContext.h"
#include "tests/support/PictureDiff.h"
#include "zgl/zgl.h"

namespace {

using zgl::Renderer;

// Draws scenes on gl1 and again on gles3 and compares the two pictures, with gl1's as the
// reference. A scene is a name and a closure; the tables group them by geometry, textures, meshes
// and arrays, and their tests pass them one by one to expectAlike, which renders both, dumps them
// on request and counts the pixels that differ. As a closure runs once for each backend, it has to
// make the textures, buffers and meshes it uses itself. The last test measures the average shift
// instead, since an error that builds up over many faint layers can stay below the pixel limit.
struct Scene {
    const char* name;
    std::function<void()> draw;
};

// Does nothing unless the variable is set. The folder has to exist already: a stream does not
// create one, and a file that cannot be opened is passed over without a word, leaving the
// comparison itself unaffected.
void dump(const std::string& name, const char* backend, const std::vector<uint8_t>& rgb) {
    const char* dir = std::getenv("ZGL_TEST_DUMP");
    if (!dir) return;
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    // Binary mode keeps bytes that equal a newline from being changed on systems that translate
    // them.
    std::ofstream(std::string(dir) + "/" + name + "." + backend + ".rgb", std::ios::binary)
        .write(reinterpret_cast<const char*>(rgb.data()), (std::streamsize)rgb.size());
}

// Judges a scene by its count of clearly wrong pixels, so edges that the two backends place
// slightly differently are tolerated while a missing or misplaced part is not.
void expectAlike(const Scene& s) {
    std::vector<uint8_t> a = drawnBy(Renderer::gl1, s.draw);
    std::vector<uint8_t> b = drawnBy(Renderer::gles3, s.draw);
    // Dumped before the first check, so the pictures are there to look at when a comparison fails.
    dump(s.name, "gl1", a);
    dump(s.name, "gles3", b);
    // A difference in size leaves this function at once, before b is indexed by a's length. The
    // caller's loop still goes on to the next scene.
    ASSERT_EQ(a.size(), b.size());
    size_t far = 0, drawn = 0, pixels = a.size() / 3;
    int worst = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        int d = 0;
        // The bytes are promoted to int before the subtraction, so a darker gles3 pixel gives a
        // negative number and not a wrapped one. The largest of the three channels counts: (200,
        // 10, 10) against (170, 10, 12) is 30 apart, which is beyond the limit.
        for (size_t k = i; k < i + 3; k++) d = std::max(d, std::abs(a[k] - b[k]));
        worst = std::max(worst, d);
        far += d > 24;
        // Any channel above zero counts as drawn, which takes the background to be black.
        drawn += a[i] || a[i + 1] || a[i + 2];
    }
    // Two black pictures would agree perfectly, so a scene that draws nothing would pass without
    // having tested anything.
    EXPECT_GT(drawn, 0u) << s.name << ": gl1 drew nothing, the scene shows nothing";
    // Multiplying instead of dividing keeps the limit exact in whole numbers: of 128x128 = 16384
    // pixels, 163 may be off (16300), but not 164 (16400).
    EXPECT_LE(far * 100, pixels) << s.name << ": " << far << " pixels more than 24 apart (worst "
                                 << worst << ")";
}

// The colour goes first because a vertex takes the one current when it is given. It also stays
// current afterwards, for whatever is drawn next without a colour of its own.
void vertexColor(float x, float y, float r, float g, float b, float a = 1) {
    zgl::color4f(r, g, b, a);
    zgl::vertex2f(x, y);
}

// Five vertices round (cx, cy) of radius 20, each a colour of its own.
void shape(zgl::Enum mode, float cx, float cy) {
    zgl::begin(mode);
    // The loop gives six vertices, 60 degrees apart. That makes three LINES, two TRIANGLES or two
    // quads of a QUAD_STRIP; QUADS uses the first four and must drop the two left over. Vertex 0
    // is (0.2, 0.1, 0) and vertex 3 is (1, 0.1, 0.6), so a wrong order of vertices shows in the
    // colours.
    for (int i = 0; i < 6; i++) {
        float a = (float)i / 6 * 6.2832f;
        vertexColor(cx + 20 * std::cos(a), cy + 20 * std::sin(a), i % 2 ? 1.0f : 0.2f,
                    i % 3 ? 0.9f : 0.1f, (float)i / 5);
    }
    zgl::end();
}

// A band twisting about the x axis, with normals, from x0 to x1 at height y.
void twistedBand(float x0, float x1, float y) {
    zgl::begin(zgl::QUAD_STRIP);
    // 25 pairs of vertices turn the band by half a circle. The normal (0, -sin a, cos a) stays at
    // right angles to the edge along (0, cos a, sin a). Half way, at i = 12, the band is seen edge
    // on with its normal along -y, and after that the normal points away from +z, so both sides of
    // the lighting are covered.
    for (int i = 0; i <= 24; i++) {
        float t = (float)i / 24, a = t * 3.1416f;
        float x = x0 + (x1 - x0) * t;
        zgl::normal3f(0, -std::sin(a), std::cos(a));
        zgl::vertex3f(x, y - 15 * std::cos(a), -15 * std::sin(a));
        zgl::vertex3f(x, y + 15 * std::cos(a), 15 * std::sin(a));
    }
    zgl::end();
}

// Scenes without textures. Coordinates are pixels of the 128x128 picture, except where a scene
// loads a projection of its own.
const Scene kGeometry[] = {
    {"points", [] {
         zgl::begin(zgl::POINTS);
         // A grid of 20 by 20 points, 6 pixels apart, from 4.5 to 118.5. The half puts a point on
         // the centre of a pixel, where rounding cannot move it to a neighbour.
         for (int i = 0; i < 400; i++) vertexColor(4.5f + (i % 20) * 6, 4.5f + (i / 20) * 6, 1, (i % 7) / 6.0f, 0.5f);
         zgl::end();
     }},
    {"lines", [] {
         shape(zgl::LINES, 30, 30);
         shape(zgl::LINE_STRIP, 90, 30);
         shape(zgl::LINE_LOOP, 30, 90);
         // The width can change only between begin and end pairs. It applies to the last loop,
         // while the three shapes before keep the width they were drawn with, even if they are
         // still waiting in a batch.
         zgl::lineWidth(3);
         shape(zgl::LINE_LOOP, 90, 90);
     }},
    {"triangles", [] {
         shape(zgl::TRIANGLES, 30, 30);
         shape(zgl::TRIANGLE_STRIP, 90, 30);
         shape(zgl::TRIANGLE_FAN, 30, 90);
         shape(zgl::POLYGON, 90, 90);
     }},
    {"quads", [] {
         shape(zgl::QUADS, 30, 30);
         shape(zgl::QUAD_STRIP, 90, 30);
         // Needed because the shapes left their last vertex's colour current, and rectf takes the
         // current one.
         zgl::color3f(0.3f, 0.6f, 0.9f);
         zgl::rectf(10, 70, 60, 120);
         zgl::begin(zgl::QUADS);
         // Four corner colours show along which diagonal a quad is cut. Through the first and
         // third corner the centre is a mix of red and blue, (0.5, 0, 0.5); through the other two
         // it is one of green and white, (0.5, 1, 0.5). The backends must cut alike to agree.
         vertexColor(70, 70, 1, 0, 0);
         vertexColor(120, 70, 0, 1, 0);
         vertexColor(120, 120, 0, 0, 1);
         vertexColor(70, 120, 1, 1, 1);
         zgl::end();
     }},
    {"nested-matrices", [] {
         zgl::translatef(64, 64, 0);
         for (int i = 0; i < 6; i++) {
             // The outer pair brings the matrix back to the picture's centre, so the six arms
             // stand at 60 degree steps, 35 pixels out, instead of adding up from one turn to the
             // next.
             zgl::pushMatrix();
             zgl::rotatef(i * 60.0f, 0, 0, 1);
             zgl::translatef(35, 0, 0);
             zgl::pushMatrix();
             // The transform given last acts first: the square is turned by 30 degrees and then
             // stretched, which skews it. The inner pop drops both, so the small square drawn
             // after it stays upright on its arm.
             zgl::scalef(1.5f, 0.5f, 1);
             zgl::rotatef(30, 0, 0, 1);
             zgl::color3f(1, i / 6.0f, 0.3f);
             zgl::rectf(-10, -10, 10, 10);
             zgl::popMatrix();
             zgl::color3f(0, 0.5f, 1);
             zgl::rectf(-3, -3, 3, 3);
             zgl::popMatrix();
         }
     }},
    {"perspective", [] {
         // The projection is replaced, not multiplied onto the one in place, and the mode goes
         // back to MODELVIEW so that the moves below apply to the scene.
         zgl::matrixMode(zgl::PROJECTION);
         zgl::loadIdentity();
         zgl::perspective(60, 1, 1, 500);
         zgl::matrixMode(zgl::MODELVIEW);
         zgl::translatef(0, 0, -200); // unclipped: GL splits clipped polygons its own way
         zgl::rotatef(50, 1, 0.3f, 0);
         shape(zgl::POLYGON, 0, 0);
         zgl::begin(zgl::QUADS);
         vertexColor(-50, -50, 1, 0, 0);
         vertexColor(50, -50, 0, 1, 0);
         vertexColor(50, 50, 0, 0, 1);
         vertexColor(-50, 50, 1, 1, 0, 0.5f);
         zgl::end();
     }},
    {"ortho-3d-rotation", [] {
         zgl::matrixMode(zgl::PROJECTION);
         zgl::loadIdentity();
         // The depth range of 200 either way leaves room for the shapes to turn out of the plane
         // without being cut off.
         zgl::ortho(-70, 70, -70, 70, -200, 200);
         zgl::matrixMode(zgl::MODELVIEW);
         zgl::rotatef(35, 1, 1, 0);
         shape(zgl::TRIANGLE_FAN, 0, 0);
         // The matrix is given column by column: the 0.2 adds a fifth of x to y, and the last
         // column moves by (10, 10). The loop's centre (20, 20) thus goes to (30, 34) before the
         // rotation; read row by row, it would land elsewhere. The temporary vector lives until
         // the call returns.
         zgl::multMatrixf(std::vector<float>{1, 0.2f, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 10, 0, 1}.data());
         shape(zgl::LINE_LOOP, 20, 20);
     }},
    {"lit-band", [] {
         zgl::enable(zgl::LIGHTING);
         zgl::enable(zgl::LIGHT0);
         zgl::enable(zgl::COLOR_MATERIAL);
         zgl::color4f(0.9f, 0.5f, 0.2f, 1);
         twistedBand(10, 118, 30);
         // With COLOR_MATERIAL off, the material keeps the last colour it followed, so the second
         // band is lit in the same orange as the first.
         zgl::disable(zgl::COLOR_MATERIAL);
         twistedBand(10, 118, 64);
         zgl::enable(zgl::COLOR_MATERIAL);
         // The scaling by (1, 0.6, 3) changes the normals' length as well, and with it the
         // brightness; NORMALIZE brings them back to length 1.
         zgl::enable(zgl::NORMALIZE);
         zgl::pushMatrix();
         // The move carries the band's height, and the band itself is drawn at y 0, so the scaling
         // and the turn act about its own axis.
         zgl::translatef(0, 98, 0);
         zgl::scalef(1, 0.6f, 3);
         zgl::rotatef(20, 1, 0, 0);
         zgl::color4f(0.3f, 0.8f, 0.9f, 1);
         twistedBand(10, 118, 0);
         zgl::popMatrix();
     }},
    {"lit-band-no-light0", [] {
         // Lighting is on with no light enabled, so what remains is the general ambient light: the
         // band must come out dim, neither black nor in its full colour.
         zgl::enable(zgl::LIGHTING);
         zgl::enable(zgl::COLOR_MATERIAL);
         zgl::color4f(0.9f, 0.9f, 0.9f, 1);
         twistedBand(10, 118, 64);
     }},
    {"blending", [] {
         zgl::enable(zgl::BLEND);
         const zgl::Enum funcs[][2] = {{zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA},
                                       {zgl::SRC_ALPHA, zgl::ONE},
                                       {zgl::ONE, zgl::ONE},
                                       {zgl::DST_COLOR, zgl::ZERO}};
         zgl::color3f(0.3f, 0.3f, 0.6f);
         zgl::rectf(0, 0, 128, 64);
         // Four strips, 40 wide at steps of 32, overlap their neighbours by 8 pixels and lie half
         // over the blue ground and half over the bare background. With the first function, red
         // over the ground is 0.9 * 0.4 + 0.3 * 0.6 = 0.54. The last one multiplies by what is
         // there, so it leaves black black.
         for (int i = 0; i < 4; i++) {
             zgl::blendFunc(funcs[i][0], funcs[i][1]);
             zgl::color4f(0.9f, 0.6f, 0.1f, 0.4f);
             zgl::rectf(i * 32.0f, 10, i * 32.0f + 40, 100);
         }
     }},
    {"alpha-test", [] {
         const zgl::Enum funcs[] = {zgl::NEVER, zgl::LESS, zgl::EQUAL, zgl::LEQUAL,
                                    zgl::GREATER, zgl::NOTEQUAL, zgl::GEQUAL, zgl::ALWAYS};
         zgl::enable(zgl::ALPHA_TEST);
         // Alpha runs from 0 at the left to 1 at the right, so a comparison with 0.5 shows as a
         // band cut half way: LESS keeps the left part, GREATER the right. Bands are 14 high at
         // steps of 16, which keeps them apart; the NEVER band stays empty and the ALWAYS band is
         // whole.
         for (int i = 0; i < 8; i++) {
             zgl::alphaFunc(funcs[i], i == 2 ? 1.0f : 0.5f);
             zgl::begin(zgl::QUADS);
             vertexColor(0, i * 16.0f, 1, 1, 1, 0);
             vertexColor(128, i * 16.0f, 0.5f, 1, 0, 1);
             vertexColor(128, i * 16.0f + 14, 0.5f, 1, 0, 1);
             vertexColor(0, i * 16.0f + 14, 1, 1, 1, 0);
             zgl::end();
         }
     }},
    {"polygon-mode-line-and-discard", [] {
         zgl::polygonMode(zgl::FRONT_AND_BACK, zgl::LINE);
         shape(zgl::TRIANGLES, 30, 30);
         zgl::color3f(1, 1, 0);
         zgl::rectf(70, 10, 120, 60);
         // Filling is restored before the last shape, which would otherwise come out as an
         // outline.
         zgl::polygonMode(zgl::FRONT_AND_BACK, zgl::FILL);
         // The rectangle covers the whole picture, so if discarding failed on one backend the two
         // could not be mistaken for alike. Turning it off again has to take effect before the
         // last polygon.
         zgl::enable(zgl::RASTERIZER_DISCARD);
         zgl::rectf(0, 0, 128, 128); // not drawn
         zgl::disable(zgl::RASTERIZER_DISCARD);
         shape(zgl::POLYGON, 64, 96);
     }},
    {"large-batch", [] {
         // Far more vertices than one stream buffer holds, in one state.
         zgl::begin(zgl::TRIANGLES);
         // 90000 vertices. After 16384 triangles the positions start again, so later ones paint
         // over earlier ones: at the corner, i = 0 has no red and i = 16384 has full red.
         // Splitting the batch must keep that order and not cut a triangle in two.
         for (int i = 0; i < 30000; i++) {
             float x = (float)(i % 128), y = (float)((i / 128) % 128);
             vertexColor(x, y, (i % 5) / 4.0f, (i % 11) / 10.0f, (i % 3) / 2.0f);
             zgl::vertex2f(x + 3, y);
             zgl::vertex2f(x, y + 3);
         }
         zgl::end();
     }},
};

TEST(BackendPictures, Geometry) {
    for (const Scene& s : kGeometry) expectAlike(s);
}

// A 4x4 texture of the format, texels varied in every channel.
unsigned makeTexture(zgl::Enum format) {
    int n = format == zgl::RGBA ? 4 : format == zgl::RGB ? 3 : format == zgl::LUMINANCE_ALPHA ? 2 : 1;
    std::vector<uint8_t> texels(16 * (size_t)n);
    // Bytes climb by 53 and wrap at 256: 40, 93, 146, 199, 252, 49 and so on. Neighbouring
    // channels and texels thus differ clearly, and a swapped channel or a shifted row shows.
    for (size_t i = 0; i < texels.size(); i++) texels[i] = (uint8_t)((i * 53 + 40) % 256);
    unsigned t = 0;
    zgl::genTextures(1, &t);
    zgl::bindTexture(zgl::TEXTURE_2D, t);
    // Only level 0 is filled, and the default minifying filter reads mipmaps, which would make the
    // texture incomplete and leave it unused. NEAREST also keeps the texels' edges hard.
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::NEAREST);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::NEAREST);
    // The rows follow each other without padding, and this says so whatever the number of bytes in
    // a row.
    zgl::pixelStorei(zgl::UNPACK_ALIGNMENT, 1);
    zgl::texImage2D(zgl::TEXTURE_2D, 0, (int)format, 4, 4, 0, format, zgl::UNSIGNED_BYTE, texels.data());
    return t;
}

// The texture is spread once over the square, with (0, 0) at the corner (x, y). A coordinate goes
// before its vertex, as the vertex takes the current one; the comma keeps that order.
void texturedQuad(float x, float y, float size) {
    zgl::begin(zgl::QUADS);
    zgl::texCoord2f(0, 0), zgl::vertex2f(x, y);
    zgl::texCoord2f(1, 0), zgl::vertex2f(x + size, y);
    zgl::texCoord2f(1, 1), zgl::vertex2f(x + size, y + size);
    zgl::texCoord2f(0, 1), zgl::vertex2f(x, y + size);
    zgl::end();
}

TEST(BackendPictures, TextureFormatsUnderEachEnvironment) {
    const zgl::Enum formats[] = {zgl::RGBA, zgl::RGB, zgl::ALPHA, zgl::LUMINANCE, zgl::LUMINANCE_ALPHA};
    const zgl::Enum modes[] = {zgl::MODULATE, zgl::REPLACE, zgl::DECAL, zgl::ADD};
    for (zgl::Enum format : formats)
        for (zgl::Enum mode : modes) {
            bool decalDefined = format == zgl::RGBA || format == zgl::RGB;
            // GL defines DECAL for RGB and RGBA alone, so elsewhere the backends could differ and
            // both be right. That leaves 17 of the 20 pairs.
            if (mode == zgl::DECAL && !decalDefined) continue;
            std::string name = "texture-" + std::to_string(format) + "-" + std::to_string(mode);
            // The scene borrows the name's characters, which outlive the call; format and mode are
            // copied into the closure.
            expectAlike({name.c_str(), [=] {
                             // The blue ground with blending makes the resulting alpha visible:
                             // the pictures hold only RGB, and a wrong alpha would otherwise go
                             // unseen.
                             zgl::color3f(0.2f, 0.2f, 0.7f);
                             zgl::rectf(0, 0, 128, 128);
                             zgl::enable(zgl::BLEND);
                             zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
                             makeTexture(format);
                             zgl::texEnvi(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, (int)mode);
                             zgl::enable(zgl::TEXTURE_2D);
                             zgl::color4f(0.9f, 0.6f, 0.3f, 0.7f);
                             texturedQuad(10, 10, 100);
                         }});
        }
}

const Scene kTextureCases[] = {
    {"texture-incomplete-draws-untextured", [] {
         makeTexture(zgl::RGBA);
         // Asking for mipmaps with only level 0 present makes the texture incomplete, and GL then
         // draws as if texturing were off. Texture 0, bound for the second square, has no image
         // and is treated alike, so both come out in plain green.
         zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR_MIPMAP_LINEAR);
         zgl::enable(zgl::TEXTURE_2D);
         zgl::color3f(0.2f, 0.8f, 0.4f);
         texturedQuad(10, 10, 50);
         zgl::bindTexture(zgl::TEXTURE_2D, 0);
         texturedQuad(64, 64, 50);
     }},
    {"texture-floats-mipmaps-matrix", [] {
         std::vector<float> texels(16 * 16 * 4);
         for (size_t i = 0; i < texels.size(); i++) texels[i] = (float)((i * 37) % 101) / 100;
         unsigned t = 0;
         zgl::genTextures(1, &t);
         zgl::bindTexture(zgl::TEXTURE_2D, t);
         zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::NEAREST);
         zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::NEAREST);
         zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_S, zgl::CLAMP);
         zgl::build2DMipmaps(zgl::TEXTURE_2D, 4, 16, 16, zgl::RGBA, zgl::FLOAT, texels.data());
         zgl::enable(zgl::TEXTURE_2D);
         texturedQuad(0, 0, 64);
         zgl::matrixMode(zgl::TEXTURE);
         // The scaling acts first, then the move: s from 0 to 1 becomes 0.25 to 2.25 and t becomes
         // 0 to 2. So s runs past the edge into CLAMP, while t, left at its default, repeats.
         zgl::translatef(0.25f, 0, 0);
         zgl::scalef(2, 2, 1);
         // The mode is put back, or later matrix calls would move the texture instead of the
         // scene.
         zgl::matrixMode(zgl::MODELVIEW);
         texturedQuad(64, 64, 64);
     }},
    // CLAMP's clear border blends in over half a texel of the level read:
    // squeezed one way, a level's texels span several pixels the other way.
    {"texture-clamp-border-in-mipmaps", [] {
         std::vector<uint8_t> texels(64 * 64 * 4, 255);
         // Green rises by 4 from column to column, 0 to 252, and the other channels are full, so a
         // shift along s shows as a change of green.
         for (size_t i = 0; i < texels.size(); i += 4) texels[i + 1] = (uint8_t)(i / 4 % 64 * 4);
         unsigned t = 0;
         zgl::genTextures(1, &t);
         zgl::bindTexture(zgl::TEXTURE_2D, t);
         zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR_MIPMAP_LINEAR);
         zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::LINEAR);
         zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_S, zgl::CLAMP);
         zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_T, zgl::CLAMP);
         zgl::build2DMipmaps(zgl::TEXTURE_2D, 4, 64, 64, zgl::RGBA, zgl::UNSIGNED_BYTE, texels.data());
         zgl::enable(zgl::TEXTURE_2D);
         // The first quad squeezes 64 texels into 16 pixels across, four to a pixel, so level 2
         // with its 16 texels is read. Down its 120 pixels such a texel is 7.5 pixels tall, and
         // half of one at the edge is 3.75 pixels of border, enough to see.
         const float quads[][4] = {{4, 4, 20, 124},   {28, 4, 36, 124},  {44, 4, 124, 20},
                                   {44, 28, 124, 34}, {44, 42, 68, 124}, {76, 42, 124, 90}};
         for (const float* q : quads) {
             zgl::begin(zgl::QUADS);
             zgl::texCoord2f(0, 0), zgl::vertex2f(q[0], q[1]);
             zgl::texCoord2f(1, 0), zgl::vertex2f(q[2], q[1]);
             zgl::texCoord2f(1, 1), zgl::vertex2f(q[2], q[3]);
             zgl::texCoord2f(0, 1), zgl::vertex2f(q[0], q[3]);
             zgl::end();
         }
     }},
    {"copy-tex-sub-image", [] {
         shape(zgl::POLYGON, 20, 20);
         unsigned t = 0;
         zgl::genTextures(1, &t);
         zgl::bindTexture(zgl::TEXTURE_2D, t);
         zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::NEAREST);
         zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::NEAREST);
         // Null data reserves the 64x64 image without filling it; the copy below writes into an
         // image that must already exist.
         zgl::texImage2D(zgl::TEXTURE_2D, 0, zgl::RGB8, 64, 64, 0, zgl::RGB, zgl::UNSIGNED_BYTE, nullptr);
         zgl::copyTexSubImage2D(zgl::TEXTURE_2D, 0, 0, 0, 0, 0, 64, 64);
         // Clearing comes after the copy and wipes the polygon itself, so what the picture shows
         // can come only from the texture.
         zgl::clear(zgl::COLOR_BUFFER_BIT);
         zgl::enable(zgl::TEXTURE_2D);
         zgl::color3f(1, 1, 1);
         texturedQuad(64, 64, 64);
     }},
};

TEST(BackendPictures, TextureCases) {
    for (const Scene& s : kTextureCases) expectAlike(s);
}

// A mesh of geometry in the caller's colour, another with colour, matrix
// ops and the first nested inside it.
const Scene kMeshes[] = {
    {"meshes-nested-with-matrices", [] {
         unsigned m = zgl::createMeshes(2);
         zgl::beginMesh(m);
         // The triangle sets no colour and takes the one current when the mesh is drawn, not when
         // it is recorded. The loop after it brings its own colours.
         zgl::begin(zgl::TRIANGLES);
         zgl::vertex2f(-10, -10), zgl::vertex2f(10, -10), zgl::vertex2f(0, 10);
         zgl::end();
         shape(zgl::LINE_LOOP, 0, 0);
         zgl::endMesh();
         zgl::beginMesh(m + 1);
         zgl::pushMatrix();
         zgl::translatef(30, 0, 0);
         zgl::rotatef(45, 0, 0, 1);
         zgl::drawMesh(m);
         zgl::popMatrix();
         zgl::color3f(0, 1, 0.5f);
         // This move stands outside the push and pop, so the inner mesh is drawn twice in
         // different places: first 30 to the right and turned by 45 degrees, then 30 along y and
         // upright.
         zgl::translatef(0, 30, 0);
         zgl::drawMesh(m);
         zgl::endMesh();
         zgl::color3f(1, 0, 0); // the mesh's triangle is drawn in this, then in green
         zgl::translatef(30, 30, 0);
         zgl::drawMesh(m + 1);
         zgl::translatef(40, 20, 0);
         zgl::drawMesh(m + 1); // starts green: the mesh left its colour current
         zgl::deleteMeshes(m, 2);
     }},
};

TEST(BackendPictures, Meshes) {
    for (const Scene& s : kMeshes) expectAlike(s);
}

const Scene kArrays[] = {
    {"client-arrays", [] {
         std::vector<float> positions, colors;
         // 21 columns of two vertices make the 42 of the strip, with four colour values to a
         // vertex. The far edge steps by 5 in threes, so a wrong stride shows in the outline.
         for (int i = 0; i <= 20; i++) {
             positions.insert(positions.end(), {10 + i * 5.0f, 20, 10 + i * 5.0f, 50 + (i % 3) * 5.0f});
             colors.insert(colors.end(), {1, i / 20.0f, 0, 1, 0, 0.5f, i / 20.0f, 1});
         }
         zgl::enableClientState(zgl::VERTEX_ARRAY);
         zgl::enableClientState(zgl::COLOR_ARRAY);
         // A stride of 0 means values packed without gaps. The pointers lead into the vectors,
         // which must not grow before the draw has read them.
         zgl::vertexPointer(2, zgl::FLOAT, 0, positions.data());
         zgl::colorPointer(4, zgl::FLOAT, 0, colors.data());
         zgl::drawArrays(zgl::TRIANGLE_STRIP, 0, 42);
         // With the colour array off, the second strip takes its colour from color3f.
         zgl::disableClientState(zgl::COLOR_ARRAY);
         // The same positions moved up, from a buffer, interleaved with z.
         std::vector<float> xyz;
         for (size_t i = 0; i < positions.size(); i += 2) xyz.insert(xyz.end(), {positions[i], positions[i + 1] + 60, 0});
         unsigned buffer = 0;
         zgl::genBuffers(1, &buffer);
         zgl::bindBuffer(zgl::ARRAY_BUFFER, buffer);
         zgl::bufferData(zgl::ARRAY_BUFFER, (long)(xyz.size() * sizeof(float)), xyz.data(), zgl::STATIC_DRAW);
         // With a buffer bound, the null pointer means offset 0 in it. The binding is noted at
         // this call, so unbinding on the next line does not detach the positions.
         zgl::vertexPointer(3, zgl::FLOAT, 0, nullptr);
         zgl::bindBuffer(zgl::ARRAY_BUFFER, 0);
         zgl::color3f(0.4f, 0.7f, 1);
         // Starting at 2 and taking 38 leaves out the first and the last column, so a backend that
         // ignored the start would draw the strip 5 pixels off.
         zgl::drawArrays(zgl::TRIANGLE_STRIP, 2, 38);
         zgl::disableClientState(zgl::VERTEX_ARRAY);
         zgl::deleteBuffers(1, &buffer);
     }},
};

TEST(BackendPictures, ClientArrays) {
    for (const Scene& s : kArrays) expectAlike(s);
}

// A soft disc's texture (white, its coverage in alpha, clear round it), as
// the font's glyphs are made, bound and on.
void softDiscTexture() {
    std::vector<uint8_t> texels(64 * 64 * 4, 0);
    for (int y = 3; y < 60; y++)
        for (int x = 3; x < 60; x++) {
            uint8_t* t = &texels[(size_t)(y * 64 + x) * 4];
            t[0] = t[1] = t[2] = 255;
            float d = std::hypot(x - 32.0f, y - 32.0f);
            // Coverage is full up to about 21.6 texels from the centre and falls to 0 at 28: at 24
            // it is (28 - 24) * 40 = 160. The clamp comes before the cast, as values below 0 or
            // above 255 do not fit a byte.
            t[3] = (uint8_t)std::max(0.0f, std::min(255.0f, (28 - d) * 40));
        }
    unsigned t = 0;
    zgl::genTextures(1, &t);
    zgl::bindTexture(zgl::TEXTURE_2D, t);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::LINEAR);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR);
    zgl::texImage2D(zgl::TEXTURE_2D, 0, 4, 64, 64, 0, zgl::RGBA, zgl::UNSIGNED_BYTE, texels.data());
    zgl::enable(zgl::TEXTURE_2D);
}

// 400 faint layers of one colour, stacked in depth and seen at a slant, as
// the logo draws its glow: one level of rounding a layer the same way adds
// up to a shift no single layer shows. Drawn one quad at a time and from an
// ES buffer (the direct draws' program).
TEST(BackendPictures, FaintLayersInPerspectiveSettleAsOnGl1) {
    for (bool fromBuffer : {false, true}) {
        auto scene = [&] {
            zgl::enable(zgl::BLEND);
            zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
            softDiscTexture();
            zgl::matrixMode(zgl::PROJECTION);
            zgl::loadIdentity();
            zgl::perspective(90, 1, 1, 1000);
            zgl::matrixMode(zgl::MODELVIEW);
            zgl::loadIdentity();
            zgl::translatef(-64, -64, -564);
            zgl::rotatef(30, 0, 1, 0);
            // Two triangles, with x, y, s and t for a vertex. Both ways of drawing read this one
            // array, so any difference between them comes from the path taken.
            const float quad[] = {0, 0, 0, 0, 128, 0, 1, 0, 128, 128, 1, 1, 0, 0, 0, 0, 128, 128, 1, 1, 0, 128, 0, 1};
            unsigned buffer = 0;
            if (fromBuffer) {
                zgl::genBuffers(1, &buffer);
                zgl::bindBuffer(zgl::ARRAY_BUFFER, buffer);
                zgl::bufferData(zgl::ARRAY_BUFFER, (long)sizeof quad, quad, zgl::STATIC_DRAW);
                zgl::enableClientState(zgl::VERTEX_ARRAY);
                zgl::enableClientState(zgl::TEXTURE_COORD_ARRAY);
                zgl::vertexPointer(2, zgl::FLOAT, 4 * sizeof(float), nullptr);
                // A vertex is 16 bytes, and its texture coordinates start 8 bytes in. The buffer
                // stays bound until the layers are drawn.
                zgl::texCoordPointer(2, zgl::FLOAT, 4 * sizeof(float), (void*)(2 * sizeof(float)));
            }
            for (int i = 0; i < 400; i++) {
                // Layer 100 is a strong white one and the rest are faint. At an alpha of 0.02 a
                // layer moves a channel by a fiftieth of what is left: 25 levels short of the
                // goal, that is half a level, so the way of rounding decides where the stack
                // settles.
                if (i == 100) zgl::color4f(1, 1, 1, 0.7f);
                else zgl::color4f(1, 0.9f, 0, 0.02f);
                if (fromBuffer) {
                    zgl::drawArrays(zgl::TRIANGLES, 0, 6);
                } else {
                    zgl::begin(zgl::TRIANGLES);
                    for (int k = 0; k < 6; k++) {
                        zgl::texCoord2f(quad[k * 4 + 2], quad[k * 4 + 3]);
                        zgl::vertex2f(quad[k * 4], quad[k * 4 + 1]);
                    }
                    zgl::end();
                }
                // The steps add up along the slanted axis, about 2.17 nearer to the eye a layer.
                // From layer 261 on the left edge is past the near plane, and from 290 on the
                // whole quad is, so clipping is part of the scene.
                zgl::translatef(0, 0, 2.5f);
            }
            if (fromBuffer) {
                zgl::disableClientState(zgl::VERTEX_ARRAY);
                zgl::disableClientState(zgl::TEXTURE_COORD_ARRAY);
                zgl::bindBuffer(zgl::ARRAY_BUFFER, 0);
                zgl::deleteBuffers(1, &buffer);
            }
        };
        std::vector<uint8_t> gl1 = drawnBy(Renderer::gl1, scene);
        std::vector<uint8_t> gles3 = drawnBy(Renderer::gles3, scene);
        double mean = PictureDiff::meanChannelOffset(gl1, gles3);
        // Much tighter than the limits of expectAlike: a stack that was 5 levels off throughout
        // would pass its 24 levels, but not a mean of 0.1. The second check holds single places to
        // 2 levels, with a share of 0.001 allowed beyond.
        EXPECT_LE(mean, 0.1) << (fromBuffer ? "from a buffer" : "one quad at a time")
                             << ": a channel's mean " << mean << " levels off gl1's";
        EXPECT_LE(PictureDiff::fractionBeyond(gl1, gles3, 2), 0.001);
    }
}

} // namespace
