// Textures under gles3: ES holds the texels; the CPU keeps what queries and
// GL 1.x's rules need (each level's size and base format, the parameters
// as set, the environment mode). Pixels ES cannot take as given (floats, a
// format other than the texture's) are converted to bytes of the texture's
// base format first; reading a texture back attaches it to a framebuffer.
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "zgl/gles3state.h"

namespace zgl::gles3 {

namespace {

constexpr Enum TEXTURE_INTERNAL_FORMAT = 0x1003;

struct Level {
    int w = 0, h = 0;
    int internal = 0; // as the caller gave it
    Enum base = 0;    // RGBA, RGB, ALPHA, LUMINANCE, LUMINANCE_ALPHA
};

struct Texture {
    std::vector<Level> levels;
    int minFilter = GL_NEAREST_MIPMAP_LINEAR, magFilter = LINEAR;
    int wrapS = REPEAT, wrapT = REPEAT, maxLevel = 1000;
    bool named = false; // bound in ES once, which makes the name a texture
};

std::unordered_map<unsigned, Texture> textures;
unsigned bound = 0;   // the binding the caller sees
unsigned esBound = 0; // ES's binding on unit 0: bound, or a batch's texture after its draw
int envMode = MODULATE;
int unpackAlignment = 4, packAlignment = 4;
GLuint readFramebuffer = 0;

Enum baseOf(int internal) {
    switch (internal) {
    case 1:
    case LUMINANCE: return LUMINANCE;
    case 2:
    case LUMINANCE_ALPHA: return LUMINANCE_ALPHA;
    case 3:
    case RGB:
    case RGB8: return RGB;
    case ALPHA: return ALPHA;
    default: return RGBA;
    }
}

GLenum esInternal(Enum base) {
    switch (base) {
    case RGBA: return GL_RGBA8;
    case RGB: return GL_RGB8;
    default: return base; // the unsized ALPHA, LUMINANCE, LUMINANCE_ALPHA
    }
}

int components(Enum format) {
    switch (format) {
    case RGBA: return 4;
    case RGB: return 3;
    case LUMINANCE_ALPHA: return 2;
    default: return 1;
    }
}

size_t rowBytes(int w, Enum format, Enum type, int alignment) {
    size_t bytes = (size_t)w * components(format) * (type == FLOAT ? 4 : 1);
    return (bytes + alignment - 1) / alignment * alignment;
}

// Texel i of a row as RGBA floats, with GL's meaning of each format.
void readTexel(const uint8_t* row, int i, Enum format, Enum type, float out[4]) {
    int n = components(format);
    float c[4];
    for (int k = 0; k < n; k++)
        c[k] = type == FLOAT ? reinterpret_cast<const float*>(row)[i * n + k] : row[i * n + k] / 255.0f;
    switch (format) {
    case RGBA: std::copy(c, c + 4, out); break;
    case RGB: out[0] = c[0], out[1] = c[1], out[2] = c[2], out[3] = 1; break;
    case ALPHA: out[0] = out[1] = out[2] = 0, out[3] = c[0]; break;
    case LUMINANCE: out[0] = out[1] = out[2] = c[0], out[3] = 1; break;
    default: out[0] = out[1] = out[2] = c[0], out[3] = c[1]; break;
    }
}

uint8_t toByte(float f) { return (uint8_t)(std::min(1.0f, std::max(0.0f, f)) * 255.0f + 0.5f); }

// Pixels of any format and type as tight rows of bytes of base.
std::vector<uint8_t> convert(int w, int h, Enum format, Enum type, const void* pixels, Enum base) {
    int n = components(base);
    std::vector<uint8_t> out((size_t)w * h * n);
    size_t stride = rowBytes(w, format, type, unpackAlignment);
    uint8_t* o = out.data();
    for (int y = 0; y < h; y++) {
        const uint8_t* row = static_cast<const uint8_t*>(pixels) + y * stride;
        for (int x = 0; x < w; x++) {
            float c[4];
            readTexel(row, x, format, type, c);
            switch (base) {
            case RGBA: *o++ = toByte(c[0]), *o++ = toByte(c[1]), *o++ = toByte(c[2]), *o++ = toByte(c[3]); break;
            case RGB: *o++ = toByte(c[0]), *o++ = toByte(c[1]), *o++ = toByte(c[2]); break;
            case ALPHA: *o++ = toByte(c[3]); break;
            case LUMINANCE: *o++ = toByte(c[0]); break;
            default: *o++ = toByte(c[0]), *o++ = toByte(c[3]); break;
            }
        }
    }
    return out;
}

// Sends pixels to ES as base's bytes (as they are when they already are).
template <class Upload>
void send(int w, int h, Enum format, Enum type, const void* pixels, Enum base, Upload upload) {
    if (!pixels || (format == base && type == UNSIGNED_BYTE)) return upload(pixels);
    std::vector<uint8_t> bytes = convert(w, h, format, type, pixels, base);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    upload(bytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
}

Texture* boundTexture() {
    auto it = textures.find(bound);
    return it == textures.end() ? nullptr : &it->second;
}

Level* levelOf(int level) {
    Texture* t = boundTexture();
    if (!t || level < 0 || (size_t)level >= t->levels.size()) return nullptr;
    return &t->levels[(size_t)level];
}

bool mipmapped(int minFilter) { return minFilter != NEAREST && minFilter != LINEAR; }

} // namespace

void packPixels(const uint8_t* rgba, int w, int h, Enum format, Enum type, void* pixels) {
    size_t stride = rowBytes(w, format, type, packAlignment);
    int n = components(format);
    // Which of a pixel's RGBA bytes each component is.
    int pick[4] = {0, 1, 2, 3};
    if (format == ALPHA) pick[0] = 3;
    if (format == LUMINANCE_ALPHA) pick[1] = 3;
    for (int y = 0; y < h; y++) {
        uint8_t* row = static_cast<uint8_t*>(pixels) + y * stride;
        const uint8_t* p = rgba + (size_t)y * w * 4;
        if (type == FLOAT) {
            float* out = reinterpret_cast<float*>(row);
            for (int x = 0; x < w; x++, p += 4)
                for (int k = 0; k < n; k++) *out++ = p[pick[k]] / 255.0f;
        } else if (format == RGB) { // a frame read back, the common case: one tight loop
            for (int x = 0; x < w; x++, p += 4, row += 3) row[0] = p[0], row[1] = p[1], row[2] = p[2];
        } else {
            for (int x = 0; x < w; x++, p += 4)
                for (int k = 0; k < n; k++) *row++ = p[pick[k]];
        }
    }
}

bool boundTextureComplete(int* baseFormat) {
    const Texture* t = boundTexture();
    if (!t || t->levels.empty() || t->levels[0].w <= 0 || t->levels[0].h <= 0) return false;
    const Level& l0 = t->levels[0];
    *baseFormat = (int)l0.base;
    if (!mipmapped(t->minFilter)) return true;
    int w = l0.w, h = l0.h;
    for (size_t i = 1; (w > 1 || h > 1) && (int)i <= t->maxLevel; i++) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        if (i >= t->levels.size()) return false;
        const Level& l = t->levels[i];
        if (l.w != w || l.h != h || l.base != l0.base) return false;
    }
    return true;
}

void boundTextureBorder(FragmentState* f) {
    const Texture* t = boundTexture();
    if (!t || t->magFilter != LINEAR) return;
    f->border = (t->wrapS == (int)CLAMP ? 1 : 0) | (t->wrapT == (int)CLAMP ? 2 : 0);
    if (!f->border) return;
    const int m = t->minFilter;
    const bool linear = m == LINEAR || m == LINEAR_MIPMAP_NEAREST || m == LINEAR_MIPMAP_LINEAR;
    int mipmaps = 0; // none, nearest, linear
    if (mipmapped(m)) mipmaps = m == NEAREST_MIPMAP_NEAREST || m == LINEAR_MIPMAP_NEAREST ? 1 : 2;
    f->filter = (linear ? 1 : 0) | mipmaps << 1;
    // The chain ends at 1 x 1 or at MAX_LEVEL.
    int last = 0;
    for (int w = t->levels[0].w, h = t->levels[0].h; w > 1 || h > 1; w /= 2, h /= 2) last++;
    f->lastLevel = std::min(last, t->maxLevel);
}

bool textureQuery(Enum pname, double* out) {
    switch (pname) {
    case TEXTURE_BINDING_2D: *out = bound; return true;
    case UNPACK_ALIGNMENT: *out = unpackAlignment; return true;
    case PACK_ALIGNMENT: *out = packAlignment; return true;
    default: return false;
    }
}

int textureEnv() { return envMode; }

// Makes ES's binding the caller's, before a call that works on it.
void syncBinding() {
    if (esBound == bound) return;
    glBindTexture(GL_TEXTURE_2D, bound);
    esBound = bound;
}

void textureContext(bool create) {
    textures.clear();
    bound = esBound = 0;
    envMode = MODULATE;
    unpackAlignment = packAlignment = 4;
    if (create) {
        glGenFramebuffers(1, &readFramebuffer);
    } else {
        glDeleteFramebuffers(1, &readFramebuffer);
        readFramebuffer = 0;
    }
}

void genTextures(int n, unsigned* names) {
    glGenTextures(n, names);
    for (int i = 0; i < n; i++) textures[names[i]];
}

void deleteTextures(int n, const unsigned* names) {
    flushBatch(); // the batch may draw with one of them
    for (int i = 0; i < n; i++) {
        if (!names[i]) continue;
        if (names[i] == bound) bound = 0;
        if (names[i] == esBound) esBound = 0; // ES unbinds a deleted texture
        textures.erase(names[i]);
    }
    glDeleteTextures(n, names);
}

// Binding costs nothing until something draws or works on the texture: the
// batch goes on through a texture bound and bound back again (a scoped
// binding round an image's draw), and ES binds only what is used.
void bindTexture(Enum target, unsigned name) {
    if (recording()) {
        const double a[2] = {(double)target, (double)name};
        return record(Op::bindTexture, a, 2);
    }
    if (name == bound) return;
    bound = name;
    if (!name) return;
    Texture& t = textures[name];
    if (t.named) return;
    // The first binding is sent at once, as GL makes a texture of the name
    // then (isTexture answers so); a batch rebinds its own before it draws.
    t.named = true;
    glBindTexture(GL_TEXTURE_2D, name);
    esBound = name;
}

unsigned boundTextureName() { return bound; }

unsigned bindForDraw(unsigned name) {
    const unsigned was = bound;
    bound = name;
    syncBinding();
    return was;
}

void rebind(unsigned name) { bound = name; }

bool isTexture(unsigned name) { return glIsTexture(name) == GL_TRUE; }

void texImage2D(Enum, int level, int internalFormat, int width, int height, int, Enum format,
                Enum type, const void* pixels) {
    Texture* t = boundTexture();
    if (!t || level < 0) return raise(INVALID_OPERATION);
    flushBatch();
    Enum base = baseOf(internalFormat);
    if (t->levels.size() <= (size_t)level) t->levels.resize((size_t)level + 1);
    t->levels[(size_t)level] = Level{width, height, internalFormat, base};
    syncBinding();
    send(width, height, format, type, pixels, base, [&](const void* p) {
        glTexImage2D(GL_TEXTURE_2D, level, (GLint)esInternal(base), width, height, 0, base,
                     GL_UNSIGNED_BYTE, p);
    });
}

void texSubImage2D(Enum, int level, int x, int y, int width, int height, Enum format, Enum type,
                   const void* pixels) {
    Level* l = levelOf(level);
    if (!l) return raise(INVALID_OPERATION);
    flushBatch();
    syncBinding();
    Enum base = l->base;
    send(width, height, format, type, pixels, base, [&](const void* p) {
        glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, base, GL_UNSIGNED_BYTE, p);
    });
}

