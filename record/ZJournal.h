/// A journal of every window session: its input written as it arrives, as a
/// recording (ZRecorder's format, read back by ZReplay), into a file of its
/// own in a state directory, flushed line by line, so that a painting
/// survives a crash, kill -9 or a lost display. The newest journals are kept,
/// older ones deleted when a session starts, but never one a running session
/// holds (each locks its own) nor the one written last. The program names
/// itself (APP): journals are APP-YYYYMMDD-HHMMSS.txt (the start in UTC) in
/// $XDG_STATE_HOME/APP/sessions. A session that records no event leaves none.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "record/ZRecorder.h"

class ZInputEvent;

/// The journal of one window session, and the lookup of older ones.
/// \ingroup recording
class ZJournal {
  public:
    /// $XDG_STATE_HOME/APP/sessions, or $HOME/.local/state/APP/sessions when
    /// XDG_STATE_HOME is unset, empty or not an absolute path; "" when HOME
    /// is needed and is not an absolute path either. A relative one of them
    /// is named in one line on standard error (draw/envpaths.h).
    static std::string directory(const std::string& app);
    /// "APP-YYYYMMDD-HHMMSS.txt" for `when` in UTC, so that the names sort by
    /// start whatever the clock's time zone; from n = 2 on, with "-n" before
    /// ".txt" (two sessions started in the same second). Names written in
    /// local time before are read as they are.
    static std::string fileName(const std::string& app, std::time_t when, int n);
    /// The paths of the journals in dir, newest first: by the start time in
    /// their names, then their number. Files not named like a journal, and
    /// what is not a file (a FIFO, a directory, a link), are none, and are
    /// never deleted.
    static std::vector<std::string> list(const std::string& dir, const std::string& app);
    /// The newest journal in dir that is not `except`; "" when there is none.
    static std::string newest(const std::string& dir, const std::string& app,
                              const std::string& except = "");

    /// Whether the journal at path holds an event: false for an empty file
    /// or one with the header alone (a session that ended or crashed before
    /// its first event, a disk full at its start), and for what is no file.
    static bool holdsEvent(const std::string& path);
    /// The newest journal in dir that holds an event, "" when none does;
    /// *passed counts the newer ones that hold none.
    static std::string newestWithEvent(const std::string& dir, const std::string& app,
                                       int* passed);

    /// A journal for APP that keeps the newest `keep` journals, its own included.
    explicit ZJournal(std::string app, int keep = 50);
    /// Finishes the journal (see finish()).
    ~ZJournal();
    /// Not copyable.
    ZJournal(const ZJournal&) = delete;
    /// Not copy-assignable.
    ZJournal& operator=(const ZJournal&) = delete;

    /// Starts this session's journal in dir, made (with its parents, for the
    /// owner only) when missing: a new file named after `when`, then the
    /// oldest journals beyond the ones to keep are deleted. False, with one
    /// line in *error, when the directory cannot be made or written.
    bool start(const std::string& dir, std::time_t when, std::string* error);
    /// Appends the event and flushes it; a failed write prints one line on
    /// standard error and ends the journal, the program goes on.
    void record(const ZInputEvent& e);
    /// Closes the journal, and deletes it when no event was recorded.
    void finish();
    /// The file being written; "" before start and after finish.
    const std::string& path() const { return current; }

  private:
    void deleteOldest(const std::string& dir);

    std::string app;
    int keep;
    std::string current;
    long events = 0; // recorded into the current journal
    ZRecorder recorder;
};
