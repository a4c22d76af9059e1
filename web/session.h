// The page's painting session as the window code needs it (main.cpp).
#pragma once

namespace web {

/// The modifiers (ZInputEvent::kShift, kCtrl, kAlt) of the key event being
/// handed over.
int keyModifiers();
/// True once the replay named in the address has painted its last event (a
/// session without one: never).
bool replayPainted();

} // namespace web