void texParameteri(Enum target, Enum pname, int value) {
    if (recording()) {
        const double a[3] = {(double)target, (double)pname, (double)value};
        return record(Op::texParameter, a, 3);
    }
    Texture* t = boundTexture();
    if (!t) return raise(INVALID_OPERATION);
    int* field = pname == TEXTURE_MIN_FILTER ? &t->minFilter
                 : pname == TEXTURE_MAG_FILTER ? &t->magFilter
                 : pname == TEXTURE_WRAP_S     ? &t->wrapS
                 : pname == TEXTURE_WRAP_T     ? &t->wrapT
                 : pname == TEXTURE_MAX_LEVEL  ? &t->maxLevel
                                               : nullptr;
    if (!field) return raise(INVALID_ENUM);
    if (*field == value) return;
    flushBatch();
    *field = value;
    syncBinding();
    glTexParameteri(GL_TEXTURE_2D, pname, value == (int)CLAMP ? (int)CLAMP_TO_EDGE : value);
}

void getTexParameteriv(Enum, Enum pname, int* value) {
    Texture* t = boundTexture();
    Texture none;
    if (!t) t = &none;
    switch (pname) {
    case TEXTURE_MIN_FILTER: *value = t->minFilter; break;
    case TEXTURE_MAG_FILTER: *value = t->magFilter; break;
    case TEXTURE_WRAP_S: *value = t->wrapS; break;
    case TEXTURE_WRAP_T: *value = t->wrapT; break;
    case TEXTURE_MAX_LEVEL: *value = t->maxLevel; break;
    default: raise(INVALID_ENUM);
    }
}

