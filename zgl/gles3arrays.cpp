// Client arrays and array buffers under gles3, as fixed-function GL means
// them: the pointers (an offset when an ARRAY_BUFFER is bound) are kept, and
// each buffer is an ES buffer with a CPU copy. Float positions (and
// normals) in buffers, with no other array on, are drawn straight from the
// ES buffers, model-view and lighting in the vertex shader; any other
// drawArrays reads the arrays vertex by vertex into the batch (or into the
// mesh being recorded, or the capture).
#include <cstring>
#include <unordered_map>
#include <vector>

#include "zgl/gles3state.h"

namespace zgl::gles3 {

namespace {

unsigned long directCount = 0; // draws made straight from ES buffers

struct Array {
    bool on = false;
    int size = 4;
    Enum type = FLOAT;
    int stride = 0;
    const void* pointer = nullptr;
    unsigned buffer = 0;
};

// VERTEX_ARRAY, COLOR_ARRAY, TEXTURE_COORD_ARRAY, NORMAL_ARRAY, and
// INDEX_ARRAY and EDGE_FLAG_ARRAY, which can be turned on and off but draw
// nothing (colour-index mode and edge flags have no meaning here).
Array arrays[6];
struct Buffer {
    std::vector<uint8_t> data; // the CPU copy, for the vertex-by-vertex path
    GLuint es = 0;
};
std::unordered_map<unsigned, Buffer> buffers;
GLuint directVao = 0;
unsigned nextBuffer = 1;
unsigned boundBuffer = 0;

Array* arrayOf(Enum which) {
    switch (which) {
    case VERTEX_ARRAY: return &arrays[0];
    case COLOR_ARRAY: return &arrays[1];
    case TEXTURE_COORD_ARRAY: return &arrays[2];
    case NORMAL_ARRAY: return &arrays[3];
    case INDEX_ARRAY: return &arrays[4];
    case EDGE_FLAG_ARRAY: return &arrays[5];
    default: return nullptr;
    }
}

int bytesOf(Enum type) {
    switch (type) {
    case DOUBLE: return 8;
    case UNSIGNED_BYTE: return 1;
    case UNSIGNED_SHORT: return 2;
    default: return 4;
    }
}

void setPointer(Array& a, int size, Enum type, int stride, const void* data) {
    a.size = size;
    a.type = type;
    a.stride = stride;
    a.pointer = data;
    a.buffer = boundBuffer;
}

const uint8_t* elementAt(const Array& a, int i) {
    const uint8_t* base = static_cast<const uint8_t*>(a.pointer);
    if (a.buffer) {
        auto it = buffers.find(a.buffer);
        if (it == buffers.end()) return nullptr;
        base = it->second.data.data() + reinterpret_cast<uintptr_t>(a.pointer);
    }
    int stride = a.stride ? a.stride : a.size * bytesOf(a.type);
    return base + (size_t)i * stride;
}

// Element i's components as floats (colours of integer types scaled to
// [0, 1], as GL does); out keeps the values it has beyond a.size.
void read(const Array& a, int i, float* out, bool normalized) {
    const uint8_t* p = elementAt(a, i);
    if (!p) return;
    for (int k = 0; k < a.size; k++) {
        switch (a.type) {
        case DOUBLE: out[k] = (float)reinterpret_cast<const double*>(p)[k]; break;
        case INT: out[k] = (float)reinterpret_cast<const int*>(p)[k]; break;
        case UNSIGNED_BYTE: out[k] = normalized ? p[k] / 255.0f : p[k]; break;
        case UNSIGNED_SHORT: {
            float v = reinterpret_cast<const uint16_t*>(p)[k];
            out[k] = normalized ? v / 65535.0f : v;
            break;
        }
        default: out[k] = reinterpret_cast<const float*>(p)[k]; break;
        }
    }
}


GLuint esBuffer(const Array& a) {
    auto it = buffers.find(a.buffer);
    return it == buffers.end() ? 0 : it->second.es;
}

bool nativeMode(Enum mode) {
    return mode == POINTS || mode == LINES || mode == LINE_STRIP || mode == LINE_LOOP ||
           mode == TRIANGLES || mode == TRIANGLE_STRIP || mode == TRIANGLE_FAN;
}

// Whether the arrays can be drawn straight from ES buffers: positions (and
// normals) floats in buffers that hold the range, no colour or texture
// coordinate array, a mode ES has, drawn rather than recorded or captured.
bool direct(Enum mode, int first, int count) {
    const Array& v = arrays[0];
    const Array& n = arrays[3];
    if (recording() || capturing() || caps().polygonLine || !nativeMode(mode)) return false;
    if (arrays[1].on || arrays[2].on || arrays[4].on || arrays[5].on) return false;
    auto fits = [&](const Array& a, int size) {
        if (!a.buffer || a.type != FLOAT || a.size != size || !esBuffer(a)) return false;
        size_t stride = a.stride ? (size_t)a.stride : (size_t)size * 4;
        size_t end = reinterpret_cast<uintptr_t>(a.pointer) + (size_t)(first + count - 1) * stride + size * 4;
        return end <= buffers[a.buffer].data.size();
    };
    return (v.size == 2 || v.size == 3 || v.size == 4) && fits(v, v.size) && (!n.on || fits(n, 3));
}

void attribute(GLuint index, const Array& a) {
    glBindBuffer(GL_ARRAY_BUFFER, esBuffer(a));
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, a.size, GL_FLOAT, GL_FALSE, a.stride, a.pointer);
}

void drawDirect(Enum mode, int first, int count) {
    flushBatch();
    if (!prepareDirectProgram(fragmentState())) return;
    syncBinding();
    const Attributes& c = current();
    glBindVertexArray(directVao);
    attribute(0, arrays[0]);
    if (arrays[3].on) attribute(3, arrays[3]);
    else glDisableVertexAttribArray(3);
    glVertexAttrib4fv(1, c.color);
    glVertexAttrib2f(2, c.tex[0] / (c.tex[3] != 0 ? c.tex[3] : 1), c.tex[1] / (c.tex[3] != 0 ? c.tex[3] : 1));
    if (!arrays[3].on) glVertexAttrib3fv(3, c.normal);
    glDrawArrays(mode, first, count);
    directCount++;
}

} // namespace

