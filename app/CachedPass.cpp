#include "app/CachedPass.h"

#include "zgl/zgl.h"

#include <algorithm>

#include "path/ZPath.h"
#include "draw/utils.h"

namespace {

const void* at(size_t byteOffset) {
    return reinterpret_cast<const void*>(byteOffset);
}

} // namespace

CachedPass::~CachedPass() {
    reset();
}

void CachedPass::reset() {
    if (buffer) zgl::deleteBuffers(1, &buffer);
    buffer = 0;
    parts.clear();
    data.clear();
}

// The painter's working copies are filled and not outlined: the ribbon is
// the one triangle strip.
void CachedPass::addStroke(const ZPath& path) {
    Part part;
    part.offset = data.size() * sizeof(float);
    path.strokeStripVertices(data, ZPath::rasterizing());
    part.count = (int)((data.size() * sizeof(float) - part.offset) / (3 * sizeof(float)));
    parts.push_back(part);
}

void CachedPass::addBand(const ZPath& path) {
    std::vector<float> vertices, normals;
    path.psychedelicVertices(vertices, normals);
    Part part;
    part.lit = true;
    part.count = (int)(vertices.size() / 3);
    for (int i = 0; i < std::min(part.count, 4); i++)
        for (int k = 0; k < 3; k++) {
            part.head[i][k] = vertices[3 * i + k];
            part.headNormals[i][k] = normals[3 * i + k];
        }
    if (part.count > 1) std::copy(normals.end() - 3, normals.end(), part.lastNormal);
    part.offset = data.size() * sizeof(float);
    data.insert(data.end(), vertices.begin(), vertices.end());
    part.normals = data.size() * sizeof(float);
    data.insert(data.end(), normals.begin(), normals.end());
    parts.push_back(part);
}

void CachedPass::upload() {
    zgl::genBuffers(1, &buffer);
    zgl::bindBuffer(zgl::ARRAY_BUFFER, buffer);
    zgl::bufferData(zgl::ARRAY_BUFFER, (long)(data.size() * sizeof(float)), data.data(),
                 zgl::STATIC_DRAW);
    zgl::bindBuffer(zgl::ARRAY_BUFFER, 0);
    std::vector<float>().swap(data);
}

void CachedPass::draw(int i) const {
    const Part& part = parts[(size_t)i];
    if (part.lit) {
        drawBand(part);
        return;
    }
    if (part.count == 0) return; // stroke() issues nothing for 0 or 1 points
    zgl::bindBuffer(zgl::ARRAY_BUFFER, buffer);
    zgl::enableClientState(zgl::VERTEX_ARRAY);
    zgl::vertexPointer(3, zgl::FLOAT, 0, at(part.offset));
    zgl::drawArrays(zgl::TRIANGLE_STRIP, 0, part.count);
    zgl::disableClientState(zgl::VERTEX_ARRAY);
    zgl::bindBuffer(zgl::ARRAY_BUFFER, 0);
}

// The band's first vertex has no normal of its own: it takes whatever normal
// is current, which only the drawing before it knows. So the strip's first
// two triangles are issued as extrudePsychedelic() issues them, and the
// buffer draws the rest from vertex 2 on: an even start keeps every later
// triangle's vertex order, hence its pixels. Afterwards the current normal is
// the last one issued, as it would be.
void CachedPass::drawBand(const Part& part) const {
    lights();
    zgl::begin(zgl::TRIANGLE_STRIP);
    for (int i = 0; i < std::min(part.count, 4); i++) {
        if (i > 0) zgl::normal3fv(part.headNormals[i]);
        zgl::vertex3fv(part.head[i]);
    }
    zgl::end();
    if (part.count > 4) {
        zgl::bindBuffer(zgl::ARRAY_BUFFER, buffer);
        zgl::enableClientState(zgl::VERTEX_ARRAY);
        zgl::enableClientState(zgl::NORMAL_ARRAY);
        zgl::vertexPointer(3, zgl::FLOAT, 0, at(part.offset));
        zgl::normalPointer(zgl::FLOAT, 0, at(part.normals));
        zgl::drawArrays(zgl::TRIANGLE_STRIP, 2, part.count - 2);
        zgl::disableClientState(zgl::NORMAL_ARRAY);
        zgl::disableClientState(zgl::VERTEX_ARRAY);
        zgl::bindBuffer(zgl::ARRAY_BUFFER, 0);
        zgl::normal3fv(part.lastNormal);
    }
    nolights();
}
