// gl1's gathering (zgl/gl1gather.h). A run holds one kind of drawing, sent
// as one glDrawArrays from client arrays; everything else the picture
// depends on cannot change within it, since any other call sends it first.
//   - Untextured triangles (the shapes), each vertex with the colour it
//     would have taken as GL's current colour: interpolating a colour array
//     of equal colours gives what the current colour gives.
//   - Quads of one texture in one colour, upright on the screen. The
//     colour is made current for the draw: a colour array moves a textured
//     fragment by a level here and there, and so does one draw of turned
//     quads where each had its own (measured on Mesa's llvmpipe), so a
//     turned quad, or one under a matrix that turns or slants the frame,
//     is drawn at once on its own, as it always was.
// A display list being compiled, or lighting (which colours each vertex of
// its own), has every call drawn at once on its own too.
#ifndef ZGL_NO_GL1
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "zgl/gl1gather.h"

namespace zgl::gl1 {

size_t gatheredVertices = 0;
unsigned long draws = 0;

namespace {

constexpr size_t kCapacity = 65536; // vertices a run holds before it is sent

enum class Kind { triangles, quads };

// Triangles: x, y, z and r, g, b, a a vertex; quads: x, y and s, t.
std::vector<float> run;
// Triangles: the vertices of each, in order, as indices into run.
std::vector<GLuint> corners;
Kind runKind = Kind::triangles;
unsigned runTexture = 0;
float runColor[4] = {1, 1, 1, 1}; // quads'

float color[4] = {1, 1, 1, 1};
bool colorKnown = false;
bool compiling = false;

const float* currentColor() {
    if (!colorKnown) {
        glGetFloatv(GL_CURRENT_COLOR, color);
        colorKnown = true;
    }
    return color;
}

// Whether a run of `kind` (quads: of texture in colour c) can take
// `adding` more vertices.
bool continues(Kind kind, unsigned texture, const float* c, size_t adding) {
    if (!gatheredVertices || kind != runKind || gatheredVertices + adding > kCapacity) return false;
    return kind == Kind::triangles || (texture == runTexture && std::equal(c, c + 4, runColor));
}

// The index of vertex v (position and colour) in the run: a vertex of the
// last two triangles again (a fan's centre, a strip's edge) is shaded once.
GLuint vertexIndex(const float v[7]) {
    const size_t n = corners.size(), from = n > 6 ? n - 6 : 0;
    for (size_t k = n; k-- > from;)
        if (std::memcmp(v, &run[(size_t)corners[k] * 7], sizeof(float) * 7) == 0) return corners[k];
    run.insert(run.end(), v, v + 7);
    return (GLuint)(run.size() / 7 - 1);
}

// Whether upright rectangles at z = 0 stay upright rectangles in the window
// under the current matrices: window x from object x alone, y from y alone,
// and w the same everywhere.
bool uprightTransform() {
    float m[16], p[16], mvp[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) {
            float sum = 0;
            for (int k = 0; k < 4; k++) sum += p[k * 4 + r] * m[c * 4 + k];
            mvp[c * 4 + r] = sum;
        }
    // Column-major: entry (row r, column c) at [c * 4 + r].
    return mvp[1] == 0 && mvp[4] == 0 && mvp[3] == 0 && mvp[7] == 0;
}

// Corners in drawing order with edges along x and y.
bool upright(const float* xy) {
    return xy[1] == xy[3] && xy[5] == xy[7] && xy[0] == xy[6] && xy[2] == xy[4];
}

// What the run's vertices hold after their position.
enum class Extra { none, colors, texCoords };

// Client arrays for the run: positions of `size` floats and then what
// `extra` says, from client memory. The caller's arrays come back with
// restoreArrays.
GLint useArrays(int size, Extra extra) {
    GLint arrayBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    if (arrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (GLenum other : {GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_NORMAL_ARRAY, GL_INDEX_ARRAY,
                         GL_EDGE_FLAG_ARRAY})
        glDisableClientState(other);
    const int floats = size + (extra == Extra::colors ? 4 : extra == Extra::texCoords ? 2 : 0);
    const GLsizei stride = (GLsizei)(floats * sizeof(float));
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(size, GL_FLOAT, stride, run.data());
    if (extra == Extra::colors) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, stride, run.data() + size);
    } else if (extra == Extra::texCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, run.data() + size);
    }
    return arrayBuffer;
}

void restoreArrays(GLint arrayBuffer) {
    glPopClientAttrib();
    if (arrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, (GLuint)arrayBuffer);
}

// Untextured triangles whatever the caller's texturing: `count` vertices,
// or with indices those.
void drawTriangles(GLsizei count, bool colors, const GLuint* indices = nullptr) {
    const GLint arrayBuffer = useArrays(3, colors ? Extra::colors : Extra::none);
    const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    if (indices)
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices);
    else
        glDrawArrays(GL_TRIANGLES, 0, count);
    draws++;
    if (textured) glEnable(GL_TEXTURE_2D);
    restoreArrays(arrayBuffer);
}

