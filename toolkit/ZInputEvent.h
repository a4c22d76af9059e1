// One input event as the window delivers it to the toolkit's callbacks, with
// the number of frames that had run when it arrived. Recordings are lists of
// these; replaying one hands each event to its callback before the same frame.
#pragma once

class ZInputEvent {
  public:
    enum Kind {
        Reshape, // width, height: the window's new size
        Button,  // button, state (0 down, 1 up), x, y
        Motion,  // x, y: pointer moved with a button held
        Passive, // x, y: pointer moved with no button held
        Key,     // key, special, x, y: a key pressed (special 1: a GLUT special key)
        KeyUp,   // key, special, x, y: a key released
    };

    int frame = 0; // frames run before the event arrived
    Kind kind = Motion;
    int key = 0;
    int special = 0;
    int button = 0;
    int state = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;

    static ZInputEvent reshape(int frame, int w, int h);
    static ZInputEvent mouseButton(int frame, int button, int state, int x, int y);
    static ZInputEvent motion(int frame, int x, int y, bool passive);
    static ZInputEvent keyDown(int frame, int key, int special, int x, int y);
    static ZInputEvent keyUp(int frame, int key, int special, int x, int y);

    // Esc pressed: the key that ends the program.
    bool isEsc() const { return kind == Key && key == 27 && special == 0; }

    bool operator==(const ZInputEvent& o) const;
    bool operator!=(const ZInputEvent& o) const { return !(*this == o); }
};