unsigned long directDraws() { return directCount; }

void arraysContext(bool create) {
    for (auto& b : buffers)
        if (b.second.es && !create) glDeleteBuffers(1, &b.second.es);
    if (directVao && !create) glDeleteVertexArrays(1, &directVao);
    directVao = 0;
    if (create) glGenVertexArrays(1, &directVao);
    for (Array& a : arrays) a = Array();
    arrays[3].size = 3;
    buffers.clear();
    nextBuffer = 1;
    boundBuffer = 0;
}

bool arrayQuery(Enum pname, double* out) {
    if (Array* a = arrayOf(pname)) {
        *out = a->on;
        return true;
    }
    const Array& v = arrays[0];
    const Array& c = arrays[1];
    const Array& t = arrays[2];
    const Array& n = arrays[3];
    switch (pname) {
    case ARRAY_BUFFER_BINDING: *out = boundBuffer; return true;
    case VERTEX_ARRAY_SIZE: *out = v.size; return true;
    case VERTEX_ARRAY_TYPE: *out = v.type; return true;
    case VERTEX_ARRAY_STRIDE: *out = v.stride; return true;
    case VERTEX_ARRAY_BUFFER_BINDING: *out = v.buffer; return true;
    case COLOR_ARRAY_SIZE: *out = c.size; return true;
    case COLOR_ARRAY_TYPE: *out = c.type; return true;
    case COLOR_ARRAY_STRIDE: *out = c.stride; return true;
    case COLOR_ARRAY_BUFFER_BINDING: *out = c.buffer; return true;
    case TEXTURE_COORD_ARRAY_SIZE: *out = t.size; return true;
    case TEXTURE_COORD_ARRAY_TYPE: *out = t.type; return true;
    case TEXTURE_COORD_ARRAY_STRIDE: *out = t.stride; return true;
    case TEXTURE_COORD_ARRAY_BUFFER_BINDING: *out = t.buffer; return true;
    case NORMAL_ARRAY_TYPE: *out = n.type; return true;
    case NORMAL_ARRAY_STRIDE: *out = n.stride; return true;
    case NORMAL_ARRAY_BUFFER_BINDING: *out = n.buffer; return true;
    default: return false;
    }
}

