/// \file
/// A journal of every window session: its input written as it arrives, as a
/// recording (ZRecorder's format, read back by ZReplay), into a file of its
/// own in a state directory, flushed line by line, so that a painting
/// survives a crash, kill -9 or a lost display. The newest journals are kept,
/// older ones deleted when a session starts. The program names itself (APP):
/// journals are APP-YYYYMMDD-HHMMSS.txt in $XDG_STATE_HOME/APP/sessions.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "record/ZRecorder.h"

class ZInputEvent;

/// The journal of one window session, and the lookup of older ones.
class ZJournal {
  public:
    /// $XDG_STATE_HOME/APP/sessions, or $HOME/.local/state/APP/sessions when
    /// XDG_STATE_HOME is unset, empty or not an absolute path; "" when HOME
    /// is needed and not set either.
    static std::string directory(const std::string& app);
    /// "APP-YYYYMMDD-HHMMSS.txt" for the local time `when`; from n = 2 on,
    /// with "-n" before ".txt" (two sessions started in the same second).
    static std::string fileName(const std::string& app, std::time_t when, int n);
    /// The paths of the journals in dir, newest first: by the start time in
    /// their names, then their number. Files not named like a journal are
    /// none, and are never deleted.
    static std::vector<std::string> list(const std::string& dir, const std::string& app);
    /// The newest journal in dir that is not `except`; "" when there is none.
    static std::string newest(const std::string& dir, const std::string& app,
                              const std::string& except = "");

    /// A journal for APP that keeps the newest `keep` journals, its own included.
    explicit ZJournal(std::string app, int keep = 50);

    /// Starts this session's journal in dir, made (with its parents, for the
    /// owner only) when missing: a new file named after `when`, then the
    /// oldest journals beyond the ones to keep are deleted. False, with one
    /// line in *error, when the directory cannot be made or written.
    bool start(const std::string& dir, std::time_t when, std::string* error);
    /// Appends the event and flushes it; a failed write prints one line on
    /// standard error and ends the journal, the program goes on.
    void record(const ZInputEvent& e) { recorder.record(e); }
    /// The file being written; "" before start.
    const std::string& path() const { return current; }

  private:
    void deleteOldest(const std::string& dir);

    std::string app;
    int keep;
    std::string current;
    ZRecorder recorder;
};
