// The programs the gles3 batch draws with: the backend's own, which does
// fixed-function GL's texturing (the texture environment by base format)
// and alpha test, or a sketch's, given zk_projection and zk_texture.
#include <cstdio>
#include <string>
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
flat out vec4 flatColor;
out vec2 texCoord;
void main() {
    gl_Position = zk_projection * zk_position;
    gl_PointSize = 1.0;
    color = zk_color;
    flatColor = zk_color;
    texCoord = zk_texCoord;
}
)";

// zk_env: 0 untextured, 1 MODULATE, 2 REPLACE, 3 DECAL, 4 ADD; zk_format:
// what the texture has, 1 colour, 2 alpha, 3 both; zk_alphaFunc: GL's
// comparison less NEVER (0 NEVER ... 7 ALWAYS); these three are constants
// of each variant of the program (see Variant). zk_border: GL's CLAMP
// wrapping in s (1) and t (2), whose linear filter blends in the clear
// border colour over the outer half texel of each level it reads, which
// ES's clamping to the edge does not (the magnifying filter is linear
// then); zk_filter: the minifying filter, bit 1 linear within a level,
// bits 2-3 mipmaps (0 none, 1 nearest, 2 linear); zk_lastLevel: the
// smallest level mipmapping reads.
//
// The program is built in variants, one for each texture environment,
// format, alpha test and border that draws (see Variant), since llvmpipe
// runs every branch of a shader for every fragment: with these as
// constants the compiler leaves out all the branches a draw does not take,
// the texturing of untextured draws, the border's sampling, the discard of
// an alpha test that is off.
const char* kFragmentShader = R"(
precision highp float;
in vec4 color;
flat in vec4 flatColor;
in vec2 texCoord;
uniform sampler2D zk_texture;
const int zk_env = ZK_ENV;
const int zk_format = ZK_FORMAT;
const int zk_alphaFunc = ZK_ALPHA_FUNC;
uniform float zk_alphaRef;
const int zk_border = ZK_BORDER;
const int zk_filter = ZK_FILTER;
uniform int zk_lastLevel;
uniform bool zk_unlit;
out vec4 fragColor;
// The share of a linear sample of a level size texels large that falls on
// texels, not on the border: m is the distance to the nearer edge in s and
// t (the coordinates clamped, as GL's CLAMP has them), and a linear sample
// there is that many texels plus a half from the border.
float inside(vec2 m, vec2 size) {
    vec2 w = min(vec2(1.0), m * size + 0.5);
    return ((zk_border & 1) != 0 ? w.x : 1.0) * ((zk_border & 2) != 0 ? w.y : 1.0);
}
// A level's size from level 0's (llvmpipe's textureSize gives wrong sizes
// for a level of detail that varies between neighbouring pixels), by
// scaling with 2^-level through the float's exponent, with no exp2.
vec2 levelSize(vec2 size0, float level) {
    return max(vec2(1.0), floor(size0 * intBitsToFloat((127 - int(level)) << 23)));
}
// log2 taken linearly between powers of two, as llvmpipe takes it for the
// level of detail, so that the shares and texture()'s levels agree.
float levelLog2(float x) {
    float e = floor(log2(x));
    return e + x / exp2(e) - 1.0;
}
// The border is clear, so a sample with it is ES's sample clamped to the
// edge, scaled by the share that falls on texels. Between two mipmap levels
// the share is taken linearly between the two levels' shares: GL's result
// wherever the fragment is not within half a texel of the coarser level's
// edge, and close to it there. One texture() with its own level of detail,
// and the levels' sizes scaled without exp2, cost llvmpipe far less than
// two samples at levels worked out per pixel.
vec4 sampleTexture(vec2 st) {
    vec4 t = texture(zk_texture, st);
#if ZK_BORDER
    vec2 size = vec2(textureSize(zk_texture, 0));
    vec2 c = clamp(st, 0.0, 1.0), m = min(c, 1.0 - c);
    // Linear without mipmaps: level 0's linear sample, magnified or not.
    if (zk_filter == 1) return t * inside(m, size);
    // GL's lambda: the log2 of the longer of the two screen steps in level
    // 0's texels.
    vec2 dx = dFdx(st) * size, dy = dFdy(st) * size;
    float lambda = 0.5 * levelLog2(max(max(dot(dx, dx), dot(dy, dy)), 1e-30));
    float last = float(zk_lastLevel);
    if (lambda <= 0.0) return t * inside(m, size); // magnified
    if ((zk_filter & 1) == 0) return t; // nearest texels never read the border
    int mipmaps = (zk_filter >> 1) & 3;
    if (mipmaps == 0) return t * inside(m, size);
    if (mipmaps == 1) return t * inside(m, levelSize(size, min(last, lambda <= 0.5 ? 0.0 : ceil(lambda + 0.5) - 1.0)));
    float d = min(last, floor(lambda));
    float share = mix(inside(m, levelSize(size, d)), inside(m, levelSize(size, min(last, d + 1.0))),
                      lambda - floor(lambda));
    return t * share;
#else
    return t;
#endif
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
// Fixed-function GL gives a primitive drawn in one colour, unlit, exactly
// that colour, where interpolating it with perspective strays by a bit of
// the float at some pixels; at a rounding level's edge that is a level, and
// through a tilted stack of hundreds of faint layers (the logo) the levels
// add up to a shift. A colour within a sliver of the provoking vertex's is
// taken as that colour (across a primitive whose colours vary, the sliver
// moves no pixel by a visible amount).
vec4 shaded() {
    if (zk_unlit && all(lessThan(abs(color - flatColor), vec4(1e-5)))) return flatColor;
    return color;
}
void main() {
    vec4 shade = shaded();
    vec4 c = shade;
    if (zk_env != 0) {
        vec4 t = sampleTexture(texCoord);
        bool rgb = (zk_format & 1) != 0, alpha = (zk_format & 2) != 0;
        if (rgb) {
            if (zk_env == 1) c.rgb = shade.rgb * t.rgb;
            else if (zk_env == 2) c.rgb = t.rgb;
            else if (zk_env == 3) c.rgb = alpha ? mix(shade.rgb, t.rgb, t.a) : t.rgb;
            else c.rgb = min(shade.rgb + t.rgb, vec3(1.0));
        }
        if (alpha) {
            if (zk_env == 2) c.a = t.a;
            else if (zk_env != 3) c.a = shade.a * t.a;
        }
    }
    if (!passes(c.a)) discard;
    fragColor = c;
}
)";

