// The page's painting session as the window code needs it (main.cpp).
#pragma once

namespace web {

/// The modifiers (ZInputEvent::kShift, kCtrl, kAlt) of the key event being
/// handed over.
int keyModifiers();
/// True once the replay named in the address has painted its last event (a
/// session without one: never).
bool replayPainted();
/// True where the page paints each frame by a call (a video being made),
/// not at the browser's animation frames.
bool framesByCall();

} // namespace web