void getTexLevelParameteriv(Enum, int level, Enum pname, int* value) {
    Level* l = levelOf(level);
    Level none;
    if (!l) l = &none;
    switch (pname) {
    case TEXTURE_WIDTH: *value = l->w; break;
    case TEXTURE_HEIGHT: *value = l->h; break;
    case TEXTURE_INTERNAL_FORMAT: *value = l->internal ? l->internal : 1; break;
    default: raise(INVALID_ENUM);
    }
}

void getTexImage(Enum, int level, Enum format, Enum type, void* pixels) {
    Level* l = levelOf(level);
    if (!l || l->w <= 0) return;
    if (l->base != RGBA && l->base != RGB) return raise(INVALID_OPERATION);
    flushBatch();
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bound, level);
    std::vector<uint8_t> rgba((size_t)l->w * l->h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, l->w, l->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)previous);
    packPixels(rgba.data(), l->w, l->h, format, type, pixels);
}

void copyTexSubImage2D(Enum, int level, int xoffset, int yoffset, int x, int y, int width,
                       int height) {
    flushBatch();
    syncBinding();
    glCopyTexSubImage2D(GL_TEXTURE_2D, level, xoffset, yoffset, x, y, width, height);
}

// The next smaller level: each texel the rounded mean of the 2x2 (or 2x1)
// texels above it, as GLU's box filter makes them.
std::vector<uint8_t> halve(const std::vector<uint8_t>& in, int w, int h, int n) {
    int w2 = std::max(1, w / 2), h2 = std::max(1, h / 2);
    int dx = w > 1 ? 1 : 0, dy = h > 1 ? 1 : 0;
    std::vector<uint8_t> out((size_t)w2 * h2 * n);
    for (int y = 0; y < h2; y++)
        for (int x = 0; x < w2; x++)
            for (int k = 0; k < n; k++) {
                auto at = [&](int xx, int yy) { return (int)in[((size_t)yy * w + xx) * n + k]; };
                int x0 = x * 2, y0 = y * 2;
                int sum = at(x0, y0) + at(x0 + dx, y0) + at(x0, y0 + dy) + at(x0 + dx, y0 + dy);
                out[((size_t)y * w2 + x) * n + k] = (uint8_t)((sum + 2) / 4);
            }
    return out;
}

