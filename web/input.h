// The page's keys and pointer as the toolkit's window input: the page's
// shell (shell.js) hands them over through the functions exported here.
#pragma once

namespace web {

/// The modifiers (ZInputEvent::kShift, kCtrl, kAlt) of the key event being
/// handed over.
int keyModifiers();

} // namespace web