// Direct draws: GL's lighting of gles3batch.cpp's light(), per vertex on the
// GPU, for arrays drawn straight from ES buffers.
const char* kDirectVertexShader = R"(#version 300 es
in vec4 zk_position;
in vec4 zk_color;
in vec2 zk_texCoord;
in vec3 zk_normal;
uniform mat4 zk_projection;
uniform mat4 zk_modelview;
uniform mat3 zk_normalMatrix;
uniform int zk_lighting; // bits: 1 lighting, 2 light 0, 4 normalize, 8 colour material
uniform vec3 zk_ambient;
uniform vec4 zk_diffuse;
out vec4 color;
flat out vec4 flatColor;
out vec2 texCoord;
vec4 lit() {
    if ((zk_lighting & 1) == 0) return clamp(zk_color, 0.0, 1.0);
    bool tracked = (zk_lighting & 8) != 0;
    vec3 ambient = tracked ? zk_color.rgb : zk_ambient;
    vec4 diffuse = tracked ? zk_color : zk_diffuse;
    float d = 0.0;
    if ((zk_lighting & 2) != 0) {
        vec3 n = zk_normalMatrix * zk_normal;
        if ((zk_lighting & 4) != 0 && length(n) > 0.0) n = normalize(n);
        d = max(0.0, n.z);
    }
    return vec4(clamp(0.2 * ambient + d * diffuse.rgb, 0.0, 1.0), diffuse.a);
}
void main() {
    gl_Position = zk_projection * (zk_modelview * zk_position);
    gl_PointSize = 1.0;
    texCoord = zk_texCoord;
    color = lit();
    flatColor = color;
}
)";

struct Uniforms {
    GLint projection = -1, texture = -1, env = -1, format = -1, alphaFunc = -1, alphaRef = -1,
          lastLevel = -1, modelview = -1, normalMatrix = -1,
          lighting = -1, ambient = -1, diffuse = -1, unlit = -1;
};

// A variant of the fragment shader: zk_env, zk_format, zk_alphaFunc,
// zk_border and zk_filter as codes (the last two 0 without a border).
struct Variant {
    int env, format, alphaFunc, border, filter;
    int key() const { return env | format << 3 | alphaFunc << 5 | border << 8 | filter << 10; }
};

struct Program {
    GLuint name = 0;
    Uniforms uniforms;
};

// The backend's programs by Variant::key, each made at its first draw:
// `own` for the batch, `direct` for arrays drawn from ES buffers.
using Programs = std::unordered_map<int, Program>;
Programs own, direct;
bool live = false; // between programContext(true) and (false)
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

GLuint link(const char* vertexSource, const Variant& v) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    char head[160];
    std::snprintf(head, sizeof head,
                  "#version 300 es\n#define ZK_ENV %d\n#define ZK_FORMAT %d\n"
                  "#define ZK_ALPHA_FUNC %d\n#define ZK_BORDER %d\n#define ZK_FILTER %d\n",
                  v.env, v.format, v.alphaFunc, v.border, v.filter);
    const std::string fragment = std::string(head) + kFragmentShader;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment.c_str());
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    bindProgramAttributes(p);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) std::fprintf(stderr, "gles3: the backend's program does not link\n");
    return p;
}

