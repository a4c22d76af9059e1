// The vertex path of the gles3 backend: current attributes, begin/end, the
// per-vertex work fixed-function GL does before rasterising (model-view,
// lighting, the texture matrix, on the CPU), and the batch: primitives of
// one kind collected while the state stays the same, streamed through one
// buffer (given new storage of the batch's size at each draw) as one
// glDrawArrays.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "zgl/gles3assembler.h"
#include "zgl/gles3state.h"

namespace zgl::gles3 {

namespace {

constexpr size_t kCapacity = 16384; // vertices a batch holds before it is sent

Attributes attributes;
Assembler<Vertex> assembler;
bool inside = false; // between begin and end

std::vector<Vertex> batch;
Prim batchPrim = Prim::triangles;
unsigned batchTexture = 0; // the texture bound when the batch began
bool batchUntextured = false; // shapes': drawn untextured whatever the texturing
bool shapes = false;          // a shape's triangles are being batched
unsigned long draws = 0;   // drawsIssued()
GLuint vao = 0, vbo = 0;

GLenum glMode(Prim p) {
    return p == Prim::triangles ? GL_TRIANGLES : p == Prim::lines ? GL_LINES : GL_POINTS;
}

int sizeOf(Prim p) { return p == Prim::triangles ? 3 : p == Prim::lines ? 2 : 1; }

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// The material's ambient and diffuse: GL's defaults until COLOR_MATERIAL
// tracks the colour, which they keep once it is turned off.
float materialAmbient[3] = {0.2f, 0.2f, 0.2f}, materialDiffuse[4] = {0.8f, 0.8f, 0.8f, 1};

// Light 0 as GL has it by default (directional from the eye's +z, diffuse
// white, no ambient), the scene's ambient 0.2, the material (with
// COLOR_MATERIAL the colour as ambient and diffuse); no specular.
void light(const float c[4], const float normal[3], float out[4]) {
    const Caps& k = caps();
    const float* ambient = k.colorMaterial ? c : materialAmbient;
    const float* diffuse = k.colorMaterial ? c : materialDiffuse;
    out[3] = k.colorMaterial ? c[3] : materialDiffuse[3];
    float d = 0;
    if (k.light0) {
        const float* m = normalMatrix();
        float nz = m[2] * normal[0] + m[5] * normal[1] + m[8] * normal[2];
        if (k.normalize) {
            float nx = m[0] * normal[0] + m[3] * normal[1] + m[6] * normal[2];
            float ny = m[1] * normal[0] + m[4] * normal[1] + m[7] * normal[2];
            float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (len > 0) nz /= len;
        }
        d = std::max(0.0f, nz);
    }
    for (int i = 0; i < 3; i++) out[i] = clamp01(0.2f * ambient[i] + d * diffuse[i]);
}

void toBatch(Prim p, const Vertex* v) { batchPrimitive(p, v); }

} // namespace

Attributes& current() { return attributes; }

void material(const float** ambient, const float** diffuse) {
    *ambient = materialAmbient;
    *diffuse = materialDiffuse;
}

void keepMaterial() {
    std::copy(attributes.color, attributes.color + 3, materialAmbient);
    std::copy(attributes.color, attributes.color + 4, materialDiffuse);
}

Vertex processVertex(const float p[4], const float color[4], const float normal[3],
                     const float tex[4]) {
    Vertex v;
    if (capturing()) {
        captureClip(p, v.pos);
    } else {
        const float* m = modelview();
        for (int i = 0; i < 4; i++)
            v.pos[i] = m[i] * p[0] + m[4 + i] * p[1] + m[8 + i] * p[2] + m[12 + i] * p[3];
    }
    if (caps().lighting) {
        light(color, normal, v.color);
    } else {
        for (int i = 0; i < 4; i++) v.color[i] = clamp01(color[i]);
    }
    if (textureMatrixIdentity() && tex[3] == 1) {
        v.tex[0] = tex[0];
        v.tex[1] = tex[1];
    } else {
        const float* t = textureMatrix();
        float s[4];
        for (int i = 0; i < 4; i++)
            s[i] = t[i] * tex[0] + t[4 + i] * tex[1] + t[8 + i] * tex[2] + t[12 + i] * tex[3];
        float q = s[3] != 0 ? s[3] : 1;
        v.tex[0] = s[0] / q;
        v.tex[1] = s[1] / q;
    }
    return v;
}

void batchPrimitive(Prim prim, const Vertex* v) {
    if (prim == Prim::triangles && caps().polygonLine) {
        for (int i = 0; i < 3; i++) {
            const Vertex edge[2] = {v[i], v[(i + 1) % 3]};
            batchPrimitive(Prim::lines, edge);
        }
        return;
    }
    if (capturing()) return capturePrimitive(prim, v);
    size_t n = (size_t)sizeOf(prim);
    // Shapes sample no texture, so whichever is bound, they share a batch.
    const unsigned texture = shapes ? 0 : boundTextureName();
    if (!batch.empty() && (prim != batchPrim || texture != batchTexture ||
                           shapes != batchUntextured || batch.size() + n > kCapacity))
        flushBatch();
    batchPrim = prim;
    batchTexture = texture;
    batchUntextured = shapes;
    batch.insert(batch.end(), v, v + n);
}

void flushBatch() {
    if (batch.empty() || !vao) return;
    // The batch draws with the texture bound when it began, and its state.
    const unsigned caller = bindForDraw(batchTexture);
    FragmentState fragment = fragmentState();
    if (batchUntextured) {
        fragment.textured = false;
        fragment.border = fragment.filter = fragment.lastLevel = 0;
    }
    prepareProgram(projectionMatrix(), fragment);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Storage of the batch's own size: llvmpipe clears new storage, and a
    // whole buffer's worth at every draw of a few glyphs was most of the
    // text's cost.
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(batch.size() * sizeof(Vertex)), batch.data(), GL_STREAM_DRAW);
    glDrawArrays(glMode(batchPrim), 0, (GLsizei)batch.size());
    draws++;
    batch.clear();
    rebind(caller);
}

