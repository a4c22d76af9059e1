// The painter's state, its input handling, the frame's phase order, the
// stroke capture and the two stroke passes. The stamp, drip and logo phases
// live in GlobalStamps.cpp, GlobalDrips.cpp and GlobalLogo.cpp, the keys in
// GlobalKeys.cpp.
#include "app/Global.h"

#include <GL/gl.h>

#include <cstdlib>

#include "path/ZPath.h"
#include "toolkit/input.h"

Global::Global() : drawing(false), maxDrips(2000), showLogo(false) {
    // Every run starts from the same generator state, so a painting depends
    // only on its input and on the order of draws.
    srand(2);
    drawing = false;
    resetAndShuffle();
    showLogo = false;
    maxDrips = 2000;
    loadStamps();
    loadFonts();
}

Global::~Global() {
    while (!paths.empty()) {
        delete paths.back();
        paths.pop_back();
    }
    killAllDrops();
    releaseStamps();
    releaseFonts();
}

void Global::loop() {
    glClearColor(0, 0, 0, 0); // takes effect at the next frame's clear
    if (showLogo) drawLogo();
    captureStroke();
    meltPass();
    ribbonPass();
    drawStamps();
    stepDrips();
    if (!showLogo) drawDrips();
    spawnDrip();
}

void Global::mouseDown() {
    killAllDrops();
    paths.push_back(new ZPath());
    drawing = true;
}

void Global::mouseUp() {
    drawing = false;
}

void Global::resetAndShuffle() {
    while (!paths.empty()) {
        delete paths.back();
        paths.pop_back();
    }
    palette.reset();
    style.entries.clear();
    // The palette takes the new style's first nine draws, before anything else.
    palette[0];
    palette[1];
    palette[2];
    killAllDrops();
}

void Global::captureStroke() {
    // After a reshuffle with the button still held there is no stroke to
    // extend; nothing is added until the next press starts one.
    if (!drawing || paths.empty()) return;
    paths.back()->points.push_back(new ZPoint(zktoolkit::mouse()));
}

// Pass 1: the smoothed, twice-melted translucent ribbon, newest stroke first.
void Global::meltPass() {
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        const ZPath* captured = *it;
        if (captured->points.empty()) continue;
        ZPath copy(captured->points);
        copy.smooth(4);
        copy.melt(0.5f);
        copy.melt(0.5f);
        ZColor c = palette[0];
        glColor4f(c.r, c.g, c.b, style[50]);
        copy.width = 0.5f;
        copy.weight = 0.5f;
        if (style[67] > 0.5f) copy.widthMode = 2;
        copy.stroke(0, false);
    }
}

// Pass 2: two thinner ribbons, each a brush stroke or a psychedelic band,
// the second shifted 9 pixels right and down. Newest stroke first.
void Global::ribbonPass() {
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        const ZPath* captured = *it;
        if (captured->points.empty()) continue;
        ZPath copy(captured->points);
        copy.smooth(4);
        ZColor first = palette[1];
        glColor4f(first.r, first.g, first.b, 1);
        copy.width = 0.4f;
        copy.weight = 0.4f;
        copy.eatPointsFromBothEnds(8);
        if (style[1] > 0.5f) {
            copy.widthMode = 2;
            copy.stroke(0, false);
        } else {
            copy.extrudePsychedelic();
        }
        copy += ZPoint(9, 9, 0);
        copy.width = 0.3f;
        copy.weight = 0.3f;
        ZColor second = palette[2];
        glColor4f(second.r, second.g, second.b, 0.8f);
        if (style[0] > 0.5f) {
            copy.widthMode = 2;
            copy.stroke(0, false);
        } else {
            copy.extrudePsychedelic();
        }
    }
}
