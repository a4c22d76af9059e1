// The painter's history over sequences of strokes, reshuffles, undos and
// redos given by every key that does them: which strokes show afterwards
// and with which style tables, entry for entry.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "path/ZPath.h"
#include "tests/support/PainterTest.h"

namespace {

using E = ZInputEvent;

// The keys that undo and redo; the sequences below use them in turn.
struct Chord {
    int key, modifiers;
};
const Chord kUndoKeys[] = {{8, 0}, {26, E::kCtrl}};
const Chord kRedoKeys[] = {{8, E::kShift}, {25, E::kCtrl}, {26, E::kCtrl | E::kShift}};

class History : public PainterTest {
  protected:
    int undos = 0, redos = 0, strokes = 0;
    // The style tables in effect before each reshuffle, and the current ones
    // while a style is new, as they were when that style was left.
    std::vector<std::deque<float>> styles, palettes;

    // A stroke of three points whose first point tells it apart: x = 10 + id.
    void paint() {
        int id = ++strokes;
        mouseFunc(0, 0, 10 + id, 20);
        for (int i = 0; i < 3; i++) {
            mouseMotionFunc(10 + id + 5 * i, 20 + 7 * i);
            instance->captureStroke();
        }
        instance->style[100 * (int)instance->paths.size() + 13]; // as the stamps read it
        mouseFunc(0, 1, 10 + id, 40);
    }
    void reshuffle() {
        styles.back() = instance->style.entries;
        palettes.back() = instance->palette.table.entries;
        press(' ');
        styles.push_back(instance->style.entries);
        palettes.push_back(instance->palette.table.entries);
    }
    void undo() {
        const Chord& c = kUndoKeys[undos++ % 2];
        press(c.key, c.modifiers);
    }
    void redo() {
        const Chord& c = kRedoKeys[redos++ % 3];
        press(c.key, c.modifiers);
    }
    // Runs a sequence, one letter an action: S stroke, R reshuffle, U undo,
    // D redo, H undo and redo while a button is held (the stroke goes on).
    void run(const std::string& ops) {
        styles = {instance->style.entries};
        palettes = {instance->palette.table.entries};
        for (char op : ops) {
            if (op == 'S') paint();
            if (op == 'R') reshuffle();
            if (op == 'U') undo();
            if (op == 'D') redo();
            if (op == 'H') {
                mouseFunc(0, 0, 10 + ++strokes, 20);
                instance->captureStroke();
                undo();
                redo();
                undo();
                mouseFunc(0, 1, 10 + strokes, 20);
            }
        }
    }
    static std::vector<int> shown() {
        std::vector<int> ids;
        for (const ZPath* p : instance->paths)
            ids.push_back(p->points.empty() ? 0 : (int)p->points.front()->x - 10);
        return ids;
    }
};

TEST_F(History, SequencesOfStrokesReshufflesUndosAndRedos) {
    struct Case {
        const char* ops;
        std::vector<int> strokes; // ids of the strokes shown, oldest first
        int style;                // which style shows: the one before the k-th reshuffle
        size_t undoable, redoable;
    };
    const Case cases[] = {
        {"SSSUU", {1}, 0, 1, 2},
        {"SSUUUU", {}, 0, 0, 2}, // more undos than actions: nothing happens
        {"SSUD", {1, 2}, 0, 2, 0},
        {"SSUUD", {1}, 0, 1, 1},
        {"SSUSD", {1, 3}, 0, 2, 0}, // a new stroke cuts the redo list
        {"SSR", {}, 1, 3, 0},
        {"SSRU", {1, 2}, 0, 2, 1}, // the strokes and style of before the space
        {"SSRSUU", {1, 2}, 0, 2, 2},
        {"SSRSUUD", {}, 1, 3, 1}, // the space again, the new style as it was
        {"SSRSUUDD", {3}, 1, 4, 0},
        {"SRSRUUUDD", {2}, 1, 3, 1},
        {"SRURD", {}, 2, 2, 0},      // a new reshuffle cuts the redo list too
        {"SSH", {1, 2, 3}, 0, 3, 0}, // nothing while a button is held
        {"SSRHUU", {1, 2}, 0, 2, 2},
        {"DDSUDUDUD", {1}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ops);
        resetShell();
        startPainter();
        strokes = 0;
        run(c.ops);
        EXPECT_EQ(shown(), c.strokes);
        ASSERT_LT((size_t)c.style, styles.size());
        // The style comes back with every entry it had drawn; the new style
        // shown last has its palette, its table grows as it is read.
        EXPECT_EQ(instance->palette.table.entries, palettes[c.style]);
        if (c.style + 1 < (int)styles.size()) {
            EXPECT_EQ(instance->style.entries, styles[c.style]);
        }
        EXPECT_EQ(instance->history.undoable(), c.undoable);
        EXPECT_EQ(instance->history.redoable(), c.redoable);
    }
}

TEST_F(History, ControlCharactersWithoutCtrlAndSpecialKeysDoNothing) {
    // Recordings written before modifiers were recorded hold Ctrl+Z and
    // Ctrl+Y without them, and did nothing with them.
    startPainter();
    run("SSS");
    press(26);
    press(25);
    press(26, E::kShift);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
    specialFunc(26, 0, 0);
    specialFunc(8, 0, 0); // F8
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
    undo();
    specialFunc(25, 0, 0);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
}

TEST_F(History, ALongHistoryGoesBackToTheStartAndForwardToTheEnd) {
    startPainter();
    std::string ops;
    for (int i = 0; i < 12; i++)
        ops += "SSSSSSSSR";
    ops += "SSS";
    run(ops);
    std::vector<int> end = shown();
    std::deque<float> endStyle = instance->style.entries;
    size_t actions = instance->history.undoable();
    EXPECT_EQ(actions, ops.size());
    for (size_t i = 0; i < actions + 3; i++)
        undo();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(instance->palette.table.entries, palettes[0]);
    EXPECT_EQ(instance->style.entries, styles[0]);
    for (size_t i = 0; i < actions + 3; i++)
        redo();
    EXPECT_EQ(shown(), end);
    EXPECT_EQ(instance->style.entries, endStyle);
    EXPECT_EQ(instance->history.redoable(), 0u);
}

} // namespace
