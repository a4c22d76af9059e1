/// \file
/// Draws with a ZShader for the length of a scope, then puts back the
/// program that was in force before:
///
///   { ZScopedShader use(shader); drawRect(0, 0, width(), height()); }
///
/// A shader that is not ok (it did not compile, or the renderer is gl1)
/// changes nothing: the scope draws with the program in force.
#pragma once

class ZShader;

/// The scope's drawing goes through a shader.
/// \ingroup shaders
class ZScopedShader {
  public:
    /// Uses shader's program, when it has one, keeping the one in force.
    explicit ZScopedShader(ZShader& shader);
    /// Puts back the program in force before.
    ~ZScopedShader();
    /// Not copyable.
    ZScopedShader(const ZScopedShader&) = delete;
    /// Not copy-assignable.
    ZScopedShader& operator=(const ZScopedShader&) = delete;

  private:
    unsigned previous = 0;
    bool switched = false;
};
