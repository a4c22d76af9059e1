/// \file
/// A polyline of heap-allocated points plus the settings of its styled
/// drawings. The path owns every point in `points`: it deletes them in its
/// destructor, in reset() and in eatPointsFromBothEnds(). Building a path from
/// other points always copies them, so no two paths share a point.
#pragma once

#include <deque>
#include <vector>

#include "geom/ZPoint.h"

class FingerPoints;

/// A polyline that owns its points, and its styled drawings.
/// \ingroup shapes
class ZPath {
  public:
    float width;                ///< a factor of stroke()'s half-width and the band's radius (1.5)
    std::deque<ZPoint*> points; ///< owned, first to last
    bool filled;                ///< stroke() draws the filled ribbon (true)
    bool outlined;              ///< stroke() draws the ribbon's outline (false)
    float weight;               ///< a second factor of the waist rule's half-width (10)
    int widthMode;              ///< half-width rule of stroke(): 0 waist, 1 spacing, other brush

    /// An empty path with the default settings (resetVars()).
    ZPath();
    explicit ZPath(const std::vector<ZPoint*>& source); ///< deep copy
    explicit ZPath(const std::deque<ZPoint*>& source);  ///< deep copy
    explicit ZPath(const ZPath* other);                 ///< deep copy of the points, default settings
    /// Deletes the points.
    ~ZPath();

    /// Copying the pointers would make two paths delete the same points.
    ZPath(const ZPath&) = delete;
    /// Not copy-assignable.
    ZPath& operator=(const ZPath&) = delete;

    /// Sets width, filled, outlined, weight and widthMode to their defaults.
    void resetVars();
    /// Deletes every point.
    void reset();
    /// Deletes up to k points at each end, alternating first and last.
    void eatPointsFromBothEnds(int k);

    void operator+=(ZPoint p); ///< adds p to every point
    void operator*=(ZPoint p); ///< component-wise
    ZPoint average() const;    ///< centroid; NaN for an empty path
    void shrink(float t);      ///< every point t of the way to the centroid
    /// Adds entry offset + i of the table to point i. The table is a copy:
    /// entries drawn here do not grow the caller's table.
    void drink(FingerPoints table, int offset);
    /// One forward smoothing sweep: each point blends towards its already
    /// melted predecessor, then towards its not yet melted successor.
    void melt(float t);
    void subdiv();      ///< inserts the midpoint between every two neighbours
    void smooth(int n); ///< n times subdiv() then melt(0.5)
    /// Appends count samples of the cubic Bezier p0..p3 (ends exactly p0, p3).
    void fromBezier(ZPoint p0, ZPoint p1, ZPoint p2, ZPoint p3, int count);

    void render() const;                  ///< one zgl::LINE_STRIP
    void glVertex() const;                ///< the vertices only, inside the caller's primitive
    void renderAsBezier(int count) const; ///< draws nothing with fewer than four points
    void println() const;                 ///< prints the points on standard output

    /// A filled ribbon (and optionally its outline) whose half-width follows
    /// widthMode. With asBezier, follows count samples of the Bezier of the
    /// first four points.
    void stroke(int count, bool asBezier) const;
    /// A lit triangle strip alternating across the path, turning into depth.
    /// Lighting (light 0, colour material) is on for the band only. The first
    /// vertex takes GL's current normal, and the band leaves its last normal
    /// current: the one GL state it changes.
    void extrudePsychedelic() const;
    /// stroke(0, false) with the same pixels and fewer vertices: the filled
    /// strip stops where the rest of it is a run of identical vertices (a
    /// pointer at rest), whose triangles cover nothing. In GL's feedback and
    /// selection modes, which report every primitive, all of it is issued.
    void strokeCovering() const;
    /// Whether GL rasterizes what is drawn (render mode zgl::RENDER).
    static bool rasterizing();

    /// The vertices the two drawings above issue, appended to `out` as x, y, z
    /// floats in issue order, for callers that keep them between frames.
    /// The strip of stroke(0, false) when filled (nothing for 0 or 1 points),
    /// or with coveringOnly that of strokeCovering():
    void strokeStripVertices(std::vector<float>& out, bool coveringOnly = false) const;
    /// extrudePsychedelic()'s strip; normals gets one normal per vertex, the
    /// one issued before it (vertex 0 has none and takes GL's current normal:
    /// its slot is left as zeros).
    void psychedelicVertices(std::vector<float>& out, std::vector<float>& normals) const;
};
