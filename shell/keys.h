/// \file
/// The keys that are no character, by name, as the key hooks and isKeyDown
/// get them: zktoolkit_keyDown(key, special) receives these with special 1,
///
///     void zktoolkit::zktoolkit_keyDown(int key, int special) {
///         if (special && key == kKeyLeft) turn(-1);
///     }
///
/// and isKeyDown(kKeyLeft, 1) is whether the left arrow is held. The values
/// are the window library's numbers for them, the ones recordings hold, so
/// a recording keeps its meaning. Keys that give a character arrive as that
/// character with special 0: kKeyBackspace, kKeyTab, kKeyEnter, kKeyEscape
/// and kKeyDelete name those.
#pragma once

namespace zktoolkit {

/// \addtogroup input
/// @{

const int kKeyF1 = 1;         ///< F1 (special 1)
const int kKeyF2 = 2;         ///< F2 (special 1)
const int kKeyF3 = 3;         ///< F3 (special 1)
const int kKeyF4 = 4;         ///< F4 (special 1)
const int kKeyF5 = 5;         ///< F5 (special 1)
const int kKeyF6 = 6;         ///< F6 (special 1)
const int kKeyF7 = 7;         ///< F7 (special 1)
const int kKeyF8 = 8;         ///< F8 (special 1)
const int kKeyF9 = 9;         ///< F9 (special 1)
const int kKeyF10 = 10;       ///< F10 (special 1)
const int kKeyF11 = 11;       ///< F11 (special 1; the shell toggles full screen first)
const int kKeyF12 = 12;       ///< F12 (special 1)
const int kKeyLeft = 100;     ///< the left arrow (special 1)
const int kKeyUp = 101;       ///< the up arrow (special 1)
const int kKeyRight = 102;    ///< the right arrow (special 1)
const int kKeyDown = 103;     ///< the down arrow (special 1)
const int kKeyPageUp = 104;   ///< Page Up (special 1)
const int kKeyPageDown = 105; ///< Page Down (special 1)
const int kKeyHome = 106;     ///< Home (special 1)
const int kKeyEnd = 107;      ///< End (special 1)
const int kKeyInsert = 108;   ///< Insert (special 1)

const int kKeyBackspace = 8; ///< Backspace, the character 8 (special 0)
const int kKeyTab = 9;       ///< Tab, the character 9 (special 0)
const int kKeyEnter = 13;    ///< Enter, the character 13 (special 0)
const int kKeyEscape = 27;   ///< Esc, the character 27 (special 0; the shell quits first)
const int kKeyDelete = 127;  ///< Delete, the character 127 (special 0)

/// @}

} // namespace zktoolkit