// Quads with texture bound and the caller's binding put back; the current
// texture coordinate is left the last corner's, as begin/end leaves it.
void drawQuads(unsigned texture, GLsizei count) {
    const GLint arrayBuffer = useArrays(2, Extra::texCoords);
    GLint binding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_QUADS, 0, count);
    draws++;
    glBindTexture(GL_TEXTURE_2D, (GLuint)binding);
    glTexCoord2fv(&run[(size_t)(count - 1) * 4 + 2]);
    restoreArrays(arrayBuffer);
}

// A call drawn at once on its own, the way it always was: its colour, when
// it has one, made current around it.
class Alone {
  public:
    explicit Alone(const float* rgba) : rgba(rgba) {
        if (!rgba) return;
        glGetFloatv(GL_CURRENT_COLOR, saved);
        glColor4fv(rgba);
    }
    ~Alone() {
        if (rgba) glColor4fv(saved);
    }
    Alone(const Alone&) = delete;
    Alone& operator=(const Alone&) = delete;

  private:
    const float* rgba;
    float saved[4];
};

void quadsAlone(unsigned texture, const float* xy, const float* st, size_t n, const float* rgba) {
    Alone colour(rgba);
    GLint binding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    for (size_t i = 0; i < n; i++) {
        glTexCoord2f(st[2 * i], st[2 * i + 1]);
        glVertex2f(xy[2 * i], xy[2 * i + 1]);
    }
    glEnd();
    draws++;
    glBindTexture(GL_TEXTURE_2D, (GLuint)binding);
}

bool alone() { return compiling || glIsEnabled(GL_LIGHTING); }

} // namespace

void sendGathered() {
    if (!gatheredVertices) return;
    currentColor(); // put back after the draw
    if (runKind == Kind::triangles) {
        drawTriangles((GLsizei)corners.size(), true, corners.data());
        corners.clear();
    } else {
        glColor4fv(runColor);
        drawQuads(runTexture, (GLsizei)gatheredVertices);
    }
    glColor4fv(color);
    gatheredVertices = 0;
    run.clear();
    corners.clear();
}

void gatherTriangles(const float* xyz, int vertices, const float* rgba) {
    const size_t n = vertices < 3 ? 0 : (size_t)vertices / 3 * 3;
    if (n == 0) return;
    if (!continues(Kind::triangles, 0, nullptr, n)) {
        sendGathered();
        if (alone()) {
            Alone colour(rgba);
            run.assign(xyz, xyz + 3 * n);
            drawTriangles((GLsizei)n, false);
            run.clear();
            return;
        }
        runKind = Kind::triangles;
    }
    const float* c = rgba ? rgba : currentColor();
    for (size_t i = 0; i < n; i++) {
        const float v[7] = {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2], c[0], c[1], c[2], c[3]};
        corners.push_back(vertexIndex(v));
    }
    gatheredVertices = run.size() / 7;
}

void gatherQuads(unsigned texture, const float* xy, const float* st, int corners,
                 const float* rgba) {
    const size_t n = corners < 4 ? 0 : (size_t)corners / 4 * 4;
    if (n == 0) return;
    const float* c = rgba ? rgba : currentColor();
    for (size_t q = 0; q < n; q += 4) {
        const float* corner = xy + 2 * q;
        const float* tex = st + 2 * q;
        if (!continues(Kind::quads, texture, c, 4)) {
            sendGathered();
            if (alone() || !upright(corner) || !uprightTransform()) {
                quadsAlone(texture, corner, tex, 4, rgba);
                continue;
            }
            runKind = Kind::quads;
            runTexture = texture;
            std::copy(c, c + 4, runColor);
        } else if (!upright(corner)) {
            sendGathered();
            quadsAlone(texture, corner, tex, 4, rgba);
            continue;
        }
        for (int i = 0; i < 4; i++) {
            run.insert(run.end(), corner + 2 * i, corner + 2 * i + 2);
            run.insert(run.end(), tex + 2 * i, tex + 2 * i + 2);
        }
        gatheredVertices += 4;
    }
}

void colorSet(float r, float g, float b, float a) {
    if (compiling) return; // recorded, not made current
    color[0] = r, color[1] = g, color[2] = b, color[3] = a;
    colorKnown = true;
}

void colorUnknown() { colorKnown = false; }

void listCompiling(bool on) { compiling = on; }

void gatherContext() {
    run.clear();
    corners.clear();
    gatheredVertices = 0;
    colorKnown = false;
    compiling = false;
}

} // namespace zgl::gl1
#endif
