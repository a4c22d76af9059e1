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
                    ZK_CAP(GL_VERTEX_ARRAY),   ZK_CAP(GL_NORMAL_ARRAY),
                    ZK_CAP(GL_COLOR_ARRAY),    ZK_CAP(GL_TEXTURE_COORD_ARRAY)},
          ints[] = {ZK_CAP(GL_TEXTURE_BINDING_2D),
                    ZK_CAP(GL_ARRAY_BUFFER_BINDING),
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
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int k = 0; k < 16; k++)
            s.add("GL_MODELVIEW_MATRIX[" + std::to_string(k) + "]", m[k]);
        s.color.resize(4);
        glGetFloatv(GL_CURRENT_COLOR, s.color.data());
        return s;
    }
};

// Every setting of `after` is that of `before`; the current colour too when
// `withColor`. `what` names the call in failures.
inline void expectSameState(const GLStateSnapshot& before, const GLStateSnapshot& after,
                            const std::string& what, bool withColor) {
    ASSERT_EQ(before.values.size(), after.values.size());
    for (size_t k = 0; k < before.values.size(); k++)
        EXPECT_EQ(before.values[k], after.values[k]) << what << ": " << before.names[k];
    if (withColor) {
        EXPECT_EQ(before.color, after.color) << what << ": GL_CURRENT_COLOR";
    }
}
