/*
 * Turns a pair of GLSL sources into a linked program on demand and sends uniform values to it.
 * ok() and program() begin with build(), and the uniform setters reach it through location(), so
 * whichever is called first does the compiling. The verdict is kept in state, and id stays 0
 * unless linking succeeded. Failures are printed to standard error rather than thrown, and callers
 * then work with program 0 and location -1. A move hands id over and leaves 0 behind, so a program
 * has one owner to delete it.
 */
#include "gfx/ZShader.h"

#include <cstdio>
#include <sstream>
#include <utility>

#include "draw/files.h"
#include "draw/messages.h"
#include "zgl/program.h"
#include "zgl/zgl.h"

// The #version directive has to open the source, so the text starts right after the parenthesis
// with no newline.
const char* const ZShader::kPassThroughVertex = R"(#version 300 es
in vec4 zk_position;
in vec4 zk_color;
in vec2 zk_texCoord;
uniform mat4 zk_projection;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
    vColor = zk_color;
    vTexCoord = zk_texCoord;
    gl_Position = zk_projection * zk_position;
}
)";

namespace {

// Whether a ZShader has said that gl1 has no shaders: once a program.
bool gl1Reported = false;

// A log of many lines as one: its lines trimmed and joined by "; ".
std::string foldedLog(const std::string& log) {
    std::string folded, line;
    std::istringstream lines(log);
    while (std::getline(lines, line)) {
        size_t first = line.find_first_not_of(" \t\r"), last = line.find_last_not_of(" \t\r");
        // A blank line is dropped; substr would throw on npos. For example "a \r", "" and " b"
        // fold to "a; b".
        if (first == std::string::npos) continue;
        if (!folded.empty()) folded += "; ";
        folded += line.substr(first, last - first + 1);
    }
    return folded;
}

} // namespace

ZShader::ZShader(std::string vertex, std::string fragment)
    : vertexSource(std::move(vertex)), fragmentSource(std::move(fragment)), label("a shader") {}

ZShader ZShader::fromFiles(const std::string& vertexPath, const std::string& fragmentPath) {
    ZShader shader;
    shader.label = "the shader " + vertexPath + " + " + fragmentPath;
    std::string why;
    // The fragment file is read only if the vertex file was, so unreadable names one file; build()
    // prints it later.
    if (!zktoolkit::readRegularFile(vertexPath, kMaxFileBytes, &shader.vertexSource, &why))
        shader.unreadable = vertexPath + ": " + why;
    else if (!zktoolkit::readRegularFile(fragmentPath, kMaxFileBytes, &shader.fragmentSource, &why))
        shader.unreadable = fragmentPath + ": " + why;
    return shader;
}

ZShader::~ZShader() {
    zgl::deleteProgram(id);
}

ZShader::ZShader(ZShader&& other) noexcept
    : vertexSource(std::move(other.vertexSource)), fragmentSource(std::move(other.fragmentSource)),
      label(std::move(other.label)), unreadable(std::move(other.unreadable)), state(other.state),
      id(std::exchange(other.id, 0)), unitReported(other.unitReported) {
    other.state = State::failed; // a moved-from shader draws nothing of its own
}

ZShader& ZShader::operator=(ZShader&& other) noexcept {
    // Self-assignment would delete the program and then keep its dead name in id.
    if (this != &other) {
        zgl::deleteProgram(id);
        vertexSource = std::move(other.vertexSource);
        fragmentSource = std::move(other.fragmentSource);
        label = std::move(other.label);
        unreadable = std::move(other.unreadable);
        state = other.state;
        id = std::exchange(other.id, 0);
        unitReported = other.unitReported;
        // With state failed, build() returns at once for the moved-from shader and does not
        // compile its emptied sources.
        other.state = State::failed;
    }
    return *this;
}

void ZShader::build() {
    // Without a context state stays unbuilt, so a later call tries again.
    if (state != State::unbuilt || !zgl::hasContext()) return;
    // Set ahead of the early returns below, so a failure is final: it is neither retried nor
    // reported again on each frame.
    state = State::failed;
    const char* program = zktoolkit::programName();
    if (zgl::renderer() != zgl::Renderer::gles3) {
        if (!gl1Reported)
            std::fprintf(stderr, "%s: %s; drawing goes on without them\n", program,
                         zgl::kProgramsNeedGles3);
        gl1Reported = true;
        return;
    }
    if (!unreadable.empty()) {
        std::fprintf(stderr, "%s: cannot read the shader file %s; drawing goes on without it\n",
                     program, unreadable.c_str());
        return;
    }
    std::string log;
    id = zgl::createProgram(vertexSource, fragmentSource, &log);
    if (id) {
        state = State::built;
        return;
    }
    std::fprintf(stderr, "%s: %s failed (%s); drawing goes on without it\n", program,
                 label.c_str(), foldedLog(log).c_str());
}

bool ZShader::ok() {
    build();
    return state == State::built;
}

unsigned ZShader::program() {
    build();
    return id;
}

int ZShader::location(const std::string& name) {
    return program() ? zgl::uniformLocation(id, name.c_str()) : -1;
}

void ZShader::set(const std::string& name, float x) {
    // Kept as its own statement because location() may set id; inside the call below, the order of
    // evaluating arguments is unspecified and a stale 0 could be passed.
    int at = location(name);
    zgl::uniform1f(id, at, x);
}

void ZShader::set(const std::string& name, int value) {
    int at = location(name);
    zgl::uniform1i(id, at, value);
}

void ZShader::set(const std::string& name, float x, float y) {
    int at = location(name);
    zgl::uniform2f(id, at, x, y);
}

void ZShader::set(const std::string& name, float x, float y, float z) {
    int at = location(name);
    zgl::uniform3f(id, at, x, y, z);
}

void ZShader::set(const std::string& name, float x, float y, float z, float w) {
    int at = location(name);
    zgl::uniform4f(id, at, x, y, z, w);
}

void ZShader::setMatrix(const std::string& name, const float m[16]) {
    int at = location(name);
    zgl::uniformMatrix4f(id, at, m);
}

void ZShader::setTexture(const std::string& name, unsigned textureName, int unit) {
    int at = location(name);
    // The texture is handed over on every call; unitReported silences only repeated messages, once
    // per shader.
    if (zgl::uniformTexture(id, at, textureName, unit) || unitReported) return;
    std::fprintf(stderr, "%s: the texture %s of %s is on unit %d, but shaders have units %d to %d\n",
                 zktoolkit::programName(), name.c_str(), label.c_str(), unit,
                 zgl::kFirstProgramTextureUnit, zgl::kLastProgramTextureUnit);
    unitReported = true;
}
