// What zgl's queries answer after the same calls on gl1 and on gles3: the
// emulated state must read back as fixed-function GL's does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/BackendContext.h"
#include "zgl/zgl.h"

namespace {

using zgl::Renderer;

// Names and values are parallel: add() pushes to both, so index i is one reading. Two Readings are
// matched by index alone, and a name serves only to label a failure, so a read callback has to add
// the same readings in the same order on both backends. Doubles let flags, ints and floats share
// one comparison.
struct Reading {
    std::vector<std::string> names;
    std::vector<double> values;
    void add(const std::string& name, double v) {
        names.push_back(name);
        values.push_back(v);
    }
};

// Runs calls on a fresh context of each backend, then read; expects the
// same readings (within tol, for matrix arithmetic).
void expectSameReadings(const std::function<void()>& calls,
                        const std::function<void(Reading&)>& read, double tol = 0) {
    // The readings are plain numbers that outlive both contexts, so they can be compared once the
    // second context is gone.
    Reading r[2];
    for (int i = 0; i < 2; i++) {
        // Pass 0 is gl1 and pass 1 gles3. The context has to exist before calls() makes its first
        // zgl call, and it ends with the loop body, so the second pass doesn't run on top of the
        // first one's context.
        BackendContext context(i ? Renderer::gles3 : Renderer::gl1, 64, 64);
        calls();
        read(r[i]);
    }
    // Equal counts are needed before both vectors are indexed together. A mismatch returns from
    // this helper only; the test that called it goes on. With tol 0, EXPECT_NEAR accepts only
    // equal values.
    ASSERT_EQ(r[0].values.size(), r[1].values.size());
    for (size_t i = 0; i < r[0].values.size(); i++)
        EXPECT_NEAR(r[0].values[i], r[1].values[i], tol) << r[0].names[i];
}

// One query: n is how many of the values it yields are recorded, and can be at most 16, the size
// of the buffers in the two readers below.
struct Named {
    zgl::Enum what;
    const char* name;
    int n;
};

void readIntegers(Reading& r, std::initializer_list<Named> names) {
    for (const Named& q : names) {
        // Zeroed anew for each query, so one that writes nothing reads as 0 and not as garbage or
        // the previous answer.
        int v[16] = {};
        zgl::getIntegerv(q.what, v);
        for (int i = 0; i < q.n; i++) r.add(std::string(q.name) + "[" + std::to_string(i) + "]", v[i]);
    }
}

// Records each query twice, through getFloatv and then getDoublev, so a name with n values adds 2n
// readings: a matrix adds 32.
void readFloats(Reading& r, std::initializer_list<Named> names) {
    for (const Named& q : names) {
        float v[16] = {};
        zgl::getFloatv(q.what, v);
        for (int i = 0; i < q.n; i++) r.add(std::string(q.name) + "[" + std::to_string(i) + "]", v[i]);
        double d[16] = {};
        zgl::getDoublev(q.what, d);
        for (int i = 0; i < q.n; i++) r.add(std::string(q.name) + " as double", d[i]);
    }
}

// With no calls made, the readings are what creating a 64 by 64 context leaves behind.
TEST(BackendState, DefaultsOfAFreshContext) {
    expectSameReadings([] {}, [](Reading& r) {
        for (zgl::Enum cap : {zgl::LIGHTING, zgl::LIGHT0, zgl::COLOR_MATERIAL, zgl::NORMALIZE, zgl::FOG,
                              zgl::ALPHA_TEST, zgl::TEXTURE_2D, zgl::COLOR_LOGIC_OP, zgl::COLOR_SUM,
                              zgl::DITHER, zgl::STENCIL_TEST, zgl::RASTERIZER_DISCARD,
                              zgl::SCISSOR_TEST, zgl::BLEND, zgl::DEPTH_TEST, zgl::CULL_FACE,
                              zgl::VERTEX_ARRAY, zgl::COLOR_ARRAY, zgl::TEXTURE_COORD_ARRAY,
                              zgl::NORMAL_ARRAY})
            r.add("isEnabled " + std::to_string(cap), zgl::isEnabled(cap));
        readIntegers(r, {{zgl::MATRIX_MODE, "MATRIX_MODE", 1}, {zgl::TEXTURE_BINDING_2D, "TEXTURE_BINDING_2D", 1}, {zgl::VIEWPORT, "VIEWPORT", 4},
                         {zgl::BLEND_SRC, "BLEND_SRC", 1}, {zgl::BLEND_DST, "BLEND_DST", 1},
                         {zgl::BLEND_SRC_RGB, "BLEND_SRC_RGB", 1}, {zgl::BLEND_DST_ALPHA, "BLEND_DST_ALPHA", 1},
                         {zgl::BLEND_EQUATION_RGB, "BLEND_EQUATION_RGB", 1},
                         {zgl::BLEND_EQUATION_ALPHA, "BLEND_EQUATION_ALPHA", 1},
                         {zgl::DEPTH_FUNC, "DEPTH_FUNC", 1}, {zgl::DEPTH_WRITEMASK, "DEPTH_WRITEMASK", 1},
                         {zgl::COLOR_WRITEMASK, "COLOR_WRITEMASK", 4}, {zgl::ALPHA_TEST_FUNC, "ALPHA_TEST_FUNC", 1},
                         {zgl::POLYGON_MODE, "POLYGON_MODE", 2}, {zgl::RENDER_MODE, "RENDER_MODE", 1},
                         {zgl::LIST_BASE, "LIST_BASE", 1}, {zgl::LIST_INDEX, "LIST_INDEX", 1},
                         {zgl::SHADE_MODEL, "SHADE_MODEL", 1}, {zgl::MODELVIEW_STACK_DEPTH, "MODELVIEW_STACK_DEPTH", 1},
                         {zgl::ARRAY_BUFFER_BINDING, "ARRAY_BUFFER_BINDING", 1},
                         {zgl::VERTEX_ARRAY_SIZE, "VERTEX_ARRAY_SIZE", 1}, {zgl::VERTEX_ARRAY_TYPE, "VERTEX_ARRAY_TYPE", 1},
                         {zgl::PACK_ALIGNMENT, "PACK_ALIGNMENT", 1}, {zgl::UNPACK_ALIGNMENT, "UNPACK_ALIGNMENT", 1},
                         {zgl::RED_BITS, "RED_BITS", 1}, {zgl::ALPHA_BITS, "ALPHA_BITS", 1},
                         {zgl::DEPTH_BITS, "DEPTH_BITS", 1}, {zgl::STENCIL_BITS, "STENCIL_BITS", 1}});
        // The counts add up to 36, which makes 72 readings with the double versions.
        readFloats(r, {{zgl::CURRENT_COLOR, "CURRENT_COLOR", 4}, {zgl::CURRENT_NORMAL, "CURRENT_NORMAL", 3},
                       {zgl::CURRENT_TEXTURE_COORDS, "CURRENT_TEXTURE_COORDS", 4},
                       {zgl::CURRENT_RASTER_POSITION, "CURRENT_RASTER_POSITION", 4},
                       {zgl::COLOR_CLEAR_VALUE, "COLOR_CLEAR_VALUE", 4}, {zgl::ALPHA_TEST_REF, "ALPHA_TEST_REF", 1},
                       {zgl::MODELVIEW_MATRIX, "MODELVIEW_MATRIX", 16}});
        int env = 0;
        zgl::getTexEnviv(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, &env);
        r.add("TEXTURE_ENV_MODE", env);
        // Read last because GL holds an error until it is asked for: a query above that one
        // backend rejects and the other accepts shows up here.
        r.add("error", zgl::getError());
    });
}

TEST(BackendState, ReadingsAfterSets) {
    // Static, so the lambdas can use it without capturing it, and so the address given to
    // colorPointer stays valid and the same through both runs.
    static std::vector<float> positions(12);
    expectSameReadings(
        [] {
            zgl::enable(zgl::LIGHTING);
            zgl::enable(zgl::COLOR_MATERIAL);
            zgl::enable(zgl::BLEND);
            zgl::enable(zgl::SCISSOR_TEST);
            zgl::enable(zgl::ALPHA_TEST);
            zgl::enable(zgl::TEXTURE_2D);
            zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
            zgl::depthFunc(zgl::LEQUAL);
            zgl::alphaFunc(zgl::GREATER, 0.25f);
            zgl::colorMask(1, 0, 1, 0);
            zgl::clearColor(0.5f, 0.25f, 0.125f, 1);
            zgl::viewport(3, 4, 50, 40);
            zgl::polygonMode(zgl::FRONT_AND_BACK, zgl::LINE);
            zgl::texEnvi(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, zgl::REPLACE);
            // Attributes set between begin and end stay current afterwards, which is what the
            // CURRENT_ readings check. A single vertex completes no triangle, so nothing is drawn.
            zgl::begin(zgl::TRIANGLES);
            zgl::color4f(0.1f, 0.2f, 0.3f, 0.4f);
            zgl::normal3f(0, 1, 0);
            zgl::texCoord4f(0.5f, 0.25f, 0, 2);
            zgl::vertex2f(0, 0);
            zgl::end();
            unsigned t = 0;
            zgl::genTextures(1, &t);
            zgl::bindTexture(zgl::TEXTURE_2D, t);
            unsigned b = 0;
            zgl::genBuffers(1, &b);
            zgl::bindBuffer(zgl::ARRAY_BUFFER, b);
            zgl::enableClientState(zgl::VERTEX_ARRAY);
            // With a buffer bound, the last argument is a byte offset into it: 24 is the third
            // vertex at a stride of 12, three floats each. The call also ties the array to buffer
            // b, so unbinding next leaves VERTEX_ARRAY_BUFFER_BINDING at b while
            // ARRAY_BUFFER_BINDING reads 0.
            zgl::vertexPointer(3, zgl::FLOAT, 12, (const void*)24);
            // Has to come before colorPointer, or the address of positions would be taken as an
            // offset into b.
            zgl::bindBuffer(zgl::ARRAY_BUFFER, 0);
            zgl::enableClientState(zgl::COLOR_ARRAY);
            zgl::colorPointer(4, zgl::UNSIGNED_BYTE, 0, positions.data());
            zgl::matrixMode(zgl::PROJECTION);
            // There is no loadIdentity, so ortho and perspective multiply onto one another and
            // PROJECTION_MATRIX reads back their product, order included.
            zgl::ortho(0, 64, 64, 0, -1, 1);
            zgl::perspective(45, 1.5, 0.5, 100);
            zgl::matrixMode(zgl::TEXTURE);
            zgl::scalef(2, 3, 1);
            zgl::matrixMode(zgl::MODELVIEW);
            // Left unpopped on purpose of the reading: the modelview stack is then 2 deep and the
            // projection stack still 1. The transforms below change only the top entry.
            zgl::pushMatrix();
            zgl::translatef(1, 2, 3);
            // The axis (1, 2, 3) is not of unit length, so the matrices agree only if both
            // backends normalize it.
            zgl::rotatef(33, 1, 2, 3);
            zgl::scalef(2, 0.5f, 1);
        },
        [](Reading& r) {
            // Each capability is asked for twice, since getBooleanv must give the same answer as
            // isEnabled does, client arrays included.
            for (zgl::Enum cap : {zgl::LIGHTING, zgl::COLOR_MATERIAL, zgl::BLEND, zgl::SCISSOR_TEST,
                                  zgl::ALPHA_TEST, zgl::TEXTURE_2D, zgl::VERTEX_ARRAY, zgl::COLOR_ARRAY}) {
                r.add("isEnabled " + std::to_string(cap), zgl::isEnabled(cap));
                zgl::Boolean on = 0;
                zgl::getBooleanv(cap, &on);
                r.add("getBooleanv " + std::to_string(cap), on);
            }
            readIntegers(r, {{zgl::VIEWPORT, "VIEWPORT", 4}, {zgl::BLEND_SRC, "BLEND_SRC", 1},
                             {zgl::BLEND_DST_RGB, "BLEND_DST_RGB", 1}, {zgl::BLEND_SRC_ALPHA, "BLEND_SRC_ALPHA", 1},
                             {zgl::DEPTH_FUNC, "DEPTH_FUNC", 1}, {zgl::COLOR_WRITEMASK, "COLOR_WRITEMASK", 4},
                             {zgl::ALPHA_TEST_FUNC, "ALPHA_TEST_FUNC", 1}, {zgl::POLYGON_MODE, "POLYGON_MODE", 2},
                             {zgl::MATRIX_MODE, "MATRIX_MODE", 1}, {zgl::MODELVIEW_STACK_DEPTH, "MODELVIEW_STACK_DEPTH", 1},
                             {zgl::PROJECTION_STACK_DEPTH, "PROJECTION_STACK_DEPTH", 1},
                             {zgl::ARRAY_BUFFER_BINDING, "ARRAY_BUFFER_BINDING", 1},
                             {zgl::VERTEX_ARRAY_SIZE, "VERTEX_ARRAY_SIZE", 1}, {zgl::VERTEX_ARRAY_STRIDE, "VERTEX_ARRAY_STRIDE", 1},
                             {zgl::VERTEX_ARRAY_BUFFER_BINDING, "VERTEX_ARRAY_BUFFER_BINDING", 1},
                             {zgl::COLOR_ARRAY_SIZE, "COLOR_ARRAY_SIZE", 1}, {zgl::COLOR_ARRAY_TYPE, "COLOR_ARRAY_TYPE", 1},
                             {zgl::COLOR_ARRAY_BUFFER_BINDING, "COLOR_ARRAY_BUFFER_BINDING", 1}});
            int bound = 0;
            zgl::getIntegerv(zgl::TEXTURE_BINDING_2D, &bound);
            // Recorded as a flag because the number is whatever genTextures handed out, which need
            // not match between backends.
            r.add("a texture bound", bound != 0);
            readFloats(r, {{zgl::CURRENT_COLOR, "CURRENT_COLOR", 4}, {zgl::CURRENT_NORMAL, "CURRENT_NORMAL", 3},
                           {zgl::CURRENT_TEXTURE_COORDS, "CURRENT_TEXTURE_COORDS", 4},
                           {zgl::COLOR_CLEAR_VALUE, "COLOR_CLEAR_VALUE", 4}, {zgl::ALPHA_TEST_REF, "ALPHA_TEST_REF", 1},
                           {zgl::MODELVIEW_MATRIX, "MODELVIEW_MATRIX", 16},
                           {zgl::PROJECTION_MATRIX, "PROJECTION_MATRIX", 16},
                           {zgl::TEXTURE_MATRIX, "TEXTURE_MATRIX", 16}});
            void* p = nullptr;
            zgl::getPointerv(zgl::VERTEX_ARRAY_POINTER, &p);
            // This pointer is really the offset 24 set above, so its number can be compared
            // directly.
            r.add("VERTEX_ARRAY_POINTER", (double)reinterpret_cast<uintptr_t>(p));
            zgl::getPointerv(zgl::COLOR_ARRAY_POINTER, &p);
            r.add("COLOR_ARRAY_POINTER is the array", p == positions.data());
            int env = 0;
            zgl::getTexEnviv(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, &env);
            r.add("TEXTURE_ENV_MODE", env);
            // Projects with the matrices and viewport just read back, so an error in any of them
            // also moves the window coordinates. These sums, like the matrices, are why this test
            // allows 1e-5.
            double model[16], projection[16], w[3] = {};
            int viewport[4];
            zgl::getDoublev(zgl::MODELVIEW_MATRIX, model);
            zgl::getDoublev(zgl::PROJECTION_MATRIX, projection);
            zgl::getIntegerv(zgl::VIEWPORT, viewport);
            r.add("project", zgl::project(1, 2, -5, model, projection, viewport, &w[0], &w[1], &w[2]));
            for (double v : w) r.add("projected", v);
            r.add("error", zgl::getError());
        },
        1e-5);
}

// The steps are made in the read callback, since errors and state have to be sampled between them.
TEST(BackendState, StackErrorsAndMeshQueries) {
    expectSameReadings(
        [] {},
        [](Reading& r) {
            for (zgl::Enum mode : {zgl::MODELVIEW, zgl::PROJECTION, zgl::TEXTURE}) {
                zgl::matrixMode(mode);
                // A stack holds one entry at the start, so this pop underflows. Reading the error
                // also clears it; otherwise the push loop below would take it for its own and stop
                // at 0 pushes.
                zgl::popMatrix();
                r.add("pop of one", zgl::getError());
                int pushes = 0;
                // 40 tries are more than a stack of 32 takes: 31 pushes fit on top of the first
                // entry, and the next one fails, is not counted and has its error cleared by the
                // check.
                for (int i = 0; i < 40; i++) {
                    zgl::pushMatrix();
                    if (zgl::getError() != zgl::NO_ERROR) break;
                    pushes++;
                }
                // GL's texture stack here is 10 deep, the emulation's 32 like the others.
                r.add("pushes that fit", std::min(pushes, mode == zgl::TEXTURE ? 9 : 31));
                // Pops the real count, not the capped one recorded above, so the stack is back to
                // one entry and no error is left.
                for (int i = 0; i < pushes; i++) zgl::popMatrix();
                r.add("after popping them", zgl::getError());
            }
            // The loop ends on TEXTURE; the mesh's translation has to land on the modelview matrix
            // that is read below.
            zgl::matrixMode(zgl::MODELVIEW);
            // Yields the first of three consecutive names, or 0 on failure. The middle one is
            // used, so an answer that ignores the offset from m would show.
            unsigned m = zgl::createMeshes(3);
            r.add("createMeshes", m != 0);
            zgl::beginMesh(m + 1);
            int index = 0;
            zgl::getIntegerv(zgl::LIST_INDEX, &index);
            r.add("LIST_INDEX while recording", index == (int)m + 1);
            zgl::color3f(0.5f, 0.5f, 0.5f); // recorded, not current
            zgl::translatef(5, 0, 0);
            zgl::endMesh();
            float color[4];
            zgl::getFloatv(zgl::CURRENT_COLOR, color);
            r.add("colour untouched by recording", color[0]);
            // Drawing replays the recorded calls on the current state and their effects stay: red
            // goes from the initial 1 to 0.5.
            zgl::drawMesh(m + 1);
            zgl::getFloatv(zgl::CURRENT_COLOR, color);
            r.add("colour after drawing", color[0]);
            float mv[16];
            zgl::getFloatv(zgl::MODELVIEW_MATRIX, mv);
            // Matrices are column-major, so element 12 is the x translation: 5 once the mesh is
            // drawn.
            r.add("translation after drawing", mv[12]);
            r.add("isMesh", zgl::isMesh(m + 1));
            zgl::deleteMeshes(m, 3);
            r.add("isMesh after delete", zgl::isMesh(m + 1));
            r.add("error", zgl::getError());
        });
}

TEST(BackendState, TextureReadBackAndLevels) {
    expectSameReadings(
        [] {},
        [](Reading& r) {
            // 4 wide, 8 high, 4 bytes a texel: 128 bytes.
            std::vector<uint8_t> texels(8 * 4 * 4);
            // The cast wraps at 256, so byte 36 is 252 and byte 37 is 3. Neighbouring channels and
            // rows differ, which exposes swapped or shifted ones.
            for (size_t i = 0; i < texels.size(); i++) texels[i] = (uint8_t)(i * 7);
            unsigned t = 0;
            zgl::genTextures(1, &t);
            zgl::bindTexture(zgl::TEXTURE_2D, t);
            // OpenGL ES 3 has no CLAMP wrap mode, yet the query further down has to answer as gl1
            // does.
            zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_S, zgl::CLAMP);
            zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR_MIPMAP_LINEAR);
            // Both sides are powers of two, so level 0 keeps the bytes unscaled. The chain is 4x8,
            // 2x4, 1x2, 1x1.
            zgl::build2DMipmaps(zgl::TEXTURE_2D, 4, 8, 4, zgl::RGBA, zgl::UNSIGNED_BYTE, texels.data());
            std::vector<uint8_t> back(texels.size());
            // Rows are packed without padding, so the image is exactly as long as the vectors that
            // receive it.
            zgl::pixelStorei(zgl::PACK_ALIGNMENT, 1);
            zgl::getTexImage(zgl::TEXTURE_2D, 0, zgl::RGBA, zgl::UNSIGNED_BYTE, back.data());
            r.add("bytes come back", back == texels);
            std::vector<float> floats(texels.size());
            zgl::getTexImage(zgl::TEXTURE_2D, 0, zgl::RGBA, zgl::FLOAT, floats.data());
            // A byte v comes back as v/255: element 13 holds 91, so about 0.357. A step of 13
            // moves on one channel each time, so all four are sampled.
            for (size_t i = 0; i < floats.size(); i += 13) r.add("float texel", floats[i]);
            std::vector<float> upload(2 * 2 * 4, 0.75f);
            // Replaces columns 1 and 2 of rows 1 and 2, bytes 20 to 27 and 36 to 43. 0.75 is
            // 191.25 of 255 and is stored as 191. The samples at 20, 25 and 40 fall inside; the
            // others should keep their uploaded bytes.
            zgl::texSubImage2D(zgl::TEXTURE_2D, 0, 1, 1, 2, 2, zgl::RGBA, zgl::FLOAT, upload.data());
            zgl::getTexImage(zgl::TEXTURE_2D, 0, zgl::RGBA, zgl::UNSIGNED_BYTE, back.data());
            for (size_t i = 0; i < back.size(); i += 5) r.add("after texSubImage2D", back[i]);
            // Level 4 is one past the 1x1 level, so the answer for a level that does not exist is
            // compared too.
            for (int level = 0; level < 5; level++)
                for (zgl::Enum what : {zgl::TEXTURE_WIDTH, zgl::TEXTURE_HEIGHT}) {
                    int v = 0;
                    zgl::getTexLevelParameteriv(zgl::TEXTURE_2D, level, what, &v);
                    r.add("level " + std::to_string(level) + " size", v);
                }
            // WRAP_T and MAG_FILTER were not set above, so these two read back defaults.
            for (zgl::Enum what : {zgl::TEXTURE_WRAP_S, zgl::TEXTURE_WRAP_T, zgl::TEXTURE_MIN_FILTER,
                                   zgl::TEXTURE_MAG_FILTER}) {
                int v = 0;
                zgl::getTexParameteriv(zgl::TEXTURE_2D, what, &v);
                r.add("parameter " + std::to_string(what), v);
            }
            r.add("isTexture", zgl::isTexture(t));
            zgl::deleteTextures(1, &t);
            r.add("isTexture after delete", zgl::isTexture(t));
            // A name becomes a texture when it is first bound, used or not.
            unsigned named = 0;
            zgl::genTextures(1, &named);
            r.add("isTexture never bound", zgl::isTexture(named));
            zgl::bindTexture(zgl::TEXTURE_2D, named);
            zgl::bindTexture(zgl::TEXTURE_2D, 0);
            r.add("isTexture bound once", zgl::isTexture(named));
            zgl::deleteTextures(1, &named);
            r.add("error", zgl::getError());
        },
        1e-6);
}

} // namespace
