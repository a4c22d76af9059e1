// What filling a polygon that crosses itself costs: for seeded scribbles
// (points thrown anywhere in a square) and a circle, the crossings counted,
// the time of the bound's check, of polygonTriangles, and of the
// tessellator itself without the bound (up to --raw-points points: a
// 3,000-point scribble takes it about 20 s). Run from anywhere:
//   ./bench/polygonfill [--raw-points N]
// One line a polygon:
//   polygon=NAME points=N crossings=C within=0|1 check_ms=... fill_ms=... raw_ms=...
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "geom/shapegeometry.h"
#include "geom/tessellation.h"
#include "tests/support/Scribble.h"

using namespace zktoolkit;

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The tessellator's triangles of the outline as polygonTriangles makes them,
// without the bound.
size_t rawTriangles(const std::vector<ZPoint>& outline) {
    std::vector<std::array<double, 3>> coords;
    for (const ZPoint& p : outline)
        coords.push_back({p.x, p.y, 0.0});
    std::deque<std::array<double, 3>> made;
    auto combine = [&](const double at[3], void* const*, const float*) -> void* {
        made.push_back({at[0], at[1], at[2]});
        return made.back().data();
    };
    auto polygon = [&](zgl::Tessellator* t, void* data) {
        zgl::tessBeginPolygon(t, data);
        zgl::tessBeginContour(t);
        for (auto& v : coords)
            zgl::tessVertex(t, v.data(), v.data());
        zgl::tessEndContour(t);
        zgl::tessEndPolygon(t);
    };
    const double normal[3] = {0, 0, 1};
    std::vector<void*> vertices;
    tessellate(polygon, combine, true, normal, vertices);
    return vertices.size() / 3;
}

std::vector<ZPoint> circle(int points) {
    std::vector<ZPoint> out;
    for (int i = 0; i < points; i++) {
        double a = 6.283185307179586 * i / points;
        out.push_back(ZPoint((float)(200 + 150 * std::cos(a)), (float)(200 + 150 * std::sin(a))));
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    size_t rawPoints = 1000;
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--raw-points") == 0)
            rawPoints = std::strtoul(argv[i + 1], nullptr, 10);
    struct Case {
        std::string name;
        std::vector<ZPoint> outline;
    } cases[] = {
        {"scribble-300", seededScribble(300)},
        {"scribble-600", seededScribble(600)},
        {"scribble-1000", seededScribble(1000)},
        {"scribble-3000", seededScribble(3000)},
        {"scribble-100000", seededScribble(100000)},
        {"circle-100000", circle(100000)},
    };
    for (const Case& c : cases) {
        auto start = std::chrono::steady_clock::now();
        long crossings = 0;
        bool within = polygonWithinCost({c.outline}, &crossings);
        double check = msSince(start);
        start = std::chrono::steady_clock::now();
        polygonTriangles(c.outline);
        double fill = msSince(start);
        std::string raw = "-";
        if (c.outline.size() <= rawPoints) {
            start = std::chrono::steady_clock::now();
            rawTriangles(c.outline);
            char ms[32];
            std::snprintf(ms, sizeof ms, "%.2f", msSince(start));
            raw = ms;
        }
        // Past the bound the count stopped: more than it says.
        std::printf("polygon=%s points=%zu crossings=%s%ld within=%d check_ms=%.2f fill_ms=%.2f "
                    "raw_ms=%s\n",
                    c.name.c_str(), c.outline.size(), within ? "" : ">",
                    within ? crossings : crossings - 1, within, check, fill, raw.c_str());
    }
}
