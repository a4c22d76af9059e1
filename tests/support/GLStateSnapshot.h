// The GL settings a toolkit drawing call may touch, read back from the
// driver with their names, and the check that a call left them as it found
// them.
#pragma once

#include "zgl/zgl.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Flattens many kinds of GL state into one list of numbers, so that two snapshots can be compared
// entry by entry. names[k] describes values[k], and read() adds entries in a fixed order, so the
// same index means the same setting in both snapshots. Colour and texture coordinates stay out of
// the list because some calls are allowed to change them.
struct GLStateSnapshot {
    std::vector<std::string> names;
    std::vector<double> values; // flags, integers, pointers, matrix entries: all exact
    std::vector<float> color;   // zgl::CURRENT_COLOR, apart: outline text sets it
    std::vector<float> texCoord; // zgl::CURRENT_TEXTURE_COORDS, apart: images set it

    // Adds to both lists together, which keeps their indices in step; entries should be added
    // through here.
    void add(const std::string& name, double v) {
        names.push_back(name);
        values.push_back(v);
    }

    // Queries the current context, which must therefore exist. The queries leave the settings as
    // they are: the three matrices, for instance, are read by name without switching the matrix
    // mode.
    static GLStateSnapshot read() {
        GLStateSnapshot s;
// Pairs a constant with its own spelling, so ZK_CAP(zgl::BLEND) gives the value and the text
// "zgl::BLEND" for failure messages. It is undefined again after the tables, so it does not leak
// into files that include this header.
#define ZK_CAP(c)                                                                                  \
    { c, #c }
        // One unnamed type serves three tables, split by the query each needs: isEnabled,
        // getIntegerv or getPointerv. A new entry belongs in the table whose query returns it as a
        // single value.
        const struct {
            zgl::Enum what;
            const char* name;
        } caps[] = {ZK_CAP(zgl::LIGHTING),       ZK_CAP(zgl::LIGHT0),
                    ZK_CAP(zgl::COLOR_MATERIAL), ZK_CAP(zgl::TEXTURE_2D),
                    ZK_CAP(zgl::BLEND),          ZK_CAP(zgl::DEPTH_TEST),
                    ZK_CAP(zgl::CULL_FACE),      ZK_CAP(zgl::SCISSOR_TEST),
                    ZK_CAP(zgl::ALPHA_TEST),     ZK_CAP(zgl::FOG),
                    ZK_CAP(zgl::VERTEX_ARRAY),   ZK_CAP(zgl::NORMAL_ARRAY),
                    ZK_CAP(zgl::COLOR_ARRAY),    ZK_CAP(zgl::TEXTURE_COORD_ARRAY)},
          ints[] = {ZK_CAP(zgl::TEXTURE_BINDING_2D),
                    ZK_CAP(zgl::ARRAY_BUFFER_BINDING),
                    ZK_CAP(zgl::VERTEX_ARRAY_BUFFER_BINDING),
                    ZK_CAP(zgl::COLOR_ARRAY_BUFFER_BINDING),
                    ZK_CAP(zgl::ELEMENT_ARRAY_BUFFER_BINDING),
                    ZK_CAP(zgl::ACTIVE_TEXTURE),
                    ZK_CAP(zgl::CLIENT_ACTIVE_TEXTURE),
                    ZK_CAP(zgl::MATRIX_MODE),
                    ZK_CAP(zgl::MODELVIEW_STACK_DEPTH),
                    ZK_CAP(zgl::PROJECTION_STACK_DEPTH),
                    ZK_CAP(zgl::TEXTURE_STACK_DEPTH),
                    ZK_CAP(zgl::BLEND_SRC_RGB),
                    ZK_CAP(zgl::BLEND_DST_RGB),
                    ZK_CAP(zgl::BLEND_SRC_ALPHA),
                    ZK_CAP(zgl::BLEND_DST_ALPHA),
                    ZK_CAP(zgl::DEPTH_FUNC),
                    ZK_CAP(zgl::DEPTH_WRITEMASK),
                    ZK_CAP(zgl::ALPHA_TEST_FUNC),
                    ZK_CAP(zgl::PACK_ALIGNMENT),
                    ZK_CAP(zgl::UNPACK_ALIGNMENT),
                    ZK_CAP(zgl::LIST_BASE),
                    ZK_CAP(zgl::RENDER_MODE),
                    ZK_CAP(zgl::VERTEX_ARRAY_SIZE),
                    ZK_CAP(zgl::VERTEX_ARRAY_STRIDE)},
          pointers[] = {ZK_CAP(zgl::VERTEX_ARRAY_POINTER), ZK_CAP(zgl::TEXTURE_COORD_ARRAY_POINTER),
                        ZK_CAP(zgl::COLOR_ARRAY_POINTER)};
#undef ZK_CAP
        for (const auto& c : caps)
            s.add(c.name, zgl::isEnabled(c.what));
        for (const auto& i : ints) {
            // Starts at zero so that a query which writes nothing still gives the same number in
            // both snapshots.
            int v = 0;
            zgl::getIntegerv(i.what, &v);
            s.add(i.name, v);
        }
        for (const auto& p : pointers) {
            void* v = nullptr;
            zgl::getPointerv(p.what, &v);
            // While a buffer is bound, GL array pointers are byte offsets into it, so this number
            // may be small. Going through an integer lets addresses share the list with the other
            // values; a double holds integers exactly up to 2^53.
            s.add(p.name, (double)reinterpret_cast<std::uintptr_t>(v));
        }
        // Settings of several values, read as floats (exact for these).
        const struct {
            zgl::Enum what;
            const char* name;
            // How many floats the query writes, which must be right for the setting and at most
            // 16, the size of the buffer below. Each becomes its own entry: the viewport's width
            // is "zgl::VIEWPORT[2]".
            int count;
        } multi[] = {{zgl::MODELVIEW_MATRIX, "zgl::MODELVIEW_MATRIX", 16},
                     {zgl::PROJECTION_MATRIX, "zgl::PROJECTION_MATRIX", 16},
                     {zgl::TEXTURE_MATRIX, "zgl::TEXTURE_MATRIX", 16},
                     {zgl::VIEWPORT, "zgl::VIEWPORT", 4},
                     {zgl::COLOR_WRITEMASK, "zgl::COLOR_WRITEMASK", 4},
                     {zgl::POLYGON_MODE, "zgl::POLYGON_MODE", 2},
                     {zgl::ALPHA_TEST_REF, "zgl::ALPHA_TEST_REF", 1}};
        for (const auto& m : multi) {
            float v[16];
            zgl::getFloatv(m.what, v);
            for (int k = 0; k < m.count; k++)
                s.add(std::string(m.name) + "[" + std::to_string(k) + "]", v[k]);
        }
        int env = 0;
        // Texture environment state belongs to the active texture unit, so this covers that unit
        // alone.
        zgl::getTexEnviv(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, &env);
        s.add("zgl::TEXTURE_ENV_MODE", env);
        // Sized before the query, which writes four floats straight into the vector's storage.
        s.color.resize(4);
        zgl::getFloatv(zgl::CURRENT_COLOR, s.color.data());
        s.texCoord.resize(4);
        zgl::getFloatv(zgl::CURRENT_TEXTURE_COORDS, s.texCoord.data());
        return s;
    }
};

// Every setting of `after` is that of `before`; the current colour too when
// `withColor`, the current texture coordinates when `withTexCoord`. `what`
// names the call in failures.
inline void expectSameState(const GLStateSnapshot& before, const GLStateSnapshot& after,
                            const std::string& what, bool withColor, bool withTexCoord = false) {
    // Stops here on a mismatch, since the loop indexes both lists by the length of the first. A
    // fatal failure leaves this function but not the test that called it.
    ASSERT_EQ(before.values.size(), after.values.size());
    // The comparison is exact, without a tolerance. Restoring a matrix with a push and pop brings
    // back the same floats, while undoing a transform with its inverse may leave a rounding
    // difference that is reported here.
    for (size_t k = 0; k < before.values.size(); k++)
        EXPECT_EQ(before.values[k], after.values[k]) << what << ": " << before.names[k];
    // Leave this off for a call that is meant to set the colour, such as outline text; the list
    // above is checked either way.
    if (withColor) {
        EXPECT_EQ(before.color, after.color) << what << ": zgl::CURRENT_COLOR";
    }
    if (withTexCoord) {
        EXPECT_EQ(before.texCoord, after.texCoord) << what << ": zgl::CURRENT_TEXTURE_COORDS";
    }
}
