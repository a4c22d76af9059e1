// The window's input callbacks: store the pointer position, handle the shell's own
// keys, then hand the event to the application's hooks.
#include "shell/input.h"

#include <set>
#include <utility>
#include <vector>

#include "shell/ZInputEvent.h"
#include "shell/shell.h"
#include "shell/window.h"

using namespace zktoolkit;

namespace {

std::function<void(const ZInputEvent&)> observer; // setInputObserver's own
std::vector<std::pair<int, std::function<void(const ZInputEvent&)>>> addedObservers;
int lastObserverId = 0;
std::set<int> keysHeld;     // characters, as heldKey names them
std::set<int> specialsHeld; // GLUT special keys
std::set<int> buttonsHeld;
bool windowHeld = false;
bool delivering = false;    // a replayed event is being handed over
int deliveredModifiers = 0; // the modifiers of the replayed key event
int currentModifiers = 0;   // those of the key event being handled
bool positionSeen = false;  // an event has told where the pointer is

// Hands the shell the calls it makes into this layer, once there is state
// for them to see (an observer, a hold, an event being handed over).
void joinShell() {
    setInputCalls(admitInput, resetInputHooks);
}

// The modifiers held with the key event arriving now: the recorded ones of a
// replayed event, else the window's (which GLUT tells only inside its
// input callbacks; offscreen there are none).
int arrivingModifiers() {
    if (delivering) return deliveredModifiers;
    return haveGlutWindow ? window::modifiers() : 0;
}

// Calls the application's key hook with the event's modifiers readable
// through keyModifiers().
void withModifiers(int modifiers, void (*hook)(int, int), int key, int special) {
    currentModifiers = modifiers;
    hook(key, special);
    currentModifiers = 0;
}

// The name a held character is kept under: a letter in lower case, also
// when Ctrl turned it into a control code (Ctrl+Z is 26), so its release
// ends it whatever Shift and Ctrl did meanwhile.
int heldKey(int key, int modifiers) {
    if (key >= 1 && key <= 26 && (modifiers & ZInputEvent::kCtrl)) return 'a' + key - 1;
    if (key >= 'A' && key <= 'Z') return key - 'A' + 'a';
    return key;
}

void noteKey(int key, int special, int modifiers, bool down) {
    joinShell(); // the shell's reset forgets what is held
    std::set<int>& held = special ? specialsHeld : keysHeld;
    const int name = special ? key : heldKey(key, modifiers);
    if (down)
        held.insert(name);
    else
        held.erase(name);
}

// GLUT numbers the wheel's steps as buttons 3 (up), 4 (down), 5 (left) and
// 6 (right), each pressed and released at once.
bool isWheel(int button) {
    return button >= 3 && button <= 6;
}

// A press of a button, or a step of the wheel, to the hooks that name it.
void pressedHooks(int button, int state) {
    if (!isWheel(button)) {
        if (state == 0)
            zktoolkit_mousePressed(button);
        else
            zktoolkit_mouseReleased(button);
        return;
    }
    if (state != 0) return;
    static const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    zktoolkit_mouseWheel(steps[button - 3][0], steps[button - 3][1]);
}

void storePosition(int x, int y) {
    if (_ignoreMouse) return;
    _mouseX = x;
    _mouseY = y;
    if (!positionSeen) joinShell(); // the shell's reset forgets it
    positionSeen = true;
}

void moved(int x, int y) {
    if (_ignoreMouse) {
        ignored_mouseMove(x, y);
        return;
    }
    storePosition(x, y);
}

} // namespace

// The window reports no release of special keys; recordings may hold one all
// the same, and it is handled as a character release would be.
void specialUpFunc(int key, int x, int y) {
    int modifiers = arrivingModifiers();
    if (!admitInput(ZInputEvent::keyUp(framesRun(), key, 1, x, y, modifiers))) return;
    storePosition(x, y);
    noteKey(key, 1, modifiers, false);
    withModifiers(modifiers, zktoolkit_keyUp, key, 1);
}

void keyboardDown(unsigned char key, int x, int y) {
    int modifiers = arrivingModifiers();
    if (!admitInput(ZInputEvent::keyDown(framesRun(), key, 0, x, y, modifiers))) return;
    storePosition(x, y);
    noteKey(key, 0, modifiers, true);
    preKeyDown(key, 0);
    withModifiers(modifiers, zktoolkit_keyDown, key, 0);
}

void keyboardUp(unsigned char key, int x, int y) {
    int modifiers = arrivingModifiers();
    if (!admitInput(ZInputEvent::keyUp(framesRun(), key, 0, x, y, modifiers))) return;
    storePosition(x, y);
    noteKey(key, 0, modifiers, false);
    withModifiers(modifiers, zktoolkit_keyUp, key, 0);
}

void specialFunc(int key, int x, int y) {
    int modifiers = arrivingModifiers();
    if (!admitInput(ZInputEvent::keyDown(framesRun(), key, 1, x, y, modifiers))) return;
    storePosition(x, y);
    noteKey(key, 1, modifiers, true);
    preKeyDown((unsigned char)(key & 0xff), 1);
    withModifiers(modifiers, zktoolkit_keyDown, key, 1);
}

