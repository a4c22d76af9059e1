/// \file
/// Writes input events to a text file as they arrive, one line each, flushed
/// at once so that a recording survives a crash or Esc.
///
/// The file (format version 1):
///   vux-recording 1
///   FRAME reshape WIDTH HEIGHT
///   FRAME button BUTTON STATE X Y      state 0 pressed, 1 released
///   FRAME motion X Y                   pointer moved with a button held
///   FRAME passive X Y                  pointer moved with no button held
///   FRAME key KEY SPECIAL X Y [MODS]   special 0: a character, 1: a GLUT special key
///   FRAME keyup KEY SPECIAL X Y [MODS]
/// FRAME is the number of frames that had run when the event arrived, so a
/// replay hands the event over just before that frame. Fields are decimal
/// integers separated by single spaces; positions are window pixels from the
/// top-left. MODS, written only when not 0, is the sum of the modifiers held
/// with the key: 1 Shift, 2 Ctrl, 4 Alt (a line without it had none, so files
/// written before it existed read as they always did). Readers skip empty
/// lines and lines starting with '#', and take no line over 1024 characters
/// nor a frame over 100000000 (see ZReplay.h).
#pragma once

#include <cstdio>
#include <string>

#include "shell/ZInputEvent.h"

/// Writes input events to a recording file, one flushed line each.
/// \ingroup recording
class ZRecorder {
  public:
    static const char* const kHeader; ///< "vux-recording 1"

    /// A recorder with no file open.
    ZRecorder() = default;
    /// Closes the file.
    ~ZRecorder();
    /// Not copyable.
    ZRecorder(const ZRecorder&) = delete;
    /// Not copy-assignable.
    ZRecorder& operator=(const ZRecorder&) = delete;

    /// Creates the file (replacing one of that name) and writes the header.
    /// False, with the reason in *error, when it cannot.
    bool open(const std::string& path, std::string* error);
    /// The same for a file that must be new (readable by its owner only):
    /// when the name is taken it fails with *taken set and leaves the file be.
    bool create(const std::string& path, std::string* error, bool* taken);
    /// Appends the event's line and flushes it. A write that fails prints one
    /// line on standard error and ends the recording; the program goes on.
    void record(const ZInputEvent& e);
    /// Whether a file is open (and no write has failed).
    bool isOpen() const { return file != nullptr; }
    /// The open file's descriptor (to lock it); -1 when closed.
    int descriptor() const { return file ? fileno(file) : -1; }
    /// Closes the file, when one is open.
    void close();

    /// The event's line in the format above, without the line feed.
    static std::string line(const ZInputEvent& e);

  private:
    bool start(std::FILE* f, const std::string& path, std::string* error);

    std::FILE* file = nullptr;
    std::string path;
};
