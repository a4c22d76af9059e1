#define GL_GLEXT_PROTOTYPES
#include "gfx/ZScopedDrawState.h"

#include <GL/gl.h>
#include <GL/glext.h>

ZScopedDrawState::ZScopedDrawState() {
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // Client-memory arrays: no buffer may be bound while they are set.
    if (arrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ZScopedDrawState::~ZScopedDrawState() {
    glPopClientAttrib();
    if (arrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, (GLuint)arrayBuffer);
}
