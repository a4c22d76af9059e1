#include "app/History.h"

#include <utility>

#include "path/ZPath.h"

History::History(Canvas c, std::function<void(ZPath*)> d) : canvas(c), discard(std::move(d)) {}

History::~History() {
    clear();
}

void History::strokeBegun() {
    dropUndone();
    done.push_back(Action());
}

void History::reshuffling() {
    dropUndone();
    Action a;
    a.reshuffle = true;
    done.push_back(std::move(a));
    swapWithCanvas(done.back());
}

bool History::undo() {
    if (done.empty()) return false;
    Action& a = done.back();
    if (a.reshuffle) {
        swapWithCanvas(a);
    } else if (!canvas.paths.empty()) {
        a.strokes.push_back(canvas.paths.back());
        canvas.paths.pop_back();
    }
    undone.push_back(std::move(a));
    done.pop_back();
    return true;
}

bool History::redo() {
    if (undone.empty()) return false;
    Action& a = undone.back();
    if (a.reshuffle) {
        swapWithCanvas(a);
    } else {
        for (ZPath* stroke : a.strokes)
            canvas.paths.push_back(stroke);
        a.strokes.clear();
    }
    done.push_back(std::move(a));
    undone.pop_back();
    return true;
}

void History::clear() {
    for (Action& a : done)
        release(a);
    done.clear();
    dropUndone();
}

// A reshuffle's two sides trade places: the canvas gets the strokes and
// tables the action held, the action those of the canvas.
void History::swapWithCanvas(Action& a) {
    std::swap(a.strokes, canvas.paths);
    std::swap(a.style.entries, canvas.style.entries);
    std::swap(a.palette.table.entries, canvas.palette.table.entries);
}

void History::release(Action& a) {
    while (!a.strokes.empty()) {
        if (discard)
            discard(a.strokes.back());
        else
            delete a.strokes.back();
        a.strokes.pop_back();
    }
}

void History::dropUndone() {
    for (Action& a : undone)
        release(a);
    undone.clear();
}
