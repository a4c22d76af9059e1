/*
 * Reads the array buffer binding and the settings of four client arrays from GL on construction
 * and writes them back on destruction. A table pairs each array with the names of its queries, so
 * one loop saves and another restores, both by the same index. Once all is saved no array buffer
 * is bound, so drawing inside the scope can point at client memory.
 */
#include "gfx/ZScopedDrawState.h"

#include "zgl/zgl.h"

namespace {

// The queries of one client array's settings.
struct ArrayQueries {
    // A size of 0 marks an array without a size query: normals have three components, and
    // Array::size then goes unused.
    zgl::Enum array, size, type, stride, pointer, buffer;
};
const ArrayQueries kArrays[ZScopedDrawState::kArrays] = {
    {zgl::VERTEX_ARRAY, zgl::VERTEX_ARRAY_SIZE, zgl::VERTEX_ARRAY_TYPE, zgl::VERTEX_ARRAY_STRIDE,
     zgl::VERTEX_ARRAY_POINTER, zgl::VERTEX_ARRAY_BUFFER_BINDING},
    {zgl::NORMAL_ARRAY, 0, zgl::NORMAL_ARRAY_TYPE, zgl::NORMAL_ARRAY_STRIDE, zgl::NORMAL_ARRAY_POINTER,
     zgl::NORMAL_ARRAY_BUFFER_BINDING},
    {zgl::COLOR_ARRAY, zgl::COLOR_ARRAY_SIZE, zgl::COLOR_ARRAY_TYPE, zgl::COLOR_ARRAY_STRIDE,
     zgl::COLOR_ARRAY_POINTER, zgl::COLOR_ARRAY_BUFFER_BINDING},
    {zgl::TEXTURE_COORD_ARRAY, zgl::TEXTURE_COORD_ARRAY_SIZE, zgl::TEXTURE_COORD_ARRAY_TYPE,
     zgl::TEXTURE_COORD_ARRAY_STRIDE, zgl::TEXTURE_COORD_ARRAY_POINTER,
     zgl::TEXTURE_COORD_ARRAY_BUFFER_BINDING},
};

void setPointer(zgl::Enum array, int size, zgl::Enum type, int stride, const void* p) {
    switch (array) {
    case zgl::VERTEX_ARRAY: zgl::vertexPointer(size, type, stride, p); break;
    case zgl::NORMAL_ARRAY: zgl::normalPointer(type, stride, p); break;
    case zgl::COLOR_ARRAY: zgl::colorPointer(size, type, stride, p); break;
    default: zgl::texCoordPointer(size, type, stride, p); break;
    }
}

} // namespace

ZScopedDrawState::ZScopedDrawState() {
    zgl::getIntegerv(zgl::ARRAY_BUFFER_BINDING, &arrayBuffer);
    for (int k = 0; k < kArrays; k++) {
        // The leading :: picks the table above; inside the class a plain kArrays is the count, 4.
        const ArrayQueries& q = ::kArrays[k];
        Array& a = arrays[k];
        a.enabled = zgl::isEnabled(q.array);
        if (q.size) zgl::getIntegerv(q.size, &a.size);
        zgl::getIntegerv(q.type, &a.type);
        zgl::getIntegerv(q.stride, &a.stride);
        zgl::getIntegerv(q.buffer, &a.buffer);
        zgl::getPointerv(q.pointer, &a.pointer);
    }
    // Client-memory arrays: no buffer may be bound while they are set.
    if (arrayBuffer) zgl::bindBuffer(zgl::ARRAY_BUFFER, 0);
}

ZScopedDrawState::~ZScopedDrawState() {
    // Each array's pointer is set again with the buffer it was set with.
    for (int k = 0; k < kArrays; k++) {
        const ArrayQueries& q = ::kArrays[k];
        const Array& a = arrays[k];
        // GL ties a pointer to the buffer bound when it is set, so this bind must come before
        // setPointer.
        zgl::bindBuffer(zgl::ARRAY_BUFFER, (unsigned)a.buffer);
        setPointer(q.array, a.size, (zgl::Enum)a.type, a.stride, a.pointer);
        if (a.enabled)
            zgl::enableClientState(q.array);
        else
            zgl::disableClientState(q.array);
    }
    // The loop leaves the last array's buffer bound, so the general binding is restored after it.
    zgl::bindBuffer(zgl::ARRAY_BUFFER, (unsigned)arrayBuffer);
}
