/*
 * Turns input events into lines of text and appends them to a file, flushing after each one.
 * Opening and creating differ only in how they get the stream; both hand it to start(), which
 * keeps it only once the header is written. A null file means closed, and record() then does
 * nothing.
 */
#include "record/ZRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "draw/ZProgress.h"
#include "draw/messages.h"

const char* const ZRecorder::kHeader = "vux-recording 1";

ZRecorder::~ZRecorder() {
    close();
}

bool ZRecorder::open(const std::string& filePath, std::string* error) {
    close();
    return start(std::fopen(filePath.c_str(), "w"), filePath, error);
}

bool ZRecorder::create(const std::string& filePath, std::string* error, bool* taken) {
    close();
    *taken = false;
    // O_EXCL makes the test for an existing file and its creation one step, so two processes
    // cannot both get the name.
    int fd = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        *taken = true;
        if (error) *error = filePath + ": " + std::strerror(errno);
        return false;
    }
    // Any other open failure goes on as a null stream, for start() to report from errno.
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "w");
    if (fd >= 0 && !f) ::close(fd);
    return start(f, filePath, error);
}

// Writes the header to the file just opened (null when it could not be).
bool ZRecorder::start(std::FILE* f, const std::string& filePath, std::string* error) {
    if (!f || std::fprintf(f, "%s\n", kHeader) < 0 || std::fflush(f) != 0) {
        // Read before fclose, which may change errno.
        if (error) *error = filePath + ": " + std::strerror(errno);
        if (f) std::fclose(f);
        return false;
    }
    file = f;
    path = filePath;
    return true;
}

void ZRecorder::record(const ZInputEvent& e) {
    if (!file) return;
    std::string text = line(e) + "\n";
    if (std::fputs(text.c_str(), file) < 0 || std::fflush(file) != 0) {
        zktoolkit::endProgressLine();
        std::fprintf(stderr, "%s: recording to %s stopped: %s\n", zktoolkit::programName(),
                     path.c_str(), std::strerror(errno));
        // Leaves file null, so later events are dropped without repeating the message.
        close();
    }
}

void ZRecorder::close() {
    if (file) std::fclose(file);
    file = nullptr;
}

std::string ZRecorder::line(const ZInputEvent& e) {
    char buf[128];
    switch (e.kind) {
    case ZInputEvent::Reshape:
        std::snprintf(buf, sizeof buf, "%d reshape %d %d", e.frame, e.width, e.height);
        break;
    case ZInputEvent::Button:
        std::snprintf(buf, sizeof buf, "%d button %d %d %d %d", e.frame, e.button, e.state, e.x,
                      e.y);
        break;
    case ZInputEvent::Motion:
        std::snprintf(buf, sizeof buf, "%d motion %d %d", e.frame, e.x, e.y);
        break;
    case ZInputEvent::Passive:
        std::snprintf(buf, sizeof buf, "%d passive %d %d", e.frame, e.x, e.y);
        break;
    case ZInputEvent::Key:
    case ZInputEvent::KeyUp:
        std::snprintf(buf, sizeof buf, "%d %s %d %d %d %d", e.frame,
                      e.kind == ZInputEvent::Key ? "key" : "keyup", e.key, e.special, e.x, e.y);
        // Frame 12, key 97 at 5,6 gives "12 key 97 0 5 6"; modifiers 2 append " 2".
        if (e.modifiers) return std::string(buf) + " " + std::to_string(e.modifiers);
        break;
    }
    return buf;
}
