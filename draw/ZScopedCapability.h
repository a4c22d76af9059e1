/// \file
/// Turns one GL capability on or off for the guard's scope and puts back what
/// it was when the scope ends:
///     { ZScopedCapability lit(zgl::LIGHTING, true); ... }
#pragma once

#include "zgl/zgl.h"

/// Sets one GL capability for a scope and restores it.
class ZScopedCapability {
  public:
    /// Enables cap when on, else disables it.
    ZScopedCapability(zgl::Enum cap, bool on) : cap(cap), was(zgl::isEnabled(cap)) { set(on); }
    /// Puts cap back as it was.
    ~ZScopedCapability() { set(was); }
    /// Not copyable.
    ZScopedCapability(const ZScopedCapability&) = delete;
    /// Not copy-assignable.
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
