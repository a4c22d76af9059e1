/// \file
/// One input event as the window delivers it to the toolkit's callbacks, with
/// the number of frames that had run when it arrived. Recordings are lists of
/// these; replaying one hands each event to its callback before the same frame.
#pragma once

/// One input event and the frame it arrived before.
/// \ingroup recording
class ZInputEvent {
  public:
    /// What happened; the fields it uses are named beside each.
    enum Kind {
        Reshape, ///< width, height: the window's new size
        Button,  ///< button, state (0 down, 1 up), x, y
        Motion,  ///< x, y: pointer moved with a button held
        Passive, ///< x, y: pointer moved with no button held
        Key,     ///< key, special, x, y, modifiers: a key pressed (special 1: kKeyLeft ...)
        KeyUp,   ///< key, special, x, y, modifiers: a key released
    };

    /// Modifier bits of key events, as the window reports them: Shift.
    static const int kShift = 1;
    static const int kCtrl = 2; ///< Ctrl held
    static const int kAlt = 4;  ///< Alt held

    int frame = 0; ///< frames run before the event arrived
    Kind kind = Motion; ///< what happened
    int key = 0;        ///< key events: the character, or the special key's number
    int special = 0;    ///< key events: 1 for a special key (shell/keys.h), 0 for a character
    int button = 0;     ///< Button: kMouseLeft ... (3 to 6: the wheel's steps)
    int state = 0;      ///< Button: 0 pressed, 1 released
    int x = 0;          ///< the pointer's x in window pixels
    int y = 0;          ///< the pointer's y in window pixels
    int width = 0;      ///< Reshape: the window's new width
    int height = 0;     ///< Reshape: the window's new height
    int modifiers = 0; ///< key events: kShift, kCtrl and kAlt held with the key

    /// The window took the size w x h.
    static ZInputEvent reshape(int frame, int w, int h);
    /// A button pressed (state 0) or released (1) at (x, y).
    static ZInputEvent mouseButton(int frame, int button, int state, int x, int y);
    /// The pointer moved to (x, y), passive when no button is held.
    static ZInputEvent motion(int frame, int x, int y, bool passive);
    /// A key pressed.
    static ZInputEvent keyDown(int frame, int key, int special, int x, int y, int modifiers = 0);
    /// A key released.
    static ZInputEvent keyUp(int frame, int key, int special, int x, int y, int modifiers = 0);

    /// Esc pressed: the key that ends the program.
    bool isEsc() const { return kind == Key && key == 27 && special == 0; }

    /// Every field the same.
    bool operator==(const ZInputEvent& o) const;
    /// Some field differs.
    bool operator!=(const ZInputEvent& o) const { return !(*this == o); }
};
