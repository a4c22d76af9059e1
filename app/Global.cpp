// The painter's state, its input handling, the frame's phase order, the
// stroke capture and the two stroke passes. The stamp, drip and logo phases
// live in GlobalStamps.cpp, GlobalDrips.cpp and GlobalLogo.cpp, the keys in
// GlobalKeys.cpp.
#include "app/Global.h"

#include "zgl/zgl.h"

#include <cstdlib>
#include <memory>

#include "app/StrokeCache.h"
#include "path/ZPath.h"
#include "shell/input.h"
#include "draw/screenfont.h"
#include "shell/shell.h"

Global::Global() : drawing(false), maxDrips(2000), showLogo(false) {
    // Every run starts from the same generator state, so a painting depends
    // only on its input and on the order of draws.
    srand(2);
    drawing = false;
    resetAndShuffle();
    history.clear(); // the first style is no action of the user's
    showLogo = false;
    maxDrips = 2000;
    loadStamps();
    loadFonts();
    zktoolkit::setFrameOverlay([this] { drawHint(); });
}

Global::~Global() {
    zktoolkit::setFrameOverlay(nullptr);
    history.clear(); // while the copies it may hold strokes of are still known
    invalidateCaches();
    while (!paths.empty()) {
        dropStroke(paths.back());
        paths.pop_back();
    }
    killScreenFont(hintFont);
    killAllDrops();
    releaseStamps();
    releaseFonts();
}

void Global::loop() {
    cachingFrame = beginCachedFrame();
    zgl::clearColor(0, 0, 0, 0); // takes effect at the next frame's clear
    if (showLogo) drawLogo();
    captureStroke();
    // With nothing changed since a kept picture, the phases before the
    // drips would draw it again: it is put back instead.
    if (!(cachingFrame && restorePicture())) {
        meltPass();
        ribbonPass();
        drawStamps();
        if (cachingFrame) keepPicture();
    }
    stepDrips();
    drawDrips(); // hidden while the logo shows
    spawnDrip();
    cachingFrame = false;
}

void Global::mouseDown() {
    killAllDrops();
    paths.push_back(new ZPath());
    beginCopies(paths.back());
    history.strokeBegun();
    drawing = true;
}

void Global::mouseUp() {
    drawing = false;
}

void Global::resetAndShuffle() {
    // The history takes the strokes and the tables with every entry drawn;
    // the new style starts from empty ones as before.
    history.reshuffling();
    palette.reset();
    style.entries.clear();
    // The palette takes the new style's first nine draws, before anything else.
    palette[0];
    palette[1];
    palette[2];
    killAllDrops();
    invalidateCaches(); // nothing kept belongs to the new style
}

void Global::captureStroke() {
    // After a reshuffle with the button still held there is no stroke to
    // extend; nothing is added until the next press starts one.
    if (!drawing || paths.empty()) return;
    paths.back()->points.push_back(new ZPoint(zktoolkit::mouse()));
    extendCopies(paths.back(), zktoolkit::mouse());
}

namespace {

// Pass 1's working copy of a stroke: smoothed, melted twice, at width and
// weight 0.5, with the brush rule where the style says so.
std::unique_ptr<ZPath> meltCopy(const ZPath* captured, bool brush) {
    std::unique_ptr<ZPath> copy(new ZPath(captured->points));
    copy->smooth(4);
    copy->melt(0.5f);
    copy->melt(0.5f);
    copy->width = 0.5f;
    copy->weight = 0.5f;
    if (brush) copy->widthMode = 2;
    return copy;
}

// Pass 2's two ribbons of a stroke on its working copy, smoothed and trimmed
// by 8 points at each end: ribbon(copy, brush, i) draws (or keeps) ribbon i,
// a brush stroke when brush is set, else a psychedelic band. The second
// ribbon is 9 pixels right and down of the first, and thinner.
template <class Ribbon>
void shapeRibbons(const ZPath* captured, bool firstBrush, bool secondBrush, Ribbon ribbon) {
    ZPath copy(captured->points);
    copy.smooth(4);
    copy.width = 0.4f;
    copy.weight = 0.4f;
    copy.eatPointsFromBothEnds(8);
    if (firstBrush) copy.widthMode = 2;
    ribbon(copy, firstBrush, 0);
    copy += ZPoint(9, 9, 0);
    copy.width = 0.3f;
    copy.weight = 0.3f;
    if (secondBrush) copy.widthMode = 2;
    ribbon(copy, secondBrush, 1);
}

// The painter's pictures depend on one piece of GL state carried from band
// to band: a band's first vertex takes the normal the band before it left
// current (extrudePsychedelic leaves its last normal, CachedPass does too).
void drawRibbon(const ZPath& copy, bool brush) {
    if (brush)
        copy.strokeCovering();
    else
        copy.extrudePsychedelic();
}

} // namespace

// Pass 1: the smoothed, twice-melted translucent ribbon, newest stroke first.
// A stroke that has not changed since an earlier frame is drawn from the
// geometry kept for it.
void Global::meltPass() {
    std::vector<DrawnStroke> strokes = drawnStrokes();
    for (auto it = strokes.rbegin(); it != strokes.rend(); ++it) {
        const ZPath* captured = it->path;
        if (captured->points.empty()) continue;
        ZColor c = palette[0];
        zgl::color4f(c.r, c.g, c.b, style[50]);
        bool brush = style[67] > 0.5f;
        StrokeCache::Entry* kept =
            cachingFrame ? strokeCache->steady(captured, cacheFrames) : nullptr;
        if (!kept) {
            meltCopy(captured, brush)->strokeCovering();
            continue;
        }
        if (!kept->melt.built() || kept->meltBrush != brush) {
            kept->melt.reset();
            kept->melt.addStroke(*meltCopy(captured, brush));
            kept->melt.upload();
            kept->meltBrush = brush;
        }
        kept->melt.draw(0);
    }
}

// Pass 2: two thinner ribbons, each a brush stroke or a psychedelic band,
// the second shifted 9 pixels right and down. Newest stroke first; kept
// geometry as in pass 1.
void Global::ribbonPass() {
    std::vector<DrawnStroke> strokes = drawnStrokes();
    for (auto it = strokes.rbegin(); it != strokes.rend(); ++it) {
        const ZPath* captured = it->path;
        if (captured->points.empty()) continue;
        ZColor first = palette[1], second = palette[2];
        bool firstBrush = style[1] > 0.5f, secondBrush = style[0] > 0.5f;
        auto colour = [&](int i) {
            if (i == 0)
                zgl::color4f(first.r, first.g, first.b, 1);
            else
                zgl::color4f(second.r, second.g, second.b, 0.8f);
        };
        StrokeCache::Entry* kept =
            cachingFrame ? strokeCache->steady(captured, cacheFrames) : nullptr;
        if (!kept) {
            shapeRibbons(captured, firstBrush, secondBrush, [&](ZPath& copy, bool brush, int i) {
                colour(i);
                drawRibbon(copy, brush);
            });
            continue;
        }
        CachedPass& pass = kept->ribbons;
        if (!pass.built() || kept->firstBrush != firstBrush || kept->secondBrush != secondBrush) {
            pass.reset();
            shapeRibbons(captured, firstBrush, secondBrush, [&](ZPath& copy, bool brush, int) {
                if (brush)
                    pass.addStroke(copy);
                else
                    pass.addBand(copy);
            });
            pass.upload();
            kept->firstBrush = firstBrush;
            kept->secondBrush = secondBrush;
        }
        for (int i = 0; i < 2; i++) {
            colour(i);
            pass.draw(i);
        }
    }
}
