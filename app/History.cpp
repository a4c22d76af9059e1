/*
 * Keeps two stacks of actions and moves the newest one between them on undo and redo. A stroke
 * action holds its stroke only while undone; a reshuffle holds whichever side the canvas does not
 * have, so one swap serves both directions. A new action first drops the undone ones.
 */
#include "app/History.h"

#include <utility>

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
    a.shuffle.reset(new Side);
    swapWithCanvas(*a.shuffle);
    done.push_back(std::move(a));
}

bool History::undo() {
    if (done.empty()) return false;
    Action& a = done.back();
    if (a.shuffle) {
        swapWithCanvas(*a.shuffle);
    } else if (!canvas.paths.empty()) {
        // Relies on the canvas's newest path being this action's stroke; with no path left, the
        // action moves over holding nothing.
        a.stroke = canvas.paths.back();
        canvas.paths.pop_back();
    }
    undone.push_back(std::move(a));
    done.pop_back();
    return true;
}

bool History::redo() {
    if (undone.empty()) return false;
    Action& a = undone.back();
    if (a.shuffle) {
        swapWithCanvas(*a.shuffle);
    } else if (a.stroke) {
        canvas.paths.push_back(a.stroke);
        // The canvas owns the stroke again; a pointer left here would make release discard a
        // stroke still on it.
        a.stroke = nullptr;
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
void History::swapWithCanvas(Side& side) {
    std::swap(side.strokes, canvas.paths);
    std::swap(side.style.entries, canvas.style.entries);
    std::swap(side.palette.table.entries, canvas.palette.table.entries);
}

void History::release(Action& a) {
    if (a.stroke) discard(a.stroke);
    a.stroke = nullptr;
    if (!a.shuffle) return;
    while (!a.shuffle->strokes.empty()) {
        discard(a.shuffle->strokes.back());
        a.shuffle->strokes.pop_back();
    }
}

void History::dropUndone() {
    for (Action& a : undone)
        release(a);
    undone.clear();
}
