/// \file
/// Sets the alpha test's comparison and reference value for the guard's
/// scope and puts back those in force on entry when the scope ends (whether
/// the test is on is a capability: ZScopedCapability(zgl::ALPHA_TEST, ...)).
#pragma once

#include "zgl/zgl.h"

/// Sets the alpha test function for a scope and restores it.
class ZScopedAlphaFunc {
  public:
    /// Sets the alpha test to func against ref (glAlphaFunc), keeping the one before.
    ZScopedAlphaFunc(zgl::Enum func, float ref) {
        zgl::getIntegerv(zgl::ALPHA_TEST_FUNC, &wasFunc);
        zgl::getFloatv(zgl::ALPHA_TEST_REF, &wasRef);
        zgl::alphaFunc(func, ref);
    }
    /// Puts back the alpha test function and reference before.
    ~ZScopedAlphaFunc() { zgl::alphaFunc((zgl::Enum)wasFunc, wasRef); }
    /// Not copyable.
    ZScopedAlphaFunc(const ZScopedAlphaFunc&) = delete;
    /// Not copy-assignable.
    ZScopedAlphaFunc& operator=(const ZScopedAlphaFunc&) = delete;

  private:
    int wasFunc = zgl::ALWAYS;
    float wasRef = 0;
};
