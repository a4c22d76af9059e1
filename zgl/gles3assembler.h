// Splits GL 1.x's primitives into the triangles, lines and points ES draws,
// the way GL splits them: strips keep GL's winding, a fan and a polygon
// are fans from vertex 0, a line loop closes with a last line. Quads,
// quad strips and polygons are drawn in the order GL rasterises them and
// reported (asFeedback) in the order its feedback mode reports them:
//   quad 0123:                 drawn 012, 023;  reported 013, 123
//   quad strip's quad 0123:    drawn 013, 032;  reported 203, 013
//   polygon's triangle i:      drawn (0, i+1, i+2); reported (i+1, i+2, 0)
// Internal to zgl/.
#pragma once

#include "zgl/gles3state.h"

namespace zgl::gles3 {

inline Prim primOfMode(Enum mode) {
    switch (mode) {
    case POINTS: return Prim::points;
    case LINES:
    case LINE_STRIP:
    case LINE_LOOP: return Prim::lines;
    default: return Prim::triangles;
    }
}

// V is any vertex; out(prim, const V* vertices) takes each primitive.
template <class V>
class Assembler {
  public:
    void begin(Enum m, bool asFeedback = false) {
        mode = m;
        n = 0;
        feedback = asFeedback;
    }

    template <class Out>
    void add(const V& v, Out&& out) {
        switch (mode) {
        case POINTS: out(Prim::points, &v); break;
        case LINES:
            if (n % 2) emit(out, Prim::lines, r[0], v);
            else r[0] = v;
            break;
        case LINE_STRIP:
        case LINE_LOOP:
            if (n == 0) first = v;
            else emit(out, Prim::lines, r[0], v);
            r[0] = v;
            break;
        case TRIANGLES:
            if (n % 3 == 2) emit(out, Prim::triangles, r[0], r[1], v);
            else r[n % 3] = v;
            break;
        case TRIANGLE_STRIP:
            if (n >= 2) {
                if (n % 2) emit(out, Prim::triangles, r[1], r[0], v);
                else emit(out, Prim::triangles, r[0], r[1], v);
            }
            r[0] = r[1];
            r[1] = v;
            break;
        case TRIANGLE_FAN:
        case POLYGON:
            if (n == 0) first = v;
            else if (n >= 2 && feedback && mode == POLYGON) emit(out, Prim::triangles, r[0], v, first);
            else if (n >= 2) emit(out, Prim::triangles, first, r[0], v);
            r[0] = v;
            break;
        case QUADS:
            if (n % 4 == 3 && feedback) {
                emit(out, Prim::triangles, r[0], r[1], v);
                emit(out, Prim::triangles, r[1], r[2], v);
            } else if (n % 4 == 3) {
                emit(out, Prim::triangles, r[0], r[1], r[2]);
                emit(out, Prim::triangles, r[0], r[2], v);
            } else {
                r[n % 4] = v;
            }
            break;
        case QUAD_STRIP:
            // r holds the vertices n-3, n-2, n-1 of the strip.
            if (n % 2 && n >= 3 && feedback) {
                emit(out, Prim::triangles, r[2], r[0], v);
                emit(out, Prim::triangles, r[0], r[1], v);
            } else if (n % 2 && n >= 3) {
                emit(out, Prim::triangles, r[0], r[1], v);
                emit(out, Prim::triangles, r[0], v, r[2]);
            }
            r[0] = r[1];
            r[1] = r[2];
            r[2] = v;
            break;
        default: break;
        }
        n++;
    }

    template <class Out>
    void end(Out&& out) {
        if (mode == LINE_LOOP && n > 1) emit(out, Prim::lines, r[0], first);
        n = 0;
    }

  private:
    template <class Out>
    static void emit(Out& out, Prim p, const V& a, const V& b) {
        const V v[2] = {a, b};
        out(p, v);
    }
    template <class Out>
    static void emit(Out& out, Prim p, const V& a, const V& b, const V& c) {
        const V v[3] = {a, b, c};
        out(p, v);
    }

    Enum mode = POINTS;
    bool feedback = false;
    int n = 0;
    V first{};
    V r[3]{};
};

} // namespace zgl::gles3
