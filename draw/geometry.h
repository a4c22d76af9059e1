/// \file
/// Plane geometry on bare float coordinates. Points are passed as x then y;
/// results come back through a float array (out[0] = x, out[1] = y) or
/// through two references. Nothing is guarded: degenerate input (parallel
/// lines, a zero-sized rectangle) gives infinities or NaNs.
#pragma once

namespace zktoolkit {

/// The point at t along (x1, y1)-(x2, y2).
void interpolatePoints(float x1, float y1, float x2, float y2, float t, float* out);
/// The same, the point in outX and outY.
void interpolatePoints2(float x1, float y1, float x2, float y2, float t, float& outX, float& outY);

/// Where the infinite line through (x1, y1), (x2, y2) meets the one through
/// (x3, y3), (x4, y4). A vertical line is taken as slope 1e21, which is close
/// to exact for coordinates of screen size.
void intersect_lines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                     float* out);
/// The same, the meeting point in outX and outY.
void intersect_lines2(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                      float y4, float& outX, float& outY);

/// Maps (px, py) of the rectangle at (ox, oy) of size w by h into the
/// quadrilateral whose corners P0..P3 (top-left, top-right, bottom-right,
/// bottom-left) are (xs[i], ys[i]), or in quadStretch2 the interleaved
/// quad[] = {P0.x, P0.y, P1.x, P1.y, P2.x, P2.y, P3.x, P3.y}.
void quadstretch(float px, float py, float ox, float oy, float w, float h, float* xs, float* ys,
                 float* out);
/// The same with the corners interleaved in quad, the point in outX and outY.
void quadStretch2(float px, float py, float ox, float oy, float w, float h, float* quad,
                  float& outX, float& outY);

/// 1 if segment (x1, y1)-(x2, y2) meets segment (x3, y3)-(x4, y4), else 0.
/// Segments that share an end point exactly always meet. Other collinear
/// segments do not, except on one vertical line (x1 = x2 = x3 = x4): there
/// they meet when their y ranges overlap, touching ends included.
int intersectLineSegs(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                      float y4);

} // namespace zktoolkit