namespace {

// GLU's choice of power of two for a side that is not one: the nearer of
// the two around it (a side of 3 x 2^k rounds up).
int nearestPower(int value) {
    int power = 1;
    for (unsigned v = (unsigned)value; v > 1; v >>= 1) {
        if (v == 3) return power * 4;
        power *= 2;
    }
    return power;
}

// The image scaled to w2 by h2 with a box filter: each new texel is the
// average of the source area it covers, edge texels weighed by how much of
// them it covers (as GLU scales an image before making its levels).
std::vector<uint8_t> scaleBox(const std::vector<uint8_t>& src, int w, int h, int n, int w2, int h2) {
    std::vector<uint8_t> out((size_t)w2 * h2 * n);
    const double sx = (double)w / w2, sy = (double)h / h2;
    std::vector<double> sum((size_t)n);
    for (int y = 0; y < h2; y++) {
        const double y0 = y * sy, y1 = y0 + sy;
        for (int x = 0; x < w2; x++) {
            const double x0 = x * sx, x1 = x0 + sx;
            std::fill(sum.begin(), sum.end(), 0.0);
            double area = 0;
            for (int j = (int)y0; j < h && j < y1; j++) {
                double cy = std::min(y1, j + 1.0) - std::max(y0, (double)j);
                for (int i = (int)x0; i < w && i < x1; i++) {
                    double c = cy * (std::min(x1, i + 1.0) - std::max(x0, (double)i));
                    const uint8_t* p = &src[((size_t)j * w + i) * n];
                    for (int k = 0; k < n; k++) sum[k] += c * p[k];
                    area += c;
                }
            }
            uint8_t* q = &out[((size_t)y * w2 + x) * n];
            for (int k = 0; k < n; k++) q[k] = (uint8_t)(sum[k] / area + 0.5);
        }
    }
    return out;
}

} // namespace

