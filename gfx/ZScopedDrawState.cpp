#define GL_GLEXT_PROTOTYPES
#include "gfx/ZScopedDrawState.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// The queries of one client array's settings.
struct ArrayQueries {
    GLenum array, size, type, stride, pointer, buffer;
};
const ArrayQueries kArrays[ZScopedDrawState::kArrays] = {
    {GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
     GL_VERTEX_ARRAY_POINTER, GL_VERTEX_ARRAY_BUFFER_BINDING},
    {GL_NORMAL_ARRAY, 0, GL_NORMAL_ARRAY_TYPE, GL_NORMAL_ARRAY_STRIDE, GL_NORMAL_ARRAY_POINTER,
     GL_NORMAL_ARRAY_BUFFER_BINDING},
    {GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE,
     GL_COLOR_ARRAY_POINTER, GL_COLOR_ARRAY_BUFFER_BINDING},
    {GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
     GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_POINTER,
     GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING},
};

void setPointer(GLenum array, GLint size, GLenum type, GLsizei stride, const void* p) {
    switch (array) {
    case GL_VERTEX_ARRAY: glVertexPointer(size, type, stride, p); break;
    case GL_NORMAL_ARRAY: glNormalPointer(type, stride, p); break;
    case GL_COLOR_ARRAY: glColorPointer(size, type, stride, p); break;
    default: glTexCoordPointer(size, type, stride, p); break;
    }
}

} // namespace

ZScopedDrawState::ZScopedDrawState() {
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    for (int k = 0; k < kArrays; k++) {
        const ArrayQueries& q = ::kArrays[k];
        Array& a = arrays[k];
        a.enabled = glIsEnabled(q.array) == GL_TRUE;
        if (q.size) glGetIntegerv(q.size, &a.size);
        glGetIntegerv(q.type, &a.type);
        glGetIntegerv(q.stride, &a.stride);
        glGetIntegerv(q.buffer, &a.buffer);
        glGetPointerv(q.pointer, &a.pointer);
    }
    // Client-memory arrays: no buffer may be bound while they are set.
    if (arrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ZScopedDrawState::~ZScopedDrawState() {
    // Each array's pointer is set again with the buffer it was set with.
    for (int k = 0; k < kArrays; k++) {
        const ArrayQueries& q = ::kArrays[k];
        const Array& a = arrays[k];
        glBindBuffer(GL_ARRAY_BUFFER, (GLuint)a.buffer);
        setPointer(q.array, a.size, (GLenum)a.type, a.stride, a.pointer);
        if (a.enabled)
            glEnableClientState(q.array);
        else
            glDisableClientState(q.array);
    }
    glBindBuffer(GL_ARRAY_BUFFER, (GLuint)arrayBuffer);
}
