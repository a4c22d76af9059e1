/// \file
/// Shader programs of the drawing core: a vertex and a fragment shader in
/// GLSL ES 3.00 linked into a program that the batch draws with. Only the
/// gles3 backend has them; on gl1 createProgram refuses with a message and
/// the other calls do nothing.
///
/// What the toolkit hands a program (bound before it is linked, set when it
/// draws):
///     in vec4 zk_position;           // eye space: the modelview is applied
///     in vec4 zk_color;              // the current colour, or the arrays'
///     in vec2 zk_texCoord;
///     uniform mat4 zk_projection;    // the projection matrix
///     uniform sampler2D zk_texture;  // unit 0: the texture bound with bindTexture
///
///     std::string log;
///     unsigned p = zgl::createProgram(vertexSource, fragmentSource, &log);
///     zgl::uniform1f(p, zgl::uniformLocation(p, "time"), 1.5f);
///     zgl::useProgram(p);   // what is drawn from now on goes through p
///     zgl::rectf(0, 0, 100, 100);
///     zgl::useProgram(0);   // the backend's own program again
#pragma once

#include <string>

namespace zgl {

/// What createProgram says on gl1.
extern const char* const kProgramsNeedGles3;

/// Whether a GL context is current in this thread (programs are made in one).
bool hasContext();

/// Compiles the two shaders and links them into a program with the toolkit's
/// vertex inputs bound. Returns the program, or 0 with the reason in *log:
/// the compiler's log after "vertex shader: " or "fragment shader: ", the
/// linker's after "link: ", or kProgramsNeedGles3 on gl1.
unsigned createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                       std::string* log);
/// Deletes a program (0 is ignored); the backend's own comes back first if
/// it was in use.
void deleteProgram(unsigned program);

/// The location of a uniform of program, or -1 when it has none of that
/// name (a uniform the shader does not use is compiled away).
int uniformLocation(unsigned program, const char* name);

// Uniforms: each reaches the program whether it is in use or not; drawing
// sent before keeps the value it had. A location of -1 is ignored.
/// A float.
void uniform1f(unsigned program, int location, float x);
/// A vec2.
void uniform2f(unsigned program, int location, float x, float y);
/// A vec3.
void uniform3f(unsigned program, int location, float x, float y, float z);
/// A vec4.
void uniform4f(unsigned program, int location, float x, float y, float z, float w);
/// An int (or bool).
void uniform1i(unsigned program, int location, int value);
/// A mat4 from 16 floats, column-major as the matrix stacks.
void uniformMatrix4f(unsigned program, int location, const float* m);

/// The texture units a program may sample textures of its own on; unit 0
/// is zk_texture's, the one bindTexture binds.
const int kFirstProgramTextureUnit = 1;
const int kLastProgramTextureUnit = 15; ///< the last of those units
/// Makes the sampler at location read the 2-D texture on unit (from
/// kFirstProgramTextureUnit to kLastProgramTextureUnit); the texture is
/// bound there whenever the program comes into use. False, with nothing
/// changed, for a unit outside that range.
bool uniformTexture(unsigned program, int location, unsigned texture, int unit);

/// Draws everything from now on with program (0: the backend's own); the
/// drawing collected so far goes first.
void useProgram(unsigned program);
/// The program in use (0: the backend's own, and always 0 on gl1).
unsigned currentProgram();

} // namespace zgl