int build2DMipmaps(Enum target, int internalFormat, int width, int height, Enum format, Enum type,
                   const void* pixels) {
    Enum base = baseOf(internalFormat);
    std::vector<uint8_t> level = convert(width, height, format, type, pixels, base);
    int saved = unpackAlignment;
    pixelStorei(UNPACK_ALIGNMENT, 1);
    int n = components(base);
    // Like GLU, a side that is not a power of two is scaled to one first.
    const int w2 = nearestPower(width), h2 = nearestPower(height);
    if (w2 != width || h2 != height) {
        level = scaleBox(level, width, height, n, w2, h2);
        width = w2;
        height = h2;
    }
    for (int i = 0, w = width, h = height;; i++) {
        texImage2D(target, i, internalFormat, w, h, 0, base, UNSIGNED_BYTE, level.data());
        if (w == 1 && h == 1) break;
        level = halve(level, w, h, n);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    pixelStorei(UNPACK_ALIGNMENT, saved);
    return boundTexture() ? 0 : (int)INVALID_OPERATION;
}

void texEnvi(Enum target, Enum pname, int value) {
    if (recording()) {
        const double a[3] = {(double)target, (double)pname, (double)value};
        return record(Op::texEnv, a, 3);
    }
    if (pname != TEXTURE_ENV_MODE) return raise(INVALID_ENUM);
    if (value == envMode) return;
    flushBatch();
    envMode = value;
}

void getTexEnviv(Enum, Enum pname, int* value) {
    if (pname == TEXTURE_ENV_MODE) *value = envMode;
    else raise(INVALID_ENUM);
}

void pixelStorei(Enum pname, int value) {
    if (pname == UNPACK_ALIGNMENT) unpackAlignment = value;
    else if (pname == PACK_ALIGNMENT) packAlignment = value;
    glPixelStorei(pname, value);
}

} // namespace zgl::gles3
