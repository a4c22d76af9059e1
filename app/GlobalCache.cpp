// What the painter keeps between frames so that a frame costs what changes
// in it: the pass geometry of strokes that stopped changing (StrokeCache),
// the picture before the drips while nothing that feeds it changes
// (PictureCache), and the logo's copies in one list (GlobalLogo.cpp). The
// stamp phase reads the frame once (GlobalStamps.cpp).
#include "app/Global.h"

#include "zgl/zgl.h"

#include <cstring>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/PictureCache.h"
#include "app/StrokeCache.h"
#include "gfx/ZImage.h"
#include "path/ZPath.h"
#include "shell/shell.h"

bool Global::cachesEnabled = true;

namespace {

void addFloat(std::vector<uint32_t>& key, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    key.push_back(bits);
}

void addPointer(std::vector<uint32_t>& key, const void* p) {
    uint64_t v = (uint64_t)(uintptr_t)p;
    key.push_back((uint32_t)v);
    key.push_back((uint32_t)(v >> 32));
}

void addTable(std::vector<uint32_t>& key, const FingerPrint& table) {
    key.push_back((uint32_t)table.entries.size());
    for (float e : table.entries)
        addFloat(key, e);
}

void addImages(std::vector<uint32_t>& key, const std::deque<ZImage*>& images) {
    key.push_back((uint32_t)images.size());
    for (const ZImage* image : images) {
        addPointer(key, image);
        key.push_back(image ? image->displayList : 0);
    }
}

} // namespace

// Everything of the painter that feeds the picture before the drips, while
// the logo is hidden: the style, the stamp images and every captured point.
// Symmetry copies count as strokes.
static std::vector<uint32_t> pictureInputs(Global& g) {
    std::vector<uint32_t> key;
    std::vector<Global::DrawnStroke> strokes = g.drawnStrokes();
    size_t points = 0;
    for (const Global::DrawnStroke& stroke : strokes)
        points += stroke.path->points.size();
    key.reserve(64 + g.style.entries.size() + 3 * points + strokes.size());
    key.push_back(g.showLogo);
    addTable(key, g.palette.table);
    addTable(key, g.style);
    addImages(key, g.blots);
    addImages(key, g.stars);
    key.push_back((uint32_t)strokes.size());
    for (const Global::DrawnStroke& stroke : strokes) {
        const ZPath* path = stroke.path;
        key.push_back((uint32_t)path->points.size());
        for (const ZPoint* p : path->points) {
            addFloat(key, p->x);
            addFloat(key, p->y);
            addFloat(key, p->z);
        }
    }
    return key;
}

bool Global::beginCachedFrame() {
    if (!cachesEnabled) {
        if (strokeCache || pictureCache || logoList) invalidateCaches();
        return false;
    }
    if (zktoolkit::bufferWidth() != cacheWidth || zktoolkit::bufferHeight() != cacheHeight) {
        invalidateCaches(); // nothing kept is for another window size
        cacheWidth = zktoolkit::bufferWidth();
        cacheHeight = zktoolkit::bufferHeight();
    }
    if (!strokeCache) strokeCache = new StrokeCache();
    if (!pictureCache && PictureCache::usable()) pictureCache = new PictureCache();
    if (pictureCache) pictureCache->beginFrame();
    cacheFrames++;
    coveredEnds = 0;
    return true;
}

bool Global::restorePicture() {
    // The logo turns every frame, and a stroke being drawn has just grown:
    // the picture is new.
    if (!pictureCache || showLogo || (drawing && !paths.empty())) return false;
    if (!pictureCache->restore(pictureInputs(*this), zktoolkit::bufferWidth(), zktoolkit::bufferHeight()))
        return false;
    picturesRestored++;
    return true;
}

void Global::keepPicture() {
    strokeCache->prune(cacheFrames);
    // While a stroke grows or the logo turns, the next frame differs anyway.
    if (!pictureCache || drawing || showLogo) return;
    pictureCache->keep(pictureInputs(*this), zktoolkit::bufferWidth(), zktoolkit::bufferHeight());
}

void Global::invalidateCaches() {
    [[maybe_unused]] bool held = strokeCache || pictureCache || logoList; // glibc only
    delete strokeCache;
    strokeCache = nullptr;
    delete pictureCache;
    pictureCache = nullptr;
    if (logoList) zgl::deleteMeshes(logoList, 1);
    logoList = 0;
    logoListFont = nullptr;
#ifdef __GLIBC__
    if (held) malloc_trim(0); // hand the freed pages back to the system now
#endif
}
