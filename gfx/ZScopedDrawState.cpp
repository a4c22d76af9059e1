#define GL_GLEXT_PROTOTYPES
#include "gfx/ZScopedDrawState.h"

#include <GL/gl.h>
#include <GL/glext.h>

ZScopedDrawState::ZScopedDrawState(bool keepColor) : keepColor(keepColor) {
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    if (keepColor) glGetFloatv(GL_CURRENT_COLOR, color);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // Client-memory arrays: no buffer may be bound while they are set.
    if (arrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ZScopedDrawState::~ZScopedDrawState() {
    glPopClientAttrib();
    if (arrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, (GLuint)arrayBuffer);
    if (keepColor) glColor4fv(color);
}
