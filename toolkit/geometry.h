// Plane geometry on bare float coordinates.
#pragma once

namespace zktoolkit {

// out is a bare pointer with no length, so the caller provides the storage for the result.
void interpolatePoints(float x1, float y1, float x2, float y2, float t, float* out);
// Takes the same inputs as interpolatePoints, with a float reference for each coordinate instead
// of an array.
void interpolatePoints2(float x1, float y1, float x2, float y2, float t, float& outX, float& outY);
void intersect_lines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                     float* out);
void intersect_lines2(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                      float y4, float& outX, float& outY);
void quadstretch(float px, float py, float ox, float oy, float w, float h, float* xs, float* ys,
                 float* out);
// Differs from quadstretch in taking one quad pointer where that takes xs and ys.
void quadStretch2(float px, float py, float ox, float oy, float w, float h, float* quad,
                  float& outX, float& outY);
int intersectLineSegs(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                      float y4);

} // namespace zktoolkit
