// The painter: every stroke the user has made, redrawn each frame as melted
// ribbons and bands, with stamps at the stroke ends, drips and the logo.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "toolkit/FingerPrint.h"

namespace Magick {
class ColorRGB;
}
class ZPath;
class ZImage;
class ZelkFont;
class StrokeCache;
class PictureCache;
namespace vux {
class Drip;
}

class Global {
  public:
    std::deque<ZelkFont*> fonts;  // owned; loaded at construction
    std::deque<vux::Drip*> drips; // owned; oldest first
    std::deque<ZPath*> paths;     // owned; oldest first; the last grows while drawing
    bool drawing;
    ColorFingerPrint palette; // 0 for pass 1, 1 and 2 for pass 2
    int maxDrips;
    FingerPrint style;         // every random decision of the passes and stamps
    std::deque<ZImage*> blots; // owned; ten stamp images
    std::deque<ZImage*> stars; // owned; ten stamp images
    bool showLogo;

    Global();
    // The painter lives for the whole process; the destructor exists so that
    // tests and tools can release one.
    ~Global();
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    void loop();
    void mouseDown();
    void mouseUp();
    void keyDown(int key, int special);
    // Backspace: removes the newest stroke with its points, unless a button
    // is held. Drips stay.
    void undoStroke();
    void resetAndShuffle();
    void killAllDrops();
    // Drops everything kept from earlier frames (cached geometry, pictures),
    // for callers that change the strokes outside the painter's own phases.
    void invalidateCaches();

    // Phases of loop(), in the order they run. Each lives in the source file
    // of its subsystem (strokes, stamps, drips, logo).
    void drawLogo();
    void captureStroke();
    void meltPass();
    void ribbonPass();
    void drawStamps();
    void stepDrips();
    void drawDrips();
    void spawnDrip();

    // Construction steps for the media, and their release.
    void loadStamps();
    void loadFonts();
    void releaseStamps();
    void releaseFonts();

    // Caches (GlobalCache.cpp): what the painter keeps between frames so that
    // a frame costs what changes in it. Every frame draws the same pixels
    // with them as without them.
    static bool cachesEnabled;            // false: every frame from scratch (benchmarks, tests)
    StrokeCache* strokeCache = nullptr;   // pass geometry of strokes unchanged since a frame
    PictureCache* pictureCache = nullptr; // the last settled picture before the drips
    unsigned int logoList = 0;            // the logo's 400 copies, drawn with logoListFont
    const ZelkFont* logoListFont = nullptr;
    bool cachingFrame = false;           // the frame in progress uses the caches
    long cacheFrames = 0;                // frames run with the caches
    int cacheWidth = 0, cacheHeight = 0; // the window size the caches were made for
    int coveredEnds = 0;       // stroke ends re-read under a stamp in the last stamp phase
    long picturesRestored = 0; // frames that put the kept picture back

    // Starts a frame with the caches (dropping them when the window size
    // changed); false when they are off.
    bool beginCachedFrame();
    // Puts back the kept picture when nothing that feeds it has changed.
    bool restorePicture();
    // After the phases before the drips drew: forgets the geometry of
    // strokes that are gone and keeps the picture for the next frames.
    void keepPicture();
    // The stamp phase's reads with the caches: every end's colour after the
    // passes, and before which stroke's stamps each covered end is read again.
    void planStampReads(const std::vector<const ZPath*>& strokes,
                        std::vector<Magick::ColorRGB>& colours,
                        std::vector<std::vector<size_t>>& rereads);
};

extern Global* instance;
