/// \file
/// A shader program for a sketch: a vertex and a fragment shader in GLSL ES
/// 3.00 that shapes, images and a sketch's own drawing go through while a
/// ZScopedShader holds it (docs/toolkit.md, "Shaders"):
///
///   ZShader glow(ZShader::kPassThroughVertex, fragmentSource);
///   glow.set("time", (float)elapsed());
///   glow.set("mouse", mouseX(), mouseY());
///   { ZScopedShader use(glow); drawRect(0, 0, width(), height()); }
///
/// It compiles when it is first used (ok(), program(), a set call or a
/// guard), so one made before the GL context exists, at namespace scope say,
/// is safe. A shader that does not compile or link says so in one line on
/// standard error, with the compiler's log on that line, and the sketch goes
/// on without it: the guard then draws with the toolkit's own program. Only
/// the gles3 renderer has shaders: on gl1 the first ZShader used says once
/// that they need ZK_RENDERER=gles3, and guards change nothing.
#pragma once

#include <cstddef>
#include <string>

/// A vertex and a fragment shader linked into one program; move-only.
/// \ingroup shaders
class ZShader {
  public:
    /// A vertex shader that hands the colour and texture coordinate on to
    /// the fragment shader as `vColor` and `vTexCoord`.
    static const char* const kPassThroughVertex;

    /// The program of the two sources (compiled at first use).
    ZShader(std::string vertexSource, std::string fragmentSource);
    /// The most bytes a shader file may hold: 1 MiB.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    /// The program of the two files' text. Only regular files of up to
    /// kMaxFileBytes are read (a directory, a FIFO or a device is not
    /// opened); a file that cannot be read says so at first use in one line,
    /// "cannot read the shader file NAME: REASON; drawing goes on without
    /// it", and leaves the shader not ok.
    static ZShader fromFiles(const std::string& vertexPath, const std::string& fragmentPath);
    ~ZShader(); ///< deletes the program (in the context it was made in)
    ZShader(ZShader&& other) noexcept;            ///< takes other's program
    ZShader& operator=(ZShader&& other) noexcept; ///< takes other's program
    ZShader(const ZShader&) = delete;             ///< not copyable: it owns a program
    ZShader& operator=(const ZShader&) = delete;  ///< not copyable

    /// Whether it compiled and linked (false on gl1).
    bool ok();
    /// The drawing core's program name, 0 when there is none.
    unsigned program();

    // Uniforms by name; a name the shader does not use (or compiled away) is
    // ignored. Each takes effect for what is drawn after it.
    /// A float.
    void set(const std::string& name, float x);
    /// A float, from a double (elapsed() is one).
    void set(const std::string& name, double x) { set(name, (float)x); }
    /// An int or a bool.
    void set(const std::string& name, int value);
    /// A vec2.
    void set(const std::string& name, float x, float y);
    /// A vec3.
    void set(const std::string& name, float x, float y, float z);
    /// A vec4.
    void set(const std::string& name, float x, float y, float z, float w);
    /// A mat4 from 16 floats, column-major.
    void setMatrix(const std::string& name, const float m[16]);
    /// A sampler2D reading textureName on unit (1 to 15: unit 0 is the
    /// toolkit's zk_texture); the texture is bound there while the shader
    /// draws. A unit out of range says so once and is ignored.
    void setTexture(const std::string& name, unsigned textureName, int unit);

  private:
    ZShader() = default;
    // Compiles and links once, when a context is current.
    void build();
    // The location of a uniform, building first (so id is known only after
    // it); -1 without a program.
    int location(const std::string& name);

    enum class State { unbuilt, built, failed };
    std::string vertexSource, fragmentSource;
    std::string label;       // how messages name it
    std::string unreadable;  // "NAME: REASON" of a shader file that could not be read, if any
    State state = State::unbuilt;
    unsigned id = 0;
    bool unitReported = false;
};
