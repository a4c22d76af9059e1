/*
 * Builds input events of each kind and compares them. Each builder starts from a default event and
 * sets only the fields its kind uses, leaving the others at zero. Comparison relies on this,
 * because it checks every field whatever the kind.
 */
#include "shell/ZInputEvent.h"

ZInputEvent ZInputEvent::reshape(int frame, int w, int h) {
    ZInputEvent e;
    e.frame = frame;
    e.kind = Reshape;
    e.width = w;
    e.height = h;
    return e;
}

ZInputEvent ZInputEvent::mouseButton(int frame, int button, int state, int x, int y) {
    ZInputEvent e;
    e.frame = frame;
    e.kind = Button;
    e.button = button;
    e.state = state;
    e.x = x;
    e.y = y;
    return e;
}

ZInputEvent ZInputEvent::motion(int frame, int x, int y, bool passive) {
    ZInputEvent e;
    e.frame = frame;
    e.kind = passive ? Passive : Motion;
    e.x = x;
    e.y = y;
    return e;
}

ZInputEvent ZInputEvent::keyDown(int frame, int key, int special, int x, int y, int modifiers) {
    ZInputEvent e;
    e.frame = frame;
    e.kind = Key;
    e.key = key;
    e.special = special;
    e.x = x;
    e.y = y;
    e.modifiers = modifiers;
    return e;
}

// Goes through keyDown so that a release carries the same fields as its press. With equal
// arguments the two differ in kind alone, which is enough for isEsc() to be false for a release.
ZInputEvent ZInputEvent::keyUp(int frame, int key, int special, int x, int y, int modifiers) {
    ZInputEvent e = keyDown(frame, key, special, x, y, modifiers);
    e.kind = KeyUp;
    return e;
}

bool ZInputEvent::operator==(const ZInputEvent& o) const {
    return frame == o.frame && kind == o.kind && key == o.key && special == o.special &&
           button == o.button && state == o.state && x == o.x && y == o.y && width == o.width &&
           height == o.height && modifiers == o.modifiers;
}
