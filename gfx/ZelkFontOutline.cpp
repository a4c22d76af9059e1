// Outline mode: a glyph's outline walked point by point, each control point
// sampled as a quadratic arc, filled through the tessellation wrapper; and the
// same fill's triangles kept on the CPU, for batched text and, in window
// coordinates, for drawTriangleChar.
#include "gfx/ZelkFont.h"

#include "zgl/zgl.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/ZFontBatch.h"
#include "draw/tess.h"
#include "geom/tessellation.h"
#include "gfx/ZWindowProjection.h"

namespace {

// Floats the feedback stream of one glyph may fill.
constexpr int kFeedbackFloats = 262144;

struct Point2 {
    float x, y;
};

// A copy of the glyph slot's outline, and where the walk stands in it.
struct OutlineWalk {
    std::vector<Point2> points;
    std::vector<char> tags;
    std::vector<short> ends; // index of each contour's last point
    size_t contour = 0;      // the contour being walked
    double em;               // 64 x pixel size: 26.6 units per em
    float yOffset;
    std::vector<int> pending; // control points not yet emitted

    int contourEnd() const { return ends[contour]; }
    int contourStart() const { return contour == 0 ? 0 : ends[contour - 1] + 1; }

    // Closes the contour that ends at point p and moves to the next one.
    void endContourAt(int p) {
        if (p != contourEnd()) return;
        zktoolkit::ZKTessNewContour();
        if (contour + 1 < ends.size()) contour++;
    }

    void emitOnCurve(int p) {
        const Point2& q = points[p];
        double x = q.x / em + 0.0001 * p;
        double y = -(q.y / em + 0.0001 * p) - yOffset;
        zktoolkit::ZKTessVertex((float)x, (float)y, 0);
    }

    // Five samples (t = 0 to 0.88) of the quadratic arc around control
    // point q, from its neighbours in point order.
    void emitArc(int q, double nudge) {
        int s = contourStart(), e = contourEnd();
        Point2 p1 = points[q], p0, p2;
        if (q == s) {
            // A contour of one point has no successor: it wraps to itself.
            p0 = points[e];
            p2 = q == e ? points[s] : points[q + 1];
        } else if (q == e) {
            p0 = points[q - 1];
            p2 = points[s];
        } else {
            p0 = points[q - 1];
            p2 = points[q + 1];
        }
        for (int i = 0; i <= 4; i++) {
            float t = 0.22f * i, u = 1 - t;
            Point2 a{t * p1.x + u * p0.x, t * p1.y + u * p0.y};
            Point2 b{t * p2.x + u * p1.x, t * p2.y + u * p1.y};
            Point2 p{t * b.x + u * a.x, t * b.y + u * a.y};
            float fem = (float)em;
            zktoolkit::ZKTessVertex((float)(p.x / fem + nudge), (float)(p.y / -fem - yOffset), 0);
        }
    }

    // Emits every pending control point; the final flush nudges each by its
    // own index, the others by a constant.
    void flush(bool final) {
        for (int q : pending) {
            emitArc(q, final ? 0.000001 * q : 0.000001);
            endContourAt(q);
        }
        pending.clear();
    }
};

} // namespace

void ZelkFont::tessChar(char c, float size) {
    if (!face) return; // the font file did not open
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    recordOutline((unsigned char)c, size, false);
    zktoolkit::ZKTessEnd();
}

// Loads the glyph again and records its contours in the tessellation cache
// (after ZKTessBegin), in ems with y down. quiet: the walk's messages were
// printed when the glyph was built.
void ZelkFont::recordOutline(unsigned char code, float size, bool quiet) {
    FT_Error err = FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT);
    if (err) printf("there was an error\n: %i\n", err);
    const FT_Outline& o = face->glyph->outline;
    OutlineWalk walk;
    for (int p = 0; p < o.n_points; p++) {
        walk.points.push_back({(float)o.points[p].x, (float)o.points[p].y});
        walk.tags.push_back(o.tags[p]);
    }
    walk.ends.assign(o.contours, o.contours + o.n_contours);

    zktoolkit::ZKTessBegin();
    if (walk.ends.empty()) return;
    walk.em = 64.0 * size;
    walk.yOffset = (float)((double)ascender / (64.0 * size) - bearingY[code]);
    for (int p = 0; p < (int)walk.points.size(); p++) {
        // The low two bits give the point's kind; FreeType keeps hinting
        // and scan-mode flags in the others.
        int kind = FT_CURVE_TAG(walk.tags[p]);
        if (kind != FT_CURVE_TAG_ON) {
            // Once per font: a font of cubic curves has thousands of them.
            if (kind != FT_CURVE_TAG_CONIC && !quiet && !cubicReported) {
                printf("encountered a non-FT_Curve_Tag_Conic\n");
                cubicReported = true;
            }
            walk.pending.push_back(p);
            continue;
        }
        walk.flush(false);
        walk.emitOnCurve(p);
        walk.endContourAt(p);
    }
    walk.flush(true);
}

