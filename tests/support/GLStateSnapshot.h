// The GL settings a toolkit drawing call may touch, read back from the
// driver with their names, and the check that a call left them as it found
// them.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct GLStateSnapshot {
    std::vector<std::string> names;
    std::vector<double> values; // flags, integers, pointers, matrix entries: all exact
    std::vector<float> color;   // GL_CURRENT_COLOR, apart: outline text sets it
    std::vector<float> texCoord; // GL_CURRENT_TEXTURE_COORDS, apart: images set it

    void add(const std::string& name, double v) {
        names.push_back(name);
        values.push_back(v);
    }

    static GLStateSnapshot read() {
        GLStateSnapshot s;
#define ZK_CAP(c)                                                                                  \
    { c, #c }
        const struct {
            GLenum what;
            const char* name;
        } caps[] = {ZK_CAP(GL_LIGHTING),       ZK_CAP(GL_LIGHT0),
                    ZK_CAP(GL_COLOR_MATERIAL), ZK_CAP(GL_TEXTURE_2D),
                    ZK_CAP(GL_BLEND),          ZK_CAP(GL_DEPTH_TEST),
                    ZK_CAP(GL_CULL_FACE),      ZK_CAP(GL_SCISSOR_TEST),
                    ZK_CAP(GL_ALPHA_TEST),     ZK_CAP(GL_FOG),
                    ZK_CAP(GL_VERTEX_ARRAY),   ZK_CAP(GL_NORMAL_ARRAY),
                    ZK_CAP(GL_COLOR_ARRAY),    ZK_CAP(GL_TEXTURE_COORD_ARRAY)},
          ints[] = {ZK_CAP(GL_TEXTURE_BINDING_2D),
                    ZK_CAP(GL_ARRAY_BUFFER_BINDING),
                    ZK_CAP(GL_VERTEX_ARRAY_BUFFER_BINDING),
                    ZK_CAP(GL_COLOR_ARRAY_BUFFER_BINDING),
                    ZK_CAP(GL_ELEMENT_ARRAY_BUFFER_BINDING),
                    ZK_CAP(GL_ACTIVE_TEXTURE),
                    ZK_CAP(GL_CLIENT_ACTIVE_TEXTURE),
                    ZK_CAP(GL_MATRIX_MODE),
                    ZK_CAP(GL_MODELVIEW_STACK_DEPTH),
                    ZK_CAP(GL_PROJECTION_STACK_DEPTH),
                    ZK_CAP(GL_TEXTURE_STACK_DEPTH),
                    ZK_CAP(GL_BLEND_SRC_RGB),
                    ZK_CAP(GL_BLEND_DST_RGB),
                    ZK_CAP(GL_BLEND_SRC_ALPHA),
                    ZK_CAP(GL_BLEND_DST_ALPHA),
                    ZK_CAP(GL_DEPTH_FUNC),
                    ZK_CAP(GL_DEPTH_WRITEMASK),
                    ZK_CAP(GL_ALPHA_TEST_FUNC),
                    ZK_CAP(GL_PACK_ALIGNMENT),
                    ZK_CAP(GL_UNPACK_ALIGNMENT),
                    ZK_CAP(GL_LIST_BASE),
                    ZK_CAP(GL_RENDER_MODE),
                    ZK_CAP(GL_VERTEX_ARRAY_SIZE),
                    ZK_CAP(GL_VERTEX_ARRAY_STRIDE)},
          pointers[] = {ZK_CAP(GL_VERTEX_ARRAY_POINTER), ZK_CAP(GL_TEXTURE_COORD_ARRAY_POINTER),
                        ZK_CAP(GL_COLOR_ARRAY_POINTER)};
#undef ZK_CAP
        for (const auto& c : caps)
            s.add(c.name, glIsEnabled(c.what));
        for (const auto& i : ints) {
            GLint v = 0;
            glGetIntegerv(i.what, &v);
            s.add(i.name, v);
        }
        for (const auto& p : pointers) {
            void* v = nullptr;
            glGetPointerv(p.what, &v);
            s.add(p.name, (double)reinterpret_cast<std::uintptr_t>(v));
        }
        // Settings of several values, read as floats (exact for these).
        const struct {
            GLenum what;
            const char* name;
            int count;
        } multi[] = {{GL_MODELVIEW_MATRIX, "GL_MODELVIEW_MATRIX", 16},
                     {GL_PROJECTION_MATRIX, "GL_PROJECTION_MATRIX", 16},
                     {GL_TEXTURE_MATRIX, "GL_TEXTURE_MATRIX", 16},
                     {GL_VIEWPORT, "GL_VIEWPORT", 4},
                     {GL_COLOR_WRITEMASK, "GL_COLOR_WRITEMASK", 4},
                     {GL_POLYGON_MODE, "GL_POLYGON_MODE", 2},
                     {GL_ALPHA_TEST_REF, "GL_ALPHA_TEST_REF", 1}};
        for (const auto& m : multi) {
            GLfloat v[16];
            glGetFloatv(m.what, v);
            for (int k = 0; k < m.count; k++)
                s.add(std::string(m.name) + "[" + std::to_string(k) + "]", v[k]);
        }
        GLint env = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
        s.add("GL_TEXTURE_ENV_MODE", env);
        s.color.resize(4);
        glGetFloatv(GL_CURRENT_COLOR, s.color.data());
        s.texCoord.resize(4);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, s.texCoord.data());
        return s;
    }
};

// Every setting of `after` is that of `before`; the current colour too when
// `withColor`, the current texture coordinates when `withTexCoord`. `what`
// names the call in failures.
inline void expectSameState(const GLStateSnapshot& before, const GLStateSnapshot& after,
                            const std::string& what, bool withColor, bool withTexCoord = false) {
    ASSERT_EQ(before.values.size(), after.values.size());
    for (size_t k = 0; k < before.values.size(); k++)
        EXPECT_EQ(before.values[k], after.values[k]) << what << ": " << before.names[k];
    if (withColor) {
        EXPECT_EQ(before.color, after.color) << what << ": GL_CURRENT_COLOR";
    }
    if (withTexCoord) {
        EXPECT_EQ(before.texCoord, after.texCoord) << what << ": GL_CURRENT_TEXTURE_COORDS";
    }
}
