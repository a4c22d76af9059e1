/// \file
/// Saving what the window shows as PNG files: the picture the user asked for
/// (named after the time, never replacing a file), and numbered frames.
#pragma once

#include <ctime>
#include <string>

#include "shell/ZPixels.h"

class ZFrame;

namespace zktoolkit {

/// \addtogroup recording
/// @{

/// Where saved pictures go: $VUX_SAVE_DIR when it is set and not empty; else,
/// for a program started from the desktop's menu, the folder named like the
/// pictures ("vux" for vux) in the user's pictures directory (made on the
/// first save); else the current directory.
std::string pictureDirectory();
/// \cond internal
/// Whether the program was started from the desktop's menu (--from-menu),
/// where the current directory is no place anyone looks for a picture.
void setStartedFromMenu(bool fromMenu);
/// \endcond
/// The user's pictures directory in xdg-user-dir's order: XDG_PICTURES_DIR
/// as the user's user-dirs.dirs sets it ($XDG_CONFIG_HOME, else ~/.config;
/// the file is read over the environment), else as the environment sets
/// it, else ~/Pictures; "" when none of them is an absolute path. A
/// relative HOME, XDG_CONFIG_HOME or XDG_PICTURES_DIR is ignored with one
/// line (draw/envpaths.h).
std::string userPicturesDirectory();
/// "NAME-YYYYMMDD-HHMMSS.png" for the local time `when`; from n = 2 on, with
/// "-n" before ".png". NAME is the one set with setPictureName, else the
/// program's name (programName(): "vux" until run() sets a sketch's own).
std::string pictureName(std::time_t when, int n);
/// The name saved pictures start with; null or "" goes back to the
/// program's name. Throws std::invalid_argument for a name holding a '/'.
void setPictureName(const char* name);

/// Writes the pixels as a PNG into dir, in a file named after `when` and created
/// anew: while a name is taken the next suffix is tried, so no file is ever
/// replaced. Returns the file's path (made absolute). Throws
/// std::runtime_error with a one-line reason; a file that could not be
/// written whole is removed again.
std::string savePicture(const ZPixels& image, const std::string& dir, std::time_t when);
/// The same for a frame read from the window (its rows bottom first).
std::string savePicture(const ZFrame& frame, const std::string& dir, std::time_t when);
/// Saves the next frame the window shows: it is read at the end of the next
/// frame, before its buffers are swapped, and written by the picture saver's
/// thread while painting goes on. Presses before that frame share its file.
void saveNextFrame();
/// \cond internal
/// True while a save waits for the end of the frame.
bool saveAsked();
/// Drops a save that waits for the end of the frame (the shell's reset).
void forgetSaveRequest();
/// Waits until every save whose frame has been read is written.
void finishSaves();
/// One line on standard error: the picture was not saved, and why.
void reportFailedSave(const std::string& reason);
/// \endcond

/// @}

} // namespace zktoolkit
