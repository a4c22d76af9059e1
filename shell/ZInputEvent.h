/// \file
/// One input event as the window delivers it to the toolkit's callbacks, with
/// the number of frames that had run when it arrived. Recordings are lists of
/// these; replaying one hands each event to its callback before the same frame.
#pragma once

/// One input event and the frame it arrived before.
class ZInputEvent {
  public:
    enum Kind {
        Reshape, ///< width, height: the window's new size
        Button,  ///< button, state (0 down, 1 up), x, y
        Motion,  ///< x, y: pointer moved with a button held
        Passive, ///< x, y: pointer moved with no button held
        Key,     ///< key, special, x, y, modifiers: a key pressed (special 1: a GLUT special key)
        KeyUp,   ///< key, special, x, y, modifiers: a key released
    };

    /// Modifier bits of key events, as glutGetModifiers() reports them.
    static const int kShift = 1, kCtrl = 2, kAlt = 4;

    int frame = 0; ///< frames run before the event arrived
    Kind kind = Motion;
    int key = 0;
    int special = 0;
    int button = 0;
    int state = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int modifiers = 0; ///< key events: kShift, kCtrl and kAlt held with the key

    static ZInputEvent reshape(int frame, int w, int h);
    static ZInputEvent mouseButton(int frame, int button, int state, int x, int y);
    static ZInputEvent motion(int frame, int x, int y, bool passive);
    static ZInputEvent keyDown(int frame, int key, int special, int x, int y, int modifiers = 0);
    static ZInputEvent keyUp(int frame, int key, int special, int x, int y, int modifiers = 0);

    /// Esc pressed: the key that ends the program.
    bool isEsc() const { return kind == Key && key == 27 && special == 0; }

    bool operator==(const ZInputEvent& o) const;
    bool operator!=(const ZInputEvent& o) const { return !(*this == o); }
};
