// The programs the gles3 batch draws with: the backend's own, which does
// fixed-function GL's texturing (the texture environment by base format)
// and alpha test, or a sketch's, given zk_projection and zk_texture.
#include <cstdio>
#include <unordered_map>

#include "zgl/gles3state.h"

namespace zgl::gles3 {

namespace {

const char* kVertexShader = R"(#version 300 es
in vec4 zk_position;
in vec4 zk_color;
in vec2 zk_texCoord;
uniform mat4 zk_projection;
out vec4 color;
out vec2 texCoord;
void main() {
    gl_Position = zk_projection * zk_position;
    gl_PointSize = 1.0;
    color = zk_color;
    texCoord = zk_texCoord;
}
)";

// zk_env: 0 untextured, 1 MODULATE, 2 REPLACE, 3 DECAL, 4 ADD; zk_format:
// what the texture has, 1 colour, 2 alpha, 3 both; zk_alphaFunc: GL's
// comparison less NEVER (0 NEVER ... 7 ALWAYS); zk_border: GL's CLAMP
// wrapping in s (1) and t (2), whose filter blends in the clear border
// colour over the outer half texel, which ES's clamping to the edge does not.
const char* kFragmentShader = R"(#version 300 es
precision highp float;
in vec4 color;
in vec2 texCoord;
uniform sampler2D zk_texture;
uniform int zk_env;
uniform int zk_format;
uniform int zk_alphaFunc;
uniform float zk_alphaRef;
uniform int zk_border;
out vec4 fragColor;
vec4 sampleTexture(vec2 st) {
    vec4 t = texture(zk_texture, st);
    if (zk_border == 0) return t;
    vec2 size = vec2(textureSize(zk_texture, 0));
    vec2 u = clamp(st, 0.0, 1.0) * size - 0.5;
    vec2 inside = vec2(1.0) - max(vec2(0.0), -u) - max(vec2(0.0), u - (size - 1.0));
    float w = ((zk_border & 1) != 0 ? inside.x : 1.0) * ((zk_border & 2) != 0 ? inside.y : 1.0);
    return t * w;
}
bool passes(float a) {
    if (zk_alphaFunc == 7) return true;
    if (zk_alphaFunc == 0) return false;
    if (zk_alphaFunc == 1) return a < zk_alphaRef;
    if (zk_alphaFunc == 2) return a == zk_alphaRef;
    if (zk_alphaFunc == 3) return a <= zk_alphaRef;
    if (zk_alphaFunc == 4) return a > zk_alphaRef;
    if (zk_alphaFunc == 5) return a != zk_alphaRef;
    return a >= zk_alphaRef;
}
void main() {
    vec4 c = color;
    if (zk_env != 0) {
        vec4 t = sampleTexture(texCoord);
        bool rgb = (zk_format & 1) != 0, alpha = (zk_format & 2) != 0;
        if (rgb) {
            if (zk_env == 1) c.rgb = color.rgb * t.rgb;
            else if (zk_env == 2) c.rgb = t.rgb;
            else if (zk_env == 3) c.rgb = alpha ? mix(color.rgb, t.rgb, t.a) : t.rgb;
            else c.rgb = min(color.rgb + t.rgb, vec3(1.0));
        }
        if (alpha) {
            if (zk_env == 2) c.a = t.a;
            else if (zk_env != 3) c.a = color.a * t.a;
        }
    }
    if (!passes(c.a)) discard;
    fragColor = c;
}
)";

struct Uniforms {
    GLint projection = -1, texture = -1, env = -1, format = -1, alphaFunc = -1, alphaRef = -1,
          border = -1;
};

GLuint own = 0;
Uniforms ownUniforms;
GLuint sketch = 0; // useProgram's, or 0
std::unordered_map<GLuint, Uniforms> sketchUniforms;

GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = "";
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "gles3: the backend's shader does not compile: %s\n", log);
    }
    return s;
}

Uniforms locate(GLuint p) {
    Uniforms u;
    u.projection = glGetUniformLocation(p, "zk_projection");
    u.texture = glGetUniformLocation(p, "zk_texture");
    u.env = glGetUniformLocation(p, "zk_env");
    u.format = glGetUniformLocation(p, "zk_format");
    u.alphaFunc = glGetUniformLocation(p, "zk_alphaFunc");
    u.alphaRef = glGetUniformLocation(p, "zk_alphaRef");
    u.border = glGetUniformLocation(p, "zk_border");
    return u;
}

int envCode(int mode) {
    switch (mode) {
    case REPLACE: return 2;
    case DECAL: return 3;
    case ADD: return 4;
    default: return 1;
    }
}

int formatCode(int base) {
    switch (base) {
    case ALPHA: return 2;
    case LUMINANCE:
    case RGB: return 1;
    default: return 3;
    }
}

} // namespace

void bindProgramAttributes(unsigned program) {
    glBindAttribLocation(program, 0, "zk_position");
    glBindAttribLocation(program, 1, "zk_color");
    glBindAttribLocation(program, 2, "zk_texCoord");
}

void useProgram(unsigned program) {
    if (program == sketch) return;
    flushBatch();
    sketch = program;
    if (program && !sketchUniforms.count(program)) sketchUniforms[program] = locate(program);
}

unsigned currentProgram() { return sketch; }

void prepareProgram(const float* projection, const FragmentState& f) {
    GLuint p = sketch ? sketch : own;
    const Uniforms& u = sketch ? sketchUniforms[sketch] : ownUniforms;
    glUseProgram(p);
    if (u.projection >= 0) glUniformMatrix4fv(u.projection, 1, GL_FALSE, projection);
    if (u.texture >= 0) glUniform1i(u.texture, 0);
    if (u.env >= 0) glUniform1i(u.env, f.textured ? envCode(f.envMode) : 0);
    if (u.format >= 0) glUniform1i(u.format, formatCode(f.baseFormat));
    if (u.alphaFunc >= 0) glUniform1i(u.alphaFunc, (GLint)(f.alphaFunc - NEVER));
    if (u.alphaRef >= 0) glUniform1f(u.alphaRef, f.alphaRef);
    if (u.border >= 0) glUniform1i(u.border, f.border);
}

void programContext(bool create) {
    sketch = 0;
    sketchUniforms.clear();
    if (!create) {
        glDeleteProgram(own);
        own = 0;
        return;
    }
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    own = glCreateProgram();
    glAttachShader(own, vs);
    glAttachShader(own, fs);
    bindProgramAttributes(own);
    glLinkProgram(own);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(own, GL_LINK_STATUS, &ok);
    if (!ok) std::fprintf(stderr, "gles3: the backend's program does not link\n");
    ownUniforms = locate(own);
}

} // namespace zgl::gles3
