/// \file
/// Turns one GL capability on or off for the guard's scope and puts back what
/// it was when the scope ends:
///     { ZScopedCapability lit(zgl::LIGHTING, true); ... }
#pragma once

#include "zgl/zgl.h"

/// Sets one GL capability for a scope and restores it.
class ZScopedCapability {
  public:
    ZScopedCapability(zgl::Enum cap, bool on) : cap(cap), was(zgl::isEnabled(cap)) { set(on); }
    ~ZScopedCapability() { set(was); }
    ZScopedCapability(const ZScopedCapability&) = delete;
    ZScopedCapability& operator=(const ZScopedCapability&) = delete;

  private:
    zgl::Enum cap;
    bool was;

    void set(bool on) {
        if (on)
            zgl::enable(cap);
        else
            zgl::disable(cap);
    }
};
