// The gles3 backend's state and glue: capabilities (those ES has pass to it,
// the fixed-function ones stay on the CPU), blending, depth, masks, the
// viewport, clearing, errors, the state queries with GL 1.x's defaults, the
// frame's read-back, framebuffers, and the context's start and end. Every
// change that affects drawing sends the batch first; a set to the value in
// force changes nothing and keeps the batch.
#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <vector>

#include "zgl/gles3state.h"

namespace zgl::gles3 {

namespace {

// Used by emulated() alone: LINE_WIDTH is a name it is asked for, the other three are fixed
// answers, since no setter here can change them.
constexpr Enum SHADE_MODEL_SMOOTH = 0x1D01;
constexpr Enum AMBIENT_AND_DIFFUSE = 0x1602;
constexpr Enum LINE_WIDTH = 0x0B21;
constexpr Enum TEXTURE0 = 0x84C0;

// The CPU copy of the context's state. The setters compare against it to drop a set that changes
// nothing, and emulated() answers from it, so a direct GL call that bypassed the setters would
// leave it stale and a later set could be wrongly dropped. The initial values are those of a fresh
// context, except viewport and scissor, which contextCreated() reads from GL.
struct State {
    Caps caps;
    // Being a key here is what makes setCap() pass a capability to glEnable and glDisable; DITHER
    // starts true because GL starts with it on.
    std::unordered_map<Enum, bool> es = {{BLEND, false},        {CULL_FACE, false},
                                         {DEPTH_TEST, false},   {DITHER, true},
                                         {SCISSOR_TEST, false}, {STENCIL_TEST, false},
                                         {POLYGON_OFFSET_FILL, false},
                                         {RASTERIZER_DISCARD, false}};
    std::unordered_map<Enum, bool> others; // GL 1.x capabilities nothing here draws with
    Enum blend[4] = {ONE, ZERO, ONE, ZERO}; // source and destination, rgb then alpha
    Enum depth = LESS;
    Enum alphaFunc = ALWAYS;
    float alphaRef = 0;
    Enum polygon[2] = {FILL, FILL};
    Boolean mask[4] = {1, 1, 1, 1};
    float lineWidth = 1;
    int viewport[4] = {0, 0, 0, 0};
    int scissor[4] = {0, 0, 0, 0};
    float clearColor[4] = {0, 0, 0, 0};
    // Errors found on the CPU, oldest first; raise() adds and getError() takes.
    std::deque<Enum> errors;
};

State state;

// The flag of a capability emulated on the CPU, or null for any other name. The pointer leads into
// state.caps, so a write through it is at once visible in caps().
bool* capFlag(Enum cap) {
    Caps& c = state.caps;
    switch (cap) {
    case LIGHTING: return &c.lighting;
    case LIGHT0: return &c.light0;
    case COLOR_MATERIAL: return &c.colorMaterial;
    case NORMALIZE: return &c.normalize;
    case TEXTURE_2D: return &c.texture2D;
    case ALPHA_TEST: return &c.alphaTest;
    default: return nullptr;
    }
}

// Tries three homes in turn: the emulated flags, the ES capabilities, then others, which takes any
// remaining name without an error and without touching GL.
void setCap(Enum cap, bool on) {
    // While a mesh is recorded the call is only noted and state stays as it was, so isEnabled()
    // still gives the old answer afterwards. Arguments travel as doubles, which hold every 32-bit
    // enum exactly.
    if (recording()) {
        const double a = cap;
        return record(on ? Op::enable : Op::disable, &a, 1);
    }
    if (bool* f = capFlag(cap)) {
        if (*f == on) return;
        // These three feed fragmentState(), so vertices already collected must be drawn under the
        // old value; the other flags change without sending the batch.
        if (cap == TEXTURE_2D || cap == ALPHA_TEST || cap == LIGHTING) flushBatch();
        // Has to run before the flag is cleared below, while COLOR_MATERIAL still reads as on.
        if (cap == COLOR_MATERIAL && !on) keepMaterial();
        *f = on;
        return;
    }
    auto es = state.es.find(cap);
    if (es == state.es.end()) {
        state.others[cap] = on;
        return;
    }
    if (es->second == on) return;
    // The batch goes out before glEnable or glDisable, or the primitives collected earlier would
    // be drawn under the new setting.
    flushBatch();
    es->second = on;
    if (on) glEnable(cap);
    else glDisable(cap);
}

// The emulated answer to a query, in n values; false for names ES answers.
bool emulated(Enum pname, double* out, int* n) {
    *n = 1;
    // Colour, normal and texture coordinate come from the immediate-mode attributes, not from
    // state. A matrix fills 16 values, the most any case here writes, hence the d[16] buffers of
    // the getters below.
    const Attributes& a = current();
    switch (pname) {
    case CURRENT_COLOR: *n = 4; for (int i = 0; i < 4; i++) out[i] = a.color[i]; return true;
    case CURRENT_NORMAL: *n = 3; for (int i = 0; i < 3; i++) out[i] = a.normal[i]; return true;
    case CURRENT_TEXTURE_COORDS: *n = 4; for (int i = 0; i < 4; i++) out[i] = a.tex[i]; return true;
    case CURRENT_RASTER_POSITION: *n = 4; out[0] = out[1] = out[2] = 0; out[3] = 1; return true;
    case MODELVIEW_MATRIX:
    case PROJECTION_MATRIX:
    case TEXTURE_MATRIX: *n = 16; return matrixQuery(pname, out);
    case VIEWPORT: *n = 4; for (int i = 0; i < 4; i++) out[i] = state.viewport[i]; return true;
    case BLEND_SRC:
    case BLEND_SRC_RGB: *out = state.blend[0]; return true;
    case BLEND_DST:
    case BLEND_DST_RGB: *out = state.blend[1]; return true;
    case BLEND_SRC_ALPHA: *out = state.blend[2]; return true;
    case BLEND_DST_ALPHA: *out = state.blend[3]; return true;
    case BLEND_EQUATION_RGB:
    case BLEND_EQUATION_ALPHA: *out = FUNC_ADD; return true;
    case DEPTH_FUNC: *out = state.depth; return true;
    case DEPTH_WRITEMASK: *out = 1; return true;
    case COLOR_WRITEMASK: *n = 4; for (int i = 0; i < 4; i++) out[i] = state.mask[i]; return true;
    case COLOR_CLEAR_VALUE: *n = 4; for (int i = 0; i < 4; i++) out[i] = state.clearColor[i]; return true;
    case ALPHA_TEST_FUNC: *out = state.alphaFunc; return true;
    case ALPHA_TEST_REF: *out = state.alphaRef; return true;
    case POLYGON_MODE: *n = 2; out[0] = state.polygon[0]; out[1] = state.polygon[1]; return true;
    case RENDER_MODE: *out = capturing() ? FEEDBACK : RENDER; return true;
    case LIST_BASE: *out = 0; return true;
    case LIST_INDEX: *out = recordingName(); return true;
    case SHADE_MODEL: *out = SHADE_MODEL_SMOOTH; return true;
    case LINE_WIDTH: *out = state.lineWidth; return true;
    case CLIENT_ACTIVE_TEXTURE: *out = TEXTURE0; return true;
    case COLOR_MATERIAL_FACE: *out = FRONT_AND_BACK; return true;
    case COLOR_MATERIAL_PARAMETER: *out = AMBIENT_AND_DIFFUSE; return true;
    default: break;
    }
    // Names owned by the matrix, texture and array code; *n is still 1 here, so each gives a
    // single value.
    if (matrixQuery(pname, out) || textureQuery(pname, out) || arrayQuery(pname, out)) return true;
    // A capability name is answered as 0 or 1. One outside the two fixed sets counts as known once
    // it has been enabled or disabled; before that the query goes on to ES.
    if (capFlag(pname) || state.es.count(pname) || state.others.count(pname)) {
        *out = isEnabled(pname);
        return true;
    }
    return false;
}

} // namespace

// Holds at most 8 errors: further ones are dropped until getError() makes room, so a program that
// never asks does not grow the queue.
void raise(Enum error) {
    if (state.errors.size() < 8) state.errors.push_back(error);
}

const Caps& caps() { return state.caps; }

// Gathers what the fragment stage depends on. A disabled alpha test is expressed as ALWAYS,
// whatever function is stored, and lighting only as unlit. With TEXTURE_2D off the bound texture
// is not even looked at, and the format stays RGBA.
FragmentState fragmentState() {
    FragmentState f;
    f.baseFormat = RGBA;
    f.textured = state.caps.texture2D && boundTextureComplete(&f.baseFormat);
    f.envMode = textureEnv();
    f.alphaFunc = state.caps.alphaTest ? state.alphaFunc : ALWAYS;
    f.alphaRef = state.alphaRef;
    f.border = f.filter = f.lastLevel = 0;
    f.unlit = !state.caps.lighting;
    if (f.textured) boundTextureBorder(&f);
    return f;
}

// State is reset first, so nothing of an earlier context survives in the comparisons that drop
// redundant sets.
void contextCreated() {
    state = State();
    captureContext();
    resetMatrices();
    batchContext(true);
    programContext(true);
    textureContext(true);
    meshContext(true);
    arraysContext(true);
    // GL starts both rectangles at the window's size, not at zero. Without these reads a query
    // would give 0, 0, 0, 0 and a first viewport() call could be judged against the wrong
    // rectangle.
    glGetIntegerv(GL_VIEWPORT, state.viewport);
    glGetIntegerv(GL_SCISSOR_BOX, state.scissor);
}

// The batch is sent while the programs, textures and buffers still exist; the parts then end in
// the reverse of the order in which contextCreated() started them.
void contextDestroyed() {
    flushBatch();
    captureContext();
    arraysContext(false);
    meshContext(false);
    textureContext(false);
    programContext(false);
    batchContext(false);
}

void enable(Enum cap) { setCap(cap, true); }
void disable(Enum cap) { setCap(cap, false); }

bool isEnabled(Enum cap) {
    if (bool* f = capFlag(cap)) return *f;
    auto es = state.es.find(cap);
    if (es != state.es.end()) return es->second;
    double v = 0;
    if (arrayQuery(cap, &v)) return v != 0;
    auto other = state.others.find(cap);
    return other != state.others.end() && other->second;
}

void blendFunc(Enum src, Enum dst) {
    if (recording()) {
        const double a[2] = {(double)src, (double)dst};
        return record(Op::blendFunc, a, 2);
    }
    // One pair serves colour and alpha alike: blendFunc(ONE, ZERO) stores {ONE, ZERO, ONE, ZERO},
    // the initial value, and so sends nothing.
    const Enum b[4] = {src, dst, src, dst};
    if (std::equal(b, b + 4, state.blend)) return;
    flushBatch();
    std::copy(b, b + 4, state.blend);
    glBlendFunc(src, dst);
}

void depthFunc(Enum func) {
    if (recording()) {
        const double a = func;
        return record(Op::depthFunc, &a, 1);
    }
    if (func == state.depth) return;
    flushBatch();
    state.depth = func;
    glDepthFunc(func);
}

void alphaFunc(Enum func, float ref) {
    if (recording()) {
        const double a[2] = {(double)func, ref};
        return record(Op::alphaFunc, a, 2);
    }
    // Clamped before the comparison, so a reference of 1.5 when 1 is in force counts as no change.
    // A recorded call keeps the value as given.
    ref = ref < 0 ? 0 : ref > 1 ? 1 : ref;
    if (func == state.alphaFunc && ref == state.alphaRef) return;
    // The eight comparison functions are consecutive values from NEVER to ALWAYS, so a range test
    // is enough. No GL call follows: ES has no alpha test, and the values reach drawing through
    // fragmentState().
    if (func < NEVER || func > ALWAYS) return raise(INVALID_ENUM);
    flushBatch();
    state.alphaFunc = func;
    state.alphaRef = ref;
}

void polygonMode(Enum face, Enum mode) {
    if (recording()) {
        const double a[2] = {(double)face, (double)mode};
        return record(Op::polygonMode, a, 2);
    }
    // BACK keeps the front mode, FRONT keeps the back mode, and any other face sets both. From
    // {FILL, FILL}, (BACK, LINE) gives {FILL, LINE}, and polygonLine stays false because it
    // follows the front alone.
    Enum front = face == BACK ? state.polygon[0] : mode;
    Enum back = face == FRONT ? state.polygon[1] : mode;
    if (front == state.polygon[0] && back == state.polygon[1]) return;
    flushBatch();
    state.polygon[0] = front;
    state.polygon[1] = back;
    state.caps.polygonLine = front == LINE;
}

void colorMask(Boolean r, Boolean g, Boolean b, Boolean a) {
    if (recording()) {
        const double v[4] = {(double)r, (double)g, (double)b, (double)a};
        return record(Op::colorMask, v, 4);
    }
    // Reduced to 0 or 1 first, so that 255 and 1 compare equal and do not send the batch for
    // nothing.
    const Boolean m[4] = {Boolean(r != 0), Boolean(g != 0), Boolean(b != 0), Boolean(a != 0)};
    if (std::equal(m, m + 4, state.mask)) return;
    flushBatch();
    std::copy(m, m + 4, state.mask);
    glColorMask(m[0], m[1], m[2], m[3]);
}

void lineWidth(float width) {
    if (recording()) {
        const double a = width;
        return record(Op::lineWidth, &a, 1);
    }
    if (width == state.lineWidth) return;
    if (width <= 0) return raise(INVALID_VALUE);
    flushBatch();
    state.lineWidth = width;
    glLineWidth(width);
}

void viewport(int x, int y, int width, int height) {
    if (recording()) {
        const double a[4] = {(double)x, (double)y, (double)width, (double)height};
        return record(Op::viewport, a, 4);
    }
    const int v[4] = {x, y, width, height};
    if (std::equal(v, v + 4, state.viewport)) return;
    flushBatch();
    std::copy(v, v + 4, state.viewport);
    glViewport(x, y, width, height);
}

void scissor(int x, int y, int width, int height) {
    if (recording()) {
        const double a[4] = {(double)x, (double)y, (double)width, (double)height};
        return record(Op::scissor, a, 4);
    }
    const int v[4] = {x, y, width, height};
    if (std::equal(v, v + 4, state.scissor)) return;
    flushBatch();
    std::copy(v, v + 4, state.scissor);
    glScissor(x, y, width, height);
}

// Sends no batch: the colour matters only to clear(), which sends the batch itself.
void clearColor(float r, float g, float b, float a) {
    if (recording()) {
        const double v[4] = {r, g, b, a};
        return record(Op::clearColor, v, 4);
    }
    const float c[4] = {r, g, b, a};
    std::copy(c, c + 4, state.clearColor);
    glClearColor(r, g, b, a);
}

void clearDepth(double depth) { glClearDepthf((float)depth); }

void clear(unsigned mask) {
    if (recording()) {
        const double a = mask;
        return record(Op::clear, &a, 1);
    }
    if (capturing()) return; // as feedback mode, which writes no pixels
    flushBatch();
    // Other bits, such as GL 1.x's accumulation buffer, are masked off, since ES rejects the whole
    // clear when it meets an unknown one.
    glClear(mask & (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
}

void finish() {
    flushBatch();
    glFinish();
}

void flush() {
    flushBatch();
    glFlush();
}

// Errors raised on the CPU come first, one a call; GL is asked only when none of them is left.
Enum getError() {
    if (!state.errors.empty()) {
        Enum e = state.errors.front();
        state.errors.pop_front();
        return e;
    }
    return glGetError();
}

const char* getString(Enum name) { return reinterpret_cast<const char*>(glGetString(name)); }

void getDoublev(Enum pname, double* out) {
    int n = 0;
    if (emulated(pname, out, &n)) return;
    // ES has no query for doubles, so the value is read as floats and widened; only the scissor
    // box and blend colour are copied out as four values, anything else as one.
    float f[16];
    glGetFloatv(pname, f);
    GLint count = pname == GL_SCISSOR_BOX || pname == GL_BLEND_COLOR ? 4 : 1;
    for (int i = 0; i < count; i++) out[i] = f[i];
}

void getFloatv(Enum pname, float* out) {
    double d[16];
    int n = 0;
    if (!emulated(pname, d, &n)) return glGetFloatv(pname, out);
    for (int i = 0; i < n; i++) out[i] = (float)d[i];
}

void getIntegerv(Enum pname, int* out) {
    double d[16];
    int n = 0;
    if (!emulated(pname, d, &n)) return glGetIntegerv(pname, out);
    // Rounds to nearest instead of truncating: a line width of 1.5 reads as 2.
    for (int i = 0; i < n; i++) out[i] = (int)std::lround(d[i]);
}

void getBooleanv(Enum pname, Boolean* out) {
    double d[16];
    int n = 0;
    if (!emulated(pname, d, &n)) return glGetBooleanv(pname, out);
    for (int i = 0; i < n; i++) out[i] = d[i] != 0;
}

void getPointerv(Enum pname, void** out) {
    if (!arrayPointer(pname, out)) raise(INVALID_ENUM);
}

void readPixels(int x, int y, int width, int height, Enum format, Enum type, void* pixels) {
    // Without this the primitives still waiting in the batch would be absent from the pixels read.
    flushBatch();
    if (format == RGBA && type == UNSIGNED_BYTE)
        return glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // ES reads RGBA bytes everywhere; the rest is converted here.
    std::vector<uint8_t> rgba((size_t)width * height * 4);
    // Stays 4 if textureQuery() does not fill it in. The caller's alignment is put aside because
    // rgba has no padding between rows: at alignment 8 a row of 3 pixels would take 16 bytes, not
    // 12, and overrun the buffer.
    double pack = 4;
    textureQuery(PACK_ALIGNMENT, &pack);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, (GLint)pack);
    packPixels(rgba.data(), width, height, format, type, pixels);
}

// Framebuffers and renderbuffers pass to ES, after the batch.
void genFramebuffers(int n, unsigned* names) { glGenFramebuffers(n, names); }
void deleteFramebuffers(int n, const unsigned* names) {
    flushBatch();
    glDeleteFramebuffers(n, names);
}
// Collected primitives belong to the framebuffer bound when they were given, so they are drawn
// before the target changes.
void bindFramebuffer(Enum target, unsigned name) {
    flushBatch();
    glBindFramebuffer(target, name);
}
Enum checkFramebufferStatus(Enum target) { return glCheckFramebufferStatus(target); }
void framebufferRenderbuffer(Enum target, Enum attachment, Enum renderbufferTarget,
                             unsigned renderbuffer) {
    flushBatch();
    glFramebufferRenderbuffer(target, attachment, renderbufferTarget, renderbuffer);
}
void blitFramebuffer(int x0, int y0, int x1, int y1, int dx0, int dy0, int dx1, int dy1,
                     unsigned mask, Enum filter) {
    // The blit copies what is already in the source, so the waiting primitives must land there
    // first.
    flushBatch();
    glBlitFramebuffer(x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter);
}
void genRenderbuffers(int n, unsigned* names) { glGenRenderbuffers(n, names); }
void deleteRenderbuffers(int n, const unsigned* names) { glDeleteRenderbuffers(n, names); }
void bindRenderbuffer(Enum target, unsigned name) { glBindRenderbuffer(target, name); }
void renderbufferStorage(Enum target, Enum format, int width, int height) {
    // ES 3.0 has no RGBA16 renderbuffer, so 8 bits a channel stand in for 16; the multisampled
    // form below does the same.
    glRenderbufferStorage(target, format == RGBA16 ? GL_RGBA8 : format, width, height);
}
void renderbufferStorageMultisample(Enum target, int samples, Enum format, int width, int height) {
    glRenderbufferStorageMultisample(target, samples, format == RGBA16 ? GL_RGBA8 : format, width,
                                     height);
}

} // namespace zgl::gles3
