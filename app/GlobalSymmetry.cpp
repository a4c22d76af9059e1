// Symmetry: the copies of strokes begun while a mode is on, and the short
// hint that names a new mode.
#include "app/Global.h"

#include "zgl/zgl.h"

#include <string>

#include "draw/ZScopedCapability.h"
#include "draw/ZScopedCurrentAttributes.h"
#include "path/ZPath.h"
#include "draw/screenfont.h"
#include "shell/shell.h"

namespace {
const int kHintFrames = 45; // about a second and a half at the frame rate
} // namespace

void Global::cycleSymmetry() {
    symmetry = Symmetry::next(symmetry);
    hintFrames = kHintFrames;
}

void Global::beginCopies(const ZPath* stroke) {
    if (symmetry == Symmetry::Off) return;
    StrokeCopies& c = strokeCopies[stroke];
    // Mode and centre are stored with the stroke, so a cycleSymmetry in the middle of it does not
    // change how its remaining points are mapped.
    c.mode = symmetry;
    c.centre = ZPoint(zktoolkit::width() / 2.0f, zktoolkit::height() / 2.0f, 0);
    // Transform 0 is the stroke itself, so k starts at 1: Six has 6 transforms and gives 5 empty
    // copies. A second call for the same stroke would append more.
    for (int k = 1; k < Symmetry::transforms(symmetry); k++)
        c.copies.push_back(new ZPath());
}

void Global::extendCopies(const ZPath* stroke, ZPoint p) {
    // A stroke begun with symmetry off has no entry and must not gain one here, as operator[]
    // would give it.
    auto it = strokeCopies.find(stroke);
    if (it == strokeCopies.end()) return;
    StrokeCopies& c = it->second;
    for (size_t k = 0; k < c.copies.size(); k++)
        c.copies[k]->points.push_back(new ZPoint(Symmetry::apply(c.mode, (int)k + 1, p, c.centre)));
}

void Global::dropStroke(ZPath* stroke) {
    auto it = strokeCopies.find(stroke);
    if (it != strokeCopies.end()) {
        for (ZPath* copy : it->second.copies)
            delete copy;
        // Left behind, the entry would be found again for a new stroke allocated at the same
        // address.
        strokeCopies.erase(it);
    }
    delete stroke;
}

std::vector<Global::DrawnStroke> Global::drawnStrokes() const {
    std::vector<DrawnStroke> out;
    out.reserve(paths.size());
    for (const ZPath* path : paths) {
        // A stroke is followed at once by its copies, and each record names the original stroke
        // second.
        out.push_back({path, path});
        auto it = strokeCopies.find(path);
        if (it == strokeCopies.end()) continue;
        for (const ZPath* copy : it->second.copies)
            out.push_back({copy, path});
    }
    return out;
}

void Global::drawHint() {
    if (hintFrames <= 0) return;
    // Counted down before the font is looked for, so the hint also runs out when no font can be
    // built.
    hintFrames--;
    if (!hintFont) hintFont = buildScreenFont();
    if (!hintFont) return;
    std::string text = std::string("symmetry ") + Symmetry::name(symmetry);
    // The colour is the painter's next frame's too: put back after.
    ZScopedCurrentAttributes current;
    ZScopedCapability depth(zgl::DEPTH_TEST, false);
    zgl::color4f(1, 1, 1, 1);
    zgl::pushMatrix();
    zgl::translatef(12, 24, 0);
    drawScreenFont(hintFont, text.c_str(), 10);
    zgl::popMatrix();
}
