/// \file
/// Turns one GL capability on or off for the guard's scope and puts back what
/// it was when the scope ends:
///     { ZScopedCapability lit(GL_LIGHTING, true); ... }
#pragma once

#include <GL/gl.h>

/// Sets one GL capability for a scope and restores it.
class ZScopedCapability {
  public:
    ZScopedCapability(GLenum cap, bool on) : cap(cap), was(glIsEnabled(cap) == GL_TRUE) { set(on); }
    ~ZScopedCapability() { set(was); }
    ZScopedCapability(const ZScopedCapability&) = delete;
    ZScopedCapability& operator=(const ZScopedCapability&) = delete;

  private:
    GLenum cap;
    bool was;

    void set(bool on) {
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
    }
};