bool arrayPointer(Enum pname, void** out) {
    const Array* a = pname == VERTEX_ARRAY_POINTER          ? &arrays[0]
                     : pname == COLOR_ARRAY_POINTER         ? &arrays[1]
                     : pname == TEXTURE_COORD_ARRAY_POINTER ? &arrays[2]
                     : pname == NORMAL_ARRAY_POINTER        ? &arrays[3]
                                                            : nullptr;
    if (!a) return false;
    *out = const_cast<void*>(a->pointer);
    return true;
}

void enableClientState(Enum array) {
    if (Array* a = arrayOf(array)) a->on = true;
    else raise(INVALID_ENUM);
}

void disableClientState(Enum array) {
    if (Array* a = arrayOf(array)) a->on = false;
    else raise(INVALID_ENUM);
}

void vertexPointer(int size, Enum type, int stride, const void* data) {
    setPointer(arrays[0], size, type, stride, data);
}
void colorPointer(int size, Enum type, int stride, const void* data) {
    setPointer(arrays[1], size, type, stride, data);
}
void texCoordPointer(int size, Enum type, int stride, const void* data) {
    setPointer(arrays[2], size, type, stride, data);
}
void normalPointer(Enum type, int stride, const void* data) {
    setPointer(arrays[3], 3, type, stride, data);
}

// The arrays that are on give each vertex its attributes; the current
// attributes are as they were afterwards.
void drawArrays(Enum mode, int first, int count) {
    if (!arrays[0].on || count <= 0) return;
    if (direct(mode, first, count) && textureMatrixIdentity()) return drawDirect(mode, first, count);
    Attributes saved = current();
    begin(mode);
    for (int i = first; i < first + count; i++) {
        if (arrays[1].on) {
            float c[4] = {0, 0, 0, 1};
            read(arrays[1], i, c, true);
            color4fv(c);
        }
        if (arrays[2].on) {
            float t[4] = {0, 0, 0, 1};
            read(arrays[2], i, t, false);
            texCoord4fv(t);
        }
        if (arrays[3].on) {
            float n[3] = {0, 0, 1};
            read(arrays[3], i, n, false);
            normal3fv(n);
        }
        float p[4] = {0, 0, 0, 1};
        read(arrays[0], i, p, false);
        vertex4(p);
    }
    end();
    if (!recording()) current() = saved;
}

void genBuffers(int n, unsigned* names) {
    for (int i = 0; i < n; i++) {
        names[i] = nextBuffer++;
        buffers[names[i]];
    }
}

void deleteBuffers(int n, const unsigned* names) {
    for (int i = 0; i < n; i++) {
        auto it = buffers.find(names[i]);
        if (it == buffers.end()) continue;
        if (it->second.es) {
            flushBatch();
            glDeleteBuffers(1, &it->second.es);
        }
        buffers.erase(it);
        if (names[i] == boundBuffer) boundBuffer = 0;
    }
}

void bindBuffer(Enum target, unsigned name) {
    if (target != ARRAY_BUFFER) return raise(INVALID_ENUM);
    boundBuffer = name;
    if (name) buffers[name];
}

void bufferData(Enum target, long size, const void* data, Enum) {
    if (target != ARRAY_BUFFER || !boundBuffer) return raise(INVALID_OPERATION);
    Buffer& b = buffers[boundBuffer];
    b.data.assign((size_t)size, 0);
    if (data) std::memcpy(b.data.data(), data, (size_t)size);
    flushBatch(); // a draw collected before may read the old contents
    if (!b.es) glGenBuffers(1, &b.es);
    glBindBuffer(GL_ARRAY_BUFFER, b.es);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)size, b.data.data(), GL_STATIC_DRAW);
}

} // namespace zgl::gles3
