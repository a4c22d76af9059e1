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
    explicit ZScopedShader(ZShader& shader);
    ~ZScopedShader();
    ZScopedShader(const ZScopedShader&) = delete;
    ZScopedShader& operator=(const ZScopedShader&) = delete;

  private:
    unsigned previous = 0;
    bool switched = false;
};
