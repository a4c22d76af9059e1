// Recorded meshes: between beginMesh and endMesh the calls are kept, not
// executed, as GL's compiled lists keep them. The vertices of each
// begin/end are kept already split into triangles, lines or points, in
// object space; an attribute not set inside the mesh before a vertex is
// marked to take the current one when the mesh is drawn. Drawing a mesh
// runs its calls in order and sends its vertices through the model-view,
// lighting and the batch without allocating.
#include <unordered_map>
#include <vector>

#include "zgl/gles3assembler.h"
#include "zgl/gles3state.h"

namespace zgl::gles3 {

namespace {

constexpr int kMaxNesting = 64;
enum : uint8_t { kCurrentColor = 1, kCurrentNormal = 2, kCurrentTexCoord = 4 };

struct RecordedVertex {
    float pos[4];
    float color[4];
    float normal[3];
    float tex[4];
    uint8_t useCurrent; // kCurrent* bits
};

struct Command {
    Op op;
    Prim prim;      // of a run
    Enum mode;      // of a run: what begin was given
    uint32_t first; // into args, or into vertices for a run
    uint32_t count;
};

struct Mesh {
    std::vector<Command> commands;
    std::vector<double> args;
    std::vector<RecordedVertex> vertices;
    void clear() {
        commands.clear();
        args.clear();
        vertices.clear();
    }
};

std::unordered_map<unsigned, Mesh> meshes;
unsigned nextName = 1;
int nesting = 0;

// The recording in progress.
struct Recorder {
    Mesh* mesh = nullptr;
    unsigned name = 0;
    bool inRun = false;
    Prim runPrim = Prim::triangles;
    Enum runMode = TRIANGLES;
    uint32_t runFirst = 0;
    Assembler<RecordedVertex> assembler;
    Attributes attributes;     // the values set inside the mesh
    uint8_t unknown = 0;       // kCurrent* bits of those not set (yet)
    uint8_t setInRun = 0;      // kCurrent* bits set between begin and end
};

Recorder rec;

void push(Op op, const double* args, int n) {
    Mesh& m = *rec.mesh;
    m.commands.push_back(Command{op, Prim::triangles, TRIANGLES, (uint32_t)m.args.size(), (uint32_t)n});
    m.args.insert(m.args.end(), args, args + n);
}

void setAttribute(uint8_t bit, float* field, const float* v, int n, Op op) {
    std::copy(v, v + n, field);
    rec.unknown &= (uint8_t)~bit;
    if (rec.inRun) {
        rec.setInRun |= bit;
        return;
    }
    double d[4];
    std::copy(v, v + n, d);
    push(op, d, n);
}

void keep(Prim p, const RecordedVertex* v) {
    int n = p == Prim::triangles ? 3 : p == Prim::lines ? 2 : 1;
    rec.mesh->vertices.insert(rec.mesh->vertices.end(), v, v + n);
}

Vertex process(const RecordedVertex& v) {
    const Attributes& a = current();
    uint8_t u = v.useCurrent;
    return processVertex(v.pos, u & kCurrentColor ? a.color : v.color,
                         u & kCurrentNormal ? a.normal : v.normal,
                         u & kCurrentTexCoord ? a.tex : v.tex);
}

// The triangles kept in drawing order, captured in feedback's (see
// gles3assembler.h): a quad abcd kept as abc, acd is captured as abd, bcd;
// a quad strip's abd, adc as cad, abd; a polygon's triangle rotated.
void captureRun(const Mesh& m, const Command& c) {
    const RecordedVertex* v = m.vertices.data() + c.first;
    if (c.mode == POLYGON) {
        for (uint32_t i = 0; i + 3 <= c.count; i += 3) {
            const Vertex t[3] = {process(v[i + 1]), process(v[i + 2]), process(v[i])};
            batchPrimitive(Prim::triangles, t);
        }
        return;
    }
    for (uint32_t i = 0; i + 6 <= c.count; i += 6) {
        Vertex q[6];
        for (int k = 0; k < 6; k++) q[k] = process(v[i + k]);
        bool quad = c.mode == QUADS;
        const Vertex first[3] = {quad ? q[0] : q[5], quad ? q[1] : q[0], quad ? q[5] : q[2]};
        const Vertex second[3] = {quad ? q[1] : q[0], quad ? q[2] : q[1], quad ? q[5] : q[2]};
        batchPrimitive(Prim::triangles, first);
        batchPrimitive(Prim::triangles, second);
    }
}

void drawRun(const Mesh& m, const Command& c) {
    bool reordered = c.mode == QUADS || c.mode == QUAD_STRIP || c.mode == POLYGON;
    if (reordered && capturing()) return captureRun(m, c);
    int n = c.prim == Prim::triangles ? 3 : c.prim == Prim::lines ? 2 : 1;
    Vertex out[3];
    const RecordedVertex* v = m.vertices.data() + c.first;
    for (uint32_t i = 0; i < c.count; i++, v++) {
        out[i % n] = process(*v);
        if (i % n == (uint32_t)n - 1) batchPrimitive(c.prim, out);
    }
}

void run(const Mesh& m, const Command& c) {
    // A run's first and count index the vertices, not the arguments.
    if (c.op == Op::run) return drawRun(m, c);
    const double* a = m.args.data() + c.first;
    float f[16];
    for (uint32_t i = 0; i < c.count && i < 16; i++) f[i] = (float)a[i];
    auto e = [&](int i) { return (Enum)a[i]; };
    switch (c.op) {
    case Op::run: return;
    case Op::color: return color4f(f[0], f[1], f[2], f[3]);
    case Op::normal: return normal3f(f[0], f[1], f[2]);
    case Op::texCoord: return texCoord4f(f[0], f[1], f[2], f[3]);
    case Op::matrixMode: return matrixMode(e(0));
    case Op::pushMatrix: return pushMatrix();
    case Op::popMatrix: return popMatrix();
    case Op::loadIdentity: return loadIdentity();
    case Op::loadMatrix: return loadMatrixf(f);
    case Op::multMatrix: return multMatrixf(f);
    case Op::translate: return translatef(f[0], f[1], f[2]);
    case Op::rotate: return rotatef(f[0], f[1], f[2], f[3]);
    case Op::scale: return scalef(f[0], f[1], f[2]);
    case Op::ortho: return ortho(a[0], a[1], a[2], a[3], a[4], a[5]);
    case Op::perspective: return perspective(a[0], a[1], a[2], a[3]);
    case Op::enable: return enable(e(0));
    case Op::disable: return disable(e(0));
    case Op::blendFunc: return blendFunc(e(0), e(1));
    case Op::depthFunc: return depthFunc(e(0));
    case Op::alphaFunc: return alphaFunc(e(0), f[1]);
    case Op::polygonMode: return polygonMode(e(0), e(1));
    case Op::colorMask: return colorMask((Boolean)a[0], (Boolean)a[1], (Boolean)a[2], (Boolean)a[3]);
    case Op::lineWidth: return lineWidth(f[0]);
    case Op::viewport: return viewport((int)a[0], (int)a[1], (int)a[2], (int)a[3]);
    case Op::scissor: return scissor((int)a[0], (int)a[1], (int)a[2], (int)a[3]);
    case Op::clearColor: return clearColor(f[0], f[1], f[2], f[3]);
    case Op::clear: return clear((unsigned)a[0]);
    case Op::texEnv: return texEnvi(e(0), e(1), (int)a[2]);
    case Op::bindTexture: return bindTexture(e(0), (unsigned)a[1]);
    case Op::texParameter: return texParameteri(e(0), e(1), (int)a[2]);
    case Op::drawMesh: return drawMesh((unsigned)a[0]);
    }
}

} // namespace

bool recording() { return rec.mesh != nullptr; }
unsigned recordingName() { return rec.name; }

void record(Op op, const double* args, int n) {
    push(op, args, n);
    // A mesh drawn inside may set any attribute: later vertices take the
    // current ones until the recording sets them again.
    if (op == Op::drawMesh) rec.unknown = kCurrentColor | kCurrentNormal | kCurrentTexCoord;
}

void recordBegin(Enum mode) {
    if (rec.inRun) return raise(INVALID_OPERATION);
    rec.inRun = true;
    rec.setInRun = 0;
    rec.runPrim = primOfMode(mode);
    rec.runMode = mode;
    rec.runFirst = (uint32_t)rec.mesh->vertices.size();
    rec.assembler.begin(mode);
}

void recordVertex(const float pos[4]) {
    if (!rec.inRun) return;
    RecordedVertex v;
    std::copy(pos, pos + 4, v.pos);
    std::copy(rec.attributes.color, rec.attributes.color + 4, v.color);
    std::copy(rec.attributes.normal, rec.attributes.normal + 3, v.normal);
    std::copy(rec.attributes.tex, rec.attributes.tex + 4, v.tex);
    v.useCurrent = rec.unknown;
    rec.assembler.add(v, keep);
}

void recordEnd() {
    if (!rec.inRun) return raise(INVALID_OPERATION);
    rec.assembler.end(keep);
    rec.inRun = false;
    Mesh& m = *rec.mesh;
    uint32_t count = (uint32_t)m.vertices.size() - rec.runFirst;
    if (count) m.commands.push_back(Command{Op::run, rec.runPrim, rec.runMode, rec.runFirst, count});
    // What was set between begin and end stays current after the mesh.
    const Attributes& a = rec.attributes;
    if (rec.setInRun & kCurrentColor) setAttribute(kCurrentColor, rec.attributes.color, a.color, 4, Op::color);
    if (rec.setInRun & kCurrentNormal) setAttribute(kCurrentNormal, rec.attributes.normal, a.normal, 3, Op::normal);
    if (rec.setInRun & kCurrentTexCoord) setAttribute(kCurrentTexCoord, rec.attributes.tex, a.tex, 4, Op::texCoord);
}

void recordColor(const float c[4]) { setAttribute(kCurrentColor, rec.attributes.color, c, 4, Op::color); }
void recordNormal(const float n[3]) { setAttribute(kCurrentNormal, rec.attributes.normal, n, 3, Op::normal); }
void recordTexCoord(const float t[4]) { setAttribute(kCurrentTexCoord, rec.attributes.tex, t, 4, Op::texCoord); }

void meshContext(bool) {
    meshes.clear();
    nextName = 1;
    rec = Recorder();
}

unsigned createMeshes(int n) {
    if (n <= 0) return 0;
    unsigned first = nextName;
    for (int i = 0; i < n; i++) meshes[first + (unsigned)i];
    nextName += (unsigned)n;
    return first;
}

void beginMesh(unsigned mesh) {
    if (recording() || mesh == 0) return raise(INVALID_OPERATION);
    Mesh& m = meshes[mesh];
    m.clear();
    rec = Recorder();
    rec.mesh = &m;
    rec.name = mesh;
    rec.unknown = kCurrentColor | kCurrentNormal | kCurrentTexCoord;
}

void endMesh() {
    if (!recording()) return raise(INVALID_OPERATION);
    if (rec.inRun) recordEnd();
    rec.mesh = nullptr;
    rec.name = 0;
}

void drawMesh(unsigned mesh) {
    if (recording()) {
        const double a = mesh;
        return record(Op::drawMesh, &a, 1);
    }
    auto it = meshes.find(mesh);
    if (it == meshes.end() || nesting >= kMaxNesting) return;
    nesting++;
    const Mesh& m = it->second;
    for (const Command& c : m.commands) run(m, c);
    nesting--;
}

void deleteMeshes(unsigned first, int n) {
    for (int i = 0; i < n; i++) meshes.erase(first + (unsigned)i);
}

bool isMesh(unsigned mesh) { return meshes.count(mesh) != 0; }

} // namespace zgl::gles3
