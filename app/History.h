// The painter's history of actions: every stroke and every reshuffle, newest
// last, and the actions taken back, newest taken back last, to do again.
// It keeps points and style tables, never pictures: a reshuffle taken back
// brings back its strokes and the style tables with every entry drawn, so
// the strokes are drawn exactly as before it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "draw/FingerPrint.h"

class ZPath;

class History {
  public:
    // What undo and redo change: the painter's strokes and style tables.
    struct Canvas {
        std::deque<ZPath*>& paths;
        FingerPrint& style;
        ColorFingerPrint& palette;
    };

    // discard deletes a stroke the history lets go of.
    History(Canvas canvas, std::function<void(ZPath*)> discard);
    ~History(); // deletes the strokes it holds
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    void strokeBegun(); // the newest of the canvas's paths is a new stroke; empties the redo list
    void reshuffling(); // a reshuffle is about to discard the canvas: takes its strokes and tables
    bool undo();        // takes back the newest action; false when there is none
    bool redo();        // does the newest action taken back again; false when there is none
    void clear();       // forgets every action, deleting the strokes held for them

    size_t undoable() const { return done.size(); }   // actions that can be taken back
    size_t redoable() const { return undone.size(); } // actions that can be done again

  private:
    // The strokes and tables of one side of a reshuffle.
    struct Side {
        std::deque<ZPath*> strokes;
        FingerPrint style;
        ColorFingerPrint palette;
    };
    // One action with what its undo or redo brings back: a stroke taken back
    // holds that stroke; a reshuffle holds the other side of it (before the
    // space while it is done, after it while it is taken back). Everything an
    // action holds, it owns.
    struct Action {
        ZPath* stroke = nullptr;       // a stroke action while taken back
        std::unique_ptr<Side> shuffle; // a reshuffle's other side; null for a stroke
    };

    void swapWithCanvas(Side& side);
    void release(Action& a);
    void dropUndone();

    Canvas canvas;
    std::function<void(ZPath*)> discard;
    std::vector<Action> done, undone;
};
