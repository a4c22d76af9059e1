// Client arrays and array buffers under gles3, as fixed-function GL means
// them: the pointers (an offset when an ARRAY_BUFFER is bound) and a CPU copy
// of each buffer's data are kept, and drawArrays reads them vertex by vertex
// into the batch (or into the mesh being recorded).
#include <cstring>
#include <unordered_map>
#include <vector>

#include "zgl/gles3state.h"

namespace zgl::gles3 {

namespace {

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
std::unordered_map<unsigned, std::vector<uint8_t>> buffers;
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
        base = it->second.data() + reinterpret_cast<uintptr_t>(a.pointer);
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

} // namespace

void arraysContext(bool) {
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
        buffers.erase(names[i]);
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
    std::vector<uint8_t>& b = buffers[boundBuffer];
    b.assign((size_t)size, 0);
    if (data) std::memcpy(b.data(), data, (size_t)size);
}

} // namespace zgl::gles3
