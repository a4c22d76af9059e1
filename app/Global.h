// The painter: every stroke the user has made, redrawn each frame as melted
// ribbons and bands, with stamps at the stroke ends, drips and the logo.
#pragma once

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include "app/History.h"
#include "app/Symmetry.h"
#include "geom/ZPoint.h"
#include "draw/FingerPrint.h"

class ZScreenColor;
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
    // Every stroke and reshuffle, to take back and do again (keys Backspace,
    // Ctrl+Z, Shift+Backspace, Ctrl+Y, Ctrl+Shift+Z).
    // Strokes it lets go of are deleted with their copies (dropStroke).
    History history{History::Canvas{paths, style, palette}, [this](ZPath* p) { dropStroke(p); }};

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
    // Takes back the newest action: a stroke, or a reshuffle (its strokes and
    // style come back). Nothing while a button is held; drips stay.
    void undo();
    // Does the newest action taken back again; nothing while a button is held.
    void redo();
    // A new style; the strokes and the old style go into the history.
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

    // Symmetry (GlobalSymmetry.cpp): strokes begun while a mode is on get
    // copies, each the stroke's points mapped by one of the mode's
    // transforms, drawn, stamped and taken back with it.
    struct StrokeCopies {
        Symmetry::Mode mode;
        ZPoint centre;              // the window's centre when the stroke began
        std::vector<ZPath*> copies; // owned; copy k - 1 follows transform k
    };
    Symmetry::Mode symmetry = Symmetry::Off; // the mode for strokes begun from now on
    std::unordered_map<const ZPath*, StrokeCopies> strokeCopies; // by captured stroke
    int hintFrames = 0; // frames the symmetry hint still shows
    int hintFont = 0;   // the toolkit's screen font, made for the first hint
    // A captured stroke as the phases draw it, with the stroke it copies (itself
    // for the captured one).
    struct DrawnStroke {
        const ZPath* path;
        const ZPath* original;
    };
    // 'm': the next mode, and its hint.
    void cycleSymmetry();
    // Copies for a stroke just begun, if a mode is on.
    void beginCopies(const ZPath* stroke);
    // Appends p, mapped, to the copies of stroke.
    void extendCopies(const ZPath* stroke, ZPoint p);
    // Deletes a captured stroke with its copies.
    void dropStroke(ZPath* stroke);
    // Every captured stroke followed by its copies, oldest first.
    std::vector<DrawnStroke> drawnStrokes() const;
    // Draws the hint over the finished frame (after saves and written frames).
    void drawHint();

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
    // numbers: each stroke's style number (a copy has its stroke's).
    void planStampReads(const std::vector<const ZPath*>& strokes, const std::vector<int>& numbers,
                        std::vector<ZScreenColor>& colours,
                        std::vector<std::vector<size_t>>& rereads);
};

extern Global* instance;