Uniforms locate(GLuint p) {
    Uniforms u;
    u.projection = glGetUniformLocation(p, "zk_projection");
    u.texture = glGetUniformLocation(p, "zk_texture");
    u.env = glGetUniformLocation(p, "zk_env");
    u.format = glGetUniformLocation(p, "zk_format");
    u.alphaFunc = glGetUniformLocation(p, "zk_alphaFunc");
    u.alphaRef = glGetUniformLocation(p, "zk_alphaRef");
    u.lastLevel = glGetUniformLocation(p, "zk_lastLevel");
    u.unlit = glGetUniformLocation(p, "zk_unlit");
    u.modelview = glGetUniformLocation(p, "zk_modelview");
    u.normalMatrix = glGetUniformLocation(p, "zk_normalMatrix");
    u.lighting = glGetUniformLocation(p, "zk_lighting");
    u.ambient = glGetUniformLocation(p, "zk_ambient");
    u.diffuse = glGetUniformLocation(p, "zk_diffuse");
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


void setFragmentUniforms(const Uniforms& u, const float* projection, const FragmentState& f) {
    if (u.projection >= 0) glUniformMatrix4fv(u.projection, 1, GL_FALSE, projection);
    if (u.texture >= 0) glUniform1i(u.texture, 0);
    if (u.env >= 0) glUniform1i(u.env, f.textured ? envCode(f.envMode) : 0);
    if (u.format >= 0) glUniform1i(u.format, formatCode(f.baseFormat));
    if (u.alphaFunc >= 0) glUniform1i(u.alphaFunc, (GLint)(f.alphaFunc - NEVER));
    if (u.alphaRef >= 0) glUniform1f(u.alphaRef, f.alphaRef);
    if (u.lastLevel >= 0) glUniform1i(u.lastLevel, f.lastLevel);
    if (u.unlit >= 0) glUniform1i(u.unlit, f.unlit);
}

Variant variantOf(const FragmentState& f) {
    Variant v;
    v.env = f.textured ? envCode(f.envMode) : 0;
    v.format = f.textured ? formatCode(f.baseFormat) : 3;
    v.alphaFunc = (int)(f.alphaFunc - NEVER);
    v.border = f.textured ? f.border : 0;
    v.filter = v.border ? f.filter : 0;
    return v;
}

// The set's program of the fragment state's variant, linked and located at
// its first use.
const Program& programOf(Programs& set, const char* vertexSource, const FragmentState& f) {
    const Variant v = variantOf(f);
    Program& p = set[v.key()];
    if (!p.name) {
        p.name = link(vertexSource, v);
        p.uniforms = locate(p.name);
    }
    return p;
}

} // namespace

void bindProgramAttributes(unsigned program) {
    glBindAttribLocation(program, 0, "zk_position");
    glBindAttribLocation(program, 1, "zk_color");
    glBindAttribLocation(program, 2, "zk_texCoord");
    glBindAttribLocation(program, 3, "zk_normal");
}

void useProgram(unsigned program) {
    if (program == sketch) return;
    flushBatch();
    sketch = program;
    if (program && !sketchUniforms.count(program)) sketchUniforms[program] = locate(program);
}

unsigned currentProgram() { return sketch; }


void prepareProgram(const float* projection, const FragmentState& f) {
    if (sketch) {
        glUseProgram(sketch);
        setFragmentUniforms(sketchUniforms[sketch], projection, f);
        return;
    }
    const Program& p = programOf(own, kVertexShader, f);
    glUseProgram(p.name);
    setFragmentUniforms(p.uniforms, projection, f);
}

bool prepareDirectProgram(const FragmentState& f) {
    if (sketch || !live) return false;
    const Program& p = programOf(direct, kDirectVertexShader, f);
    glUseProgram(p.name);
    const Uniforms& u = p.uniforms;
    setFragmentUniforms(u, projectionMatrix(), f);
    const Caps& k = caps();
    glUniformMatrix4fv(u.modelview, 1, GL_FALSE, modelview());
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normalMatrix());
    glUniform1i(u.lighting, (k.lighting ? 1 : 0) | (k.light0 ? 2 : 0) | (k.normalize ? 4 : 0) |
                                (k.colorMaterial ? 8 : 0));
    const float *ambient, *diffuse;
    material(&ambient, &diffuse);
    glUniform3fv(u.ambient, 1, ambient);
    glUniform4fv(u.diffuse, 1, diffuse);
    return true;
}

void programContext(bool create) {
    sketch = 0;
    sketchUniforms.clear();
    for (Programs* set : {&own, &direct}) {
        if (!create)
            for (const auto& entry : *set) glDeleteProgram(entry.second.name);
        set->clear();
    }
    live = create;
}

} // namespace zgl::gles3