// The recorded contours of the glyph tessellated as the glyph's list
// tessellates them (the wrapper's combine and error callbacks, the
// tessellator's own fans and strips), as triangles of tessellation records.
std::vector<void*> ZelkFont::outlineTriangles(unsigned char code, float size, bool quiet) {
    using namespace zktoolkit;
    std::vector<void*> triangles;
    if (!face) return triangles;
    recordOutline(code, size, quiet);
    if (!tesscache) return triangles;
    auto combine = [](const double position[3], void* const neighbours[4],
                      const float weights[4]) -> void* {
        double* made = nullptr;
        ZKTess_combineCallback(const_cast<double*>(position),
                               reinterpret_cast<double**>(const_cast<void**>(neighbours)),
                               const_cast<float*>(weights), &made);
        return made;
    };
    zgl::Enum error = 0;
    if (!tessellate(ZKTessFeed, combine, false, nullptr, triangles, &error))
        ZKTess_errorCallback(error);
    return triangles;
}

// Each vertex as the list sends it (glColor3dv, glVertex3dv): floats, alpha 1.
void ZelkFont::captureOutline(unsigned char code) {
    std::vector<float>& out = batch->triangles[code];
    out.clear();
    batch->captured[code] = true;
    for (void* vertex : outlineTriangles(code, size, true)) {
        const double* r = static_cast<const double*>(vertex);
        const float v[6] = {(float)r[0], (float)r[1], (float)r[3], (float)r[4], (float)r[5], 1};
        out.insert(out.end(), v, v + 6);
    }
}

// The GL_2D feedback stream of the glyph's list drawn under the current
// matrices, translated by (0, 320) and scaled by 320, made on the CPU: per
// triangle the polygon token, 3 and the window position of each vertex.
void ZelkFont::feedbackChar(char c, float size) {
    unsigned char code = (unsigned char)c;
    feedbackScale = 640;
    std::free(feedbackBuffer[code]);
    feedbackBuffer[code] = nullptr;
    feedbackCount[code] = 0;
    std::vector<void*> triangles = outlineTriangles(code, size, false);
    if (triangles.empty()) return;

    zgl::pushMatrix();
    zgl::translatef(0, feedbackScale / 2, 0);
    zgl::scalef(feedbackScale / 2, feedbackScale / 2, 0);
    ZWindowProjection window = ZWindowProjection::current();
    zgl::popMatrix();

    std::vector<float> stream;
    stream.reserve(triangles.size() / 3 * 8);
    for (size_t t = 0; t + 3 <= triangles.size(); t += 3) {
        float corners[6];
        if (!window.triangle(triangles.data() + t, corners)) continue;
        stream.push_back((float)zgl::POLYGON_TOKEN);
        stream.push_back(3);
        stream.insert(stream.end(), corners, corners + 6);
    }
    if (stream.size() > (size_t)kFeedbackFloats) {
        feedbackCount[code] = -1;
        printf("error: glFeedback not enough buffer space for this list.\n");
        return;
    }
    feedbackCount[code] = (int)stream.size();
    if (stream.empty()) return;
    feedbackBuffer[code] = static_cast<float*>(std::malloc(sizeof(float) * stream.size()));
    std::memcpy(feedbackBuffer[code], stream.data(), sizeof(float) * stream.size());
}

void ZelkFont::drawTriangleChar(char c, float scale) {
    unsigned char code = (unsigned char)c;
    const float* f = feedbackBuffer[code];
    int count = f ? feedbackCount[code] : 0;

    zgl::pushMatrix();
    zgl::scalef(1, -1, 1);
    float s = scale / (size * 5);
    zgl::scalef(s, s, 1);
    zgl::translatef(0, -160.16f, 0);
    for (int i = 0; i < count;) {
        float token = f[i++];
        if (token == zgl::POLYGON_TOKEN) {
            if (i >= count) break;
            int n = (int)std::lround(f[i++]);
            if (n < 0 || i + 2 * n > count) break; // a truncated stream
            zgl::begin(primitiveMode);
            for (int k = 0; k < n; k++, i += 2)
                zgl::vertex3f(f[i], f[i + 1], 0);
            zgl::end();
        } else if (token == zgl::POINT_TOKEN) {
            printf("GL_POINT_TOKEN \n");
        } else if (token == zgl::LINE_TOKEN) {
            printf("GL_LINE_TOKEN \n");
        } else if (token == zgl::LINE_RESET_TOKEN) {
            printf("GL_LINE_RESET_TOKEN \n");
        } else if (token == zgl::PASS_THROUGH_TOKEN) {
            printf("GL_PASS_THROUGH_TOKEN \n");
        } else {
            printf("%f <-- unrecognized\n", token);
            i++;
        }
    }
    zgl::popMatrix();
}