unsigned long drawsIssued() { return draws + directDraws(); }

void batchContext(bool create) {
    batch.clear();
    inside = false;
    attributes = Attributes();
    std::fill(materialAmbient, materialAmbient + 3, 0.2f);
    std::fill(materialDiffuse, materialDiffuse + 3, 0.8f);
    materialDiffuse[3] = 1;
    if (!create) {
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        vao = vbo = 0;
        return;
    }
    batch.reserve(kCapacity);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo); // its storage comes with each batch
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, pos));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, color));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, tex));
    for (GLuint i = 0; i < 3; i++) glEnableVertexAttribArray(i);
}

// Recorded into a mesh, or lit, a shape is drawn as it was before shapes
// were batched: texturing turned off around it, its colour (if it has one)
// set before it and the caller's set again after.
void shapeAlone(const float* xyz, int vertices, const float* rgba) {
    const bool textured = isEnabled(TEXTURE_2D);
    const Attributes saved = current();
    if (textured) disable(TEXTURE_2D);
    if (rgba) color4fv(rgba);
    begin(TRIANGLES);
    for (int i = 0; i < vertices; i++) vertex3fv(xyz + 3 * i);
    end();
    if (rgba) color4fv(saved.color);
    if (textured) enable(TEXTURE_2D);
}

void shapeTriangles(const float* xyz, int vertices, const float* rgba) {
    vertices = vertices < 3 ? 0 : vertices / 3 * 3;
    if (vertices == 0 || inside) return;
    if (recording() || caps().lighting) return shapeAlone(xyz, vertices, rgba);
    const float* c = rgba ? rgba : attributes.color;
    shapes = true;
    Vertex v[3];
    for (int i = 0; i < vertices; i++) {
        const float p[4] = {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2], 1};
        v[i % 3] = processVertex(p, c, attributes.normal, attributes.tex);
        if (i % 3 == 2) batchPrimitive(Prim::triangles, v);
    }
    shapes = false;
}

void texturedQuads(unsigned texture, const float* xy, const float* st, int corners,
                   const float* rgba) {
    corners = corners < 4 ? 0 : corners / 4 * 4;
    if (corners == 0 || inside) return;
    const unsigned caller = boundTextureName();
    const Attributes saved = current();
    bindTexture(TEXTURE_2D, texture);
    if (rgba) color4fv(rgba);
    begin(QUADS);
    for (int i = 0; i < corners; i++) {
        texCoord2f(st[2 * i], st[2 * i + 1]);
        vertex2f(xy[2 * i], xy[2 * i + 1]);
    }
    end();
    if (rgba) color4fv(saved.color);
    bindTexture(TEXTURE_2D, caller);
}

void vertex4(const float p[4]) {
    if (recording()) return recordVertex(p);
    if (!inside) return;
    assembler.add(processVertex(p, attributes.color, attributes.normal, attributes.tex), toBatch);
}

void begin(Enum mode) {
    if (mode > POLYGON) return raise(INVALID_ENUM);
    if (recording()) return recordBegin(mode);
    if (inside) return raise(INVALID_OPERATION);
    inside = true;
    assembler.begin(mode, capturing());
}

void end() {
    if (recording()) return recordEnd();
    if (!inside) return raise(INVALID_OPERATION);
    assembler.end(toBatch);
    inside = false;
}

void vertex2f(float x, float y) {
    const float p[4] = {x, y, 0, 1};
    vertex4(p);
}

void vertex3f(float x, float y, float z) {
    const float p[4] = {x, y, z, 1};
    vertex4(p);
}

void vertex3fv(const float* v) { vertex3f(v[0], v[1], v[2]); }

void vertex3dv(const double* v) { vertex3f((float)v[0], (float)v[1], (float)v[2]); }

void color4f(float r, float g, float b, float a) {
    const float c[4] = {r, g, b, a};
    if (recording()) return recordColor(c);
    std::memcpy(attributes.color, c, sizeof c);
}

void color3f(float r, float g, float b) { color4f(r, g, b, 1); }
void color4fv(const float* c) { color4f(c[0], c[1], c[2], c[3]); }
void color3dv(const double* c) { color4f((float)c[0], (float)c[1], (float)c[2], 1); }

void normal3f(float x, float y, float z) {
    const float n[3] = {x, y, z};
    if (recording()) return recordNormal(n);
    std::memcpy(attributes.normal, n, sizeof n);
}

void normal3fv(const float* n) { normal3f(n[0], n[1], n[2]); }

void texCoord4f(float s, float t, float r, float q) {
    const float c[4] = {s, t, r, q};
    if (recording()) return recordTexCoord(c);
    std::memcpy(attributes.tex, c, sizeof c);
}

void texCoord2f(float s, float t) { texCoord4f(s, t, 0, 1); }
void texCoord4fv(const float* v) { texCoord4f(v[0], v[1], v[2], v[3]); }

void rectf(float x1, float y1, float x2, float y2) {
    begin(QUADS);
    vertex2f(x1, y1);
    vertex2f(x2, y1);
    vertex2f(x2, y2);
    vertex2f(x1, y2);
    end();
}

} // namespace zgl::gles3