void mouseFunc(int button, int state, int x, int y) {
    if (!admitInput(ZInputEvent::mouseButton(framesRun(), button, state, x, y))) return;
    joinShell(); // the shell's reset forgets what is held
    if (state == 0 && !isWheel(button))
        buttonsHeld.insert(button);
    else if (state != 0)
        buttonsHeld.erase(button);
    if (_ignoreMouse) {
        if (state == 0)
            ignored_mouseDown(x, y);
        else
            ignored_mouseUp(x, y);
        return;
    }
    storePosition(x, y);
    if (state == 0)
        zktoolkit_mouseDown();
    else
        zktoolkit_mouseUp();
    pressedHooks(button, state);
}

void mouseMotionFunc(int x, int y) {
    if (!admitInput(ZInputEvent::motion(framesRun(), x, y, false))) return;
    moved(x, y);
}

void mousePassiveMotionFunc(int x, int y) {
    if (!admitInput(ZInputEvent::motion(framesRun(), x, y, true))) return;
    moved(x, y);
}

// The cursor calls need a window; offscreen there is no pointer to hide.
void hideMouse() {
    if (haveGlutWindow) window::showPointer(false);
}

void showMouse() {
    if (haveGlutWindow) window::showPointer(true);
}

namespace zktoolkit {

void preKeyDown(unsigned char key, int special) {
    if (!special && key == 27) quit(0);
    if ((special && key == 11) || (!special && key == 6)) toggleFullScreen();
}

int mouseX() {
    return _mouseX;
}
int mouseY() {
    return _mouseY;
}
ZPoint mouse() {
    return ZPoint((float)mouseX(), (float)mouseY(), 0);
}
int pmouseX() {
    return _pmouseX;
}
int pmouseY() {
    return _pmouseY;
}
ZPoint pmouse() {
    return ZPoint((float)pmouseX(), (float)pmouseY(), 0);
}
void setMouseX(long x) {
    _mouseX = (int32_t)x;
}
void setMouseY(long y) {
    _mouseY = (int32_t)y;
}
void ignoreMouse(int ignore) {
    _ignoreMouse = ignore;
}
int keyModifiers() {
    return currentModifiers;
}
bool mouseSeen() {
    return positionSeen;
}

bool isKeyDown(int key, int special) {
    if (special) return specialsHeld.count(key) != 0;
    return keysHeld.count(heldKey(key, 0)) != 0;
}

bool isMouseDown(int button) {
    return button < 0 ? !buttonsHeld.empty() : buttonsHeld.count(button) != 0;
}

bool admitInput(const ZInputEvent& e) {
    if (windowHeld && !delivering && e.kind != ZInputEvent::Reshape && !e.isEsc()) return false;
    if (!addedObservers.empty()) {
        // A copy: an observer may add or remove observers.
        auto observers = addedObservers;
        for (auto& o : observers)
            o.second(e);
    }
    if (observer) observer(e);
    return true;
}

int addInputObserver(std::function<void(const ZInputEvent&)> fn) {
    joinShell();
    addedObservers.emplace_back(++lastObserverId, std::move(fn));
    return lastObserverId;
}

void removeInputObserver(int id) {
    for (auto it = addedObservers.begin(); it != addedObservers.end(); ++it)
        if (it->first == id) {
            addedObservers.erase(it);
            return;
        }
}

void setInputObserver(std::function<void(const ZInputEvent&)> fn) {
    joinShell();
    observer = std::move(fn);
}

void holdWindowInput(bool hold) {
    joinShell();
    windowHeld = hold;
}

void deliverInputEvent(const ZInputEvent& e) {
    joinShell();
    delivering = true;
    deliveredModifiers = e.modifiers;
    switch (e.kind) {
    case ZInputEvent::Reshape:
        reshape(e.width, e.height);
        break;
    case ZInputEvent::Button:
        mouseFunc(e.button, e.state, e.x, e.y);
        break;
    case ZInputEvent::Motion:
        mouseMotionFunc(e.x, e.y);
        break;
    case ZInputEvent::Passive:
        mousePassiveMotionFunc(e.x, e.y);
        break;
    case ZInputEvent::Key:
        if (e.special)
            specialFunc(e.key, e.x, e.y);
        else
            keyboardDown((unsigned char)e.key, e.x, e.y);
        break;
    case ZInputEvent::KeyUp:
        if (e.special)
            specialUpFunc(e.key, e.x, e.y);
        else
            keyboardUp((unsigned char)e.key, e.x, e.y);
        break;
    }
    delivering = false;
    deliveredModifiers = 0;
}

void resetInputHooks() {
    observer = nullptr;
    addedObservers.clear();
    keysHeld.clear();
    specialsHeld.clear();
    buttonsHeld.clear();
    windowHeld = false;
    delivering = false;
    positionSeen = false;
}

void connectWindowInput() {
    joinShell();
    window::connectInput();
}

} // namespace zktoolkit
