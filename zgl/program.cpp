// Shader programs through OpenGL ES 3.0 calls alone, for the gles3 backend;
// on gl1 they are refused. ES 3.0 has no uniform calls for a program that is
// not bound, so a uniform is set by binding its program for a moment (after
// the batch is sent, so drawing collected before keeps the old value) and
// binding back what was bound.
#include <GLES3/gl3.h>

#include <map>
#include <vector>

#include "zgl/gles3.h"
#include "zgl/program.h"
#include "zgl/zgl.h"

namespace zgl {

const char* const kProgramsNeedGles3 = "shaders need ZK_RENDERER=gles3 (the renderer is gl1)";

namespace {

// The textures each program samples on units of its own: unit to texture.
// Never destroyed: a sketch's shader at namespace scope may be deleted after
// this file's statics are gone.
std::map<unsigned, std::map<int, unsigned>>& programTextures() {
    static auto* textures = new std::map<unsigned, std::map<int, unsigned>>;
    return *textures;
}

bool gles3Renderer() {
    return renderer() == Renderer::gles3;
}

// A shader's or a program's info log.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text((size_t)length + 1, '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text((size_t)length + 1, '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.data();
}

// Compiles one shader; 0 with "STAGE: LOG" in *log when it does not compile.
GLuint compile(GLenum type, const std::string& source, const char* stage, std::string* log) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    if (log) *log = std::string(stage) + ": " + shaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

// Binds the textures of program to their units, the active unit kept.
void bindTextures(unsigned program) {
    auto found = programTextures().find(program);
    if (found == programTextures().end()) return;
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    for (const auto& [unit, texture] : found->second) {
        glActiveTexture(GL_TEXTURE0 + (GLenum)unit);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glActiveTexture((GLenum)active);
}

// Runs set with program bound, the batch sent first and GL's binding put
// back after.
template <typename Set> void withProgramBound(unsigned program, int location, Set set) {
    if (!gles3Renderer() || program == 0 || location < 0) return;
    flushBatch();
    GLint bound = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    if ((unsigned)bound != program) glUseProgram(program);
    set();
    // A program deleted while bound lives only until it is unbound.
    if ((unsigned)bound != program) glUseProgram(glIsProgram((GLuint)bound) ? (GLuint)bound : 0);
}

} // namespace

bool hasContext() {
    return glGetString(GL_VERSION) != nullptr;
}

unsigned createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                       std::string* log) {
    if (!gles3Renderer()) {
        if (log) *log = kProgramsNeedGles3;
        return 0;
    }
    if (!hasContext()) {
        if (log) *log = "no GL context is current";
        return 0;
    }
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, "vertex shader", log);
    if (!vertex) return 0;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, "fragment shader", log);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    gles3::bindProgramAttributes(program);
    glLinkProgram(program);
    // The program keeps what it needs of its shaders.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    if (log) *log = "link: " + programLog(program);
    glDeleteProgram(program);
    return 0;
}

void deleteProgram(unsigned program) {
    if (!gles3Renderer() || program == 0) return;
    if (gles3::currentProgram() == program) gles3::useProgram(0);
    programTextures().erase(program);
    glDeleteProgram(program);
}

int uniformLocation(unsigned program, const char* name) {
    if (!gles3Renderer() || program == 0) return -1;
    return glGetUniformLocation(program, name);
}

void uniform1f(unsigned program, int location, float x) {
    withProgramBound(program, location, [&] { glUniform1f(location, x); });
}

void uniform2f(unsigned program, int location, float x, float y) {
    withProgramBound(program, location, [&] { glUniform2f(location, x, y); });
}

void uniform3f(unsigned program, int location, float x, float y, float z) {
    withProgramBound(program, location, [&] { glUniform3f(location, x, y, z); });
}

void uniform4f(unsigned program, int location, float x, float y, float z, float w) {
    withProgramBound(program, location, [&] { glUniform4f(location, x, y, z, w); });
}

void uniform1i(unsigned program, int location, int value) {
    withProgramBound(program, location, [&] { glUniform1i(location, value); });
}

void uniformMatrix4f(unsigned program, int location, const float* m) {
    withProgramBound(program, location, [&] { glUniformMatrix4fv(location, 1, GL_FALSE, m); });
}

bool uniformTexture(unsigned program, int location, unsigned texture, int unit) {
    if (unit < kFirstProgramTextureUnit || unit > kLastProgramTextureUnit) return false;
    if (!gles3Renderer() || program == 0 || location < 0) return true;
    withProgramBound(program, location, [&] { glUniform1i(location, unit); });
    programTextures()[program][unit] = texture;
    if (gles3::currentProgram() == program) bindTextures(program);
    return true;
}

void useProgram(unsigned program) {
    if (!gles3Renderer()) return;
    gles3::useProgram(program);
    bindTextures(program);
}

unsigned currentProgram() {
    return gles3Renderer() ? gles3::currentProgram() : 0;
}

} // namespace zgl
