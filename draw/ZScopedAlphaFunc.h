/// \file
/// Sets the alpha test's comparison and reference value for the guard's
/// scope and puts back those in force on entry when the scope ends (whether
/// the test is on is a capability: ZScopedCapability(GL_ALPHA_TEST, ...)).
#pragma once

#include <GL/gl.h>

/// Sets the alpha test function for a scope and restores it.
class ZScopedAlphaFunc {
  public:
    ZScopedAlphaFunc(GLenum func, float ref) {
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &wasFunc);
        glGetFloatv(GL_ALPHA_TEST_REF, &wasRef);
        glAlphaFunc(func, ref);
    }
    ~ZScopedAlphaFunc() { glAlphaFunc((GLenum)wasFunc, wasRef); }
    ZScopedAlphaFunc(const ZScopedAlphaFunc&) = delete;
    ZScopedAlphaFunc& operator=(const ZScopedAlphaFunc&) = delete;

  private:
    GLint wasFunc = GL_ALWAYS;
    GLfloat wasRef = 0;
};
