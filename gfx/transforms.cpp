// The transforms on zgl's model-view stack. The toolkit counts the pushes
// it made itself, so a pop() never takes a matrix the shell pushed, and it
// leaves room on the stack for the drawing of its own that pushes (text,
// images) inside a sketch's deepest push.
#include "gfx/transforms.h"

#include "zgl/zgl.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "draw/messages.h"
#include "gfx/ZStyle.h"
#include "shell/shell.h"

namespace zktoolkit {

namespace {

constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;

// Places of the stack kept for the toolkit's own pushes.
constexpr int kKeptPlaces = 4;

std::vector<ZStyle> kept; // one a push() in force, the style it kept
int firstDepth = 0;       // the stack's depth before the first of them
int refused = 0;          // pushes refused and not yet popped
int checkQueuedFor = -1;  // the frame whose end checks the pushes
bool fullSaid = false, popSaid = false, openSaid = false;

// Runs fn with the model-view the current matrix, then puts the mode back.
template <class Fn> void onModelview(Fn fn) {
    int mode = zgl::MODELVIEW;
    zgl::getIntegerv(zgl::MATRIX_MODE, &mode);
    if (mode != zgl::MODELVIEW) zgl::matrixMode(zgl::MODELVIEW);
    fn();
    if (mode != zgl::MODELVIEW) zgl::matrixMode((zgl::Enum)mode);
}

int stackDepth() {
    int depth = 0;
    zgl::getIntegerv(zgl::MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

bool stackFull() {
    int most = 0;
    zgl::getIntegerv(zgl::MAX_MODELVIEW_STACK_DEPTH, &most);
    return stackDepth() + kKeptPlaces >= most;
}

void popKept() {
    onModelview([] { zgl::popMatrix(); });
    setStyle(kept.back());
    kept.pop_back();
}

// At a frame's end, after the shell's own pop. The pushes were made inside
// a push of the shell's (the frame's, or set-up's before it) that it has
// popped since, taking the top place: the stack goes back to one place
// below where the first push found it, popping no more places than pushes
// are open (outside a frame no push of the shell's is below them), and the
// style to what the first push kept.
void closeOpenPushes() {
    checkQueuedFor = -1;
    refused = 0;
    if (kept.empty()) return;
    const int frame = framesRun() + 1; // counted from 1, as the pictures of --frames are
    if (!openSaid)
        std::fprintf(stderr, "%s: %zu push() had no pop() by the end of frame %d; popped there\n",
                     programName(), kept.size(), frame);
    openSaid = true;
    const int target = std::max(1, firstDepth - 1);
    for (int n = std::min((int)kept.size(), stackDepth() - target); n > 0; n--)
        onModelview([] { zgl::popMatrix(); });
    setStyle(kept.front());
    kept.clear();
}

void checkAtFrameEnd() {
    if (checkQueuedFor == framesRun()) return;
    checkQueuedFor = framesRun();
    atFrameEnd(closeOpenPushes);
}

} // namespace

void push() {
    if (refused > 0 || stackFull()) {
        if (!fullSaid)
            std::fprintf(stderr,
                         "%s: push() %zu deep is ignored: the matrix stack is full (a push() "
                         "without its pop()?)\n",
                         programName(), kept.size() + 1);
        fullSaid = true;
        refused++;
        return;
    }
    if (kept.empty()) firstDepth = stackDepth();
    onModelview([] { zgl::pushMatrix(); });
    kept.push_back(currentStyle());
    checkAtFrameEnd();
}

void pop() {
    if (refused > 0) {
        refused--;
        return;
    }
    if (kept.empty()) {
        if (!popSaid)
            std::fprintf(stderr, "%s: pop() without a push() before it is ignored\n",
                         programName());
        popSaid = true;
        return;
    }
    popKept();
}

void translate(float x, float y, float z) {
    onModelview([&] { zgl::translatef(x, y, z); });
}

void rotate(float angle) {
    const float degrees = angle * (float)kDegreesPerRadian;
    onModelview([&] { zgl::rotatef(degrees, 0, 0, 1); });
}

void scale(float s) {
    scale(s, s);
}

void scale(float sx, float sy) {
    onModelview([&] { zgl::scalef(sx, sy, 1); });
}

void resetMatrix() {
    onModelview([] { loadFrameTransform(); });
}

int pushDepth() {
    return (int)kept.size();
}

} // namespace zktoolkit
