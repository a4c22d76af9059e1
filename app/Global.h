// The painter: every stroke the user has made, redrawn each frame as melted
// ribbons and bands, with stamps at the stroke ends, drips and the logo.
#pragma once

#include <deque>

#include "app/FingerPrint.h"

class ZPath;
class ZImage;
class ZelkFont;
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
};

extern Global* instance;
