#include "output/ZVideoWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "output/filewrite.h"
#include "shell/signals.h"

extern char** environ;

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool executable(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Writes all of data to fd; false on any failure (ffmpeg gone: EPIPE).
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= (size_t)n;
    }
    return true;
}

// The writers whose ffmpeg runs. The program may end while one paints (a
// failure that ends it at once, a stop signal): then each is aborted, so
// that no part of a video is left and no ffmpeg goes on writing one.
std::vector<ZVideoWriter*>& running() {
    static std::vector<ZVideoWriter*> writers;
    return writers;
}

void abortRunning() {
    std::vector<ZVideoWriter*> writers = running();
    for (ZVideoWriter* writer : writers) {
        std::string ignored;
        writer->finish(false, &ignored);
    }
}

} // namespace

bool ZVideoWriter::formatOf(const std::string& path, Format* format, std::string* error) {
    if (endsWith(path, ".mp4")) {
        *format = Mp4;
        return true;
    }
    if (endsWith(path, ".gif")) {
        *format = Gif;
        return true;
    }
    if (error) *error = "--video writes .mp4 or .gif files, not " + path;
    return false;
}

std::string ZVideoWriter::findFfmpeg() {
    const char* pathVar = std::getenv("PATH");
    std::string dirs = pathVar ? pathVar : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        if (colon == std::string::npos) colon = dirs.size();
        std::string dir = dirs.substr(start, colon - start);
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/ffmpeg";
        if (executable(candidate)) return candidate;
        start = colon + 1;
    }
    return "";
}

const char* ZVideoWriter::missingFfmpeg() {
    return "--video needs the ffmpeg program, which is not on PATH; on Debian install it with: "
           "apt-get install ffmpeg";
}

int ZVideoWriter::writtenFps(Format format, int fps) {
    return format == Gif && fps > kMaxGifFps ? kMaxGifFps : fps;
}

std::string ZVideoWriter::sizeRefused(Format format, int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // What the encoder is given: an MP4's odd side padded to an even one.
    const long long w = format == Mp4 ? width + width % 2 : width;
    const long long h = format == Mp4 ? height + height % 2 : height;
    const int side = format == Mp4 ? kMaxH264Side : kMaxGifSide;
    if (w > side || h > side)
        return "a video frame of " + size +
               " is too large: " + (format == Mp4 ? "an H.264" : "a GIF") +
               " frame's sides are at most " + std::to_string(side) + " pixels";
    if ((w + 128) * (h + 128) >= (1LL << 28))
        return "a video frame of " + size +
               " is too large for ffmpeg, which takes (width + 128) x (height + 128) below "
               "268435456 (such as 16254x16254 or 16384x16000)";
    return "";
}

ZVideoWriter::ZVideoWriter(const std::string& path, int fps, bool replace)
    : path(path), fps(fps), replace(replace) {
    std::string ignored;
    formatOf(path, &format, &ignored);
    videoFps = writtenFps(format, fps);
}

ZVideoWriter::~ZVideoWriter() {
    if (child > 0) {
        std::string ignored;
        finish(false, &ignored);
    }
}

std::vector<std::string> ZVideoWriter::arguments(const std::string& output) const {
    std::vector<std::string> a = {
        "-hide_banner", "-loglevel",
        "error",        "-y",
        "-f",           "rawvideo",
        "-pix_fmt",     "rgb24",
        "-s",           std::to_string(width) + "x" + std::to_string(height),
        "-framerate",   std::to_string(videoFps),
        "-i",           "pipe:0"};
    // Frames arrive bottom row first, as GL reads them.
    if (format == Mp4) {
        // H.264 in yuv420p (what browsers play) needs even sides: a black
        // column or row is added to an odd one (only then: padding copies
        // every frame).
        bool odd = width % 2 || height % 2;
        a.insert(a.end(), {"-vf", odd ? "vflip,pad=ceil(iw/2)*2:ceil(ih/2)*2" : "vflip", "-c:v",
                           "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p",
                           "-movflags", "+faststart", "-f", "mp4"});
    } else {
        // One palette made from every frame, so the painting's colours do
        // not band.
        a.insert(a.end(), {"-vf",
                           "vflip,split[a][b];[a]palettegen=stats_mode=full[p];"
                           "[b][p]paletteuse=dither=sierra2_4a:diff_mode=rectangle",
                           "-loop", "0", "-f", "gif"});
    }
    a.push_back("file:" + output);
    return a;
}

bool ZVideoWriter::start(int w, int h, std::string* error) {
    width = w;
    height = h;
    std::string program = findFfmpeg();
    if (program.empty()) {
        *error = missingFfmpeg();
        return false;
    }
    int fd = -1;
    try {
        fd = zktoolkit::openTempBeside(path, &temp);
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
    ::close(fd); // ffmpeg writes it again by name
    int pipeFds[2];
    errors = ::memfd_create("ffmpeg-stderr", MFD_CLOEXEC);
    if (errors < 0 || ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        *error = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        if (errors >= 0) ::close(errors);
        errors = -1;
        removeTemp();
        return false;
    }
    // A write to an ffmpeg that has gone must fail, not end the program.
    ::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args = arguments(temp);
    args.insert(args.begin(), "ffmpeg");
    std::vector<char*> argv;
    for (std::string& s : args)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_adddup2(&actions, errors, 2);
    // ffmpeg gets the signals as a program started from a shell has them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    int rc = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    // Its threads, made once frames come, take the value on. A stop signal
    // kills it at once: one that does not read (stopped, hung) would keep
    // the program from ending.
    if (rc == 0) {
        runBelowPainting((int)child);
        zktoolkit::killOnStopSignal((int)child);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    input = pipeFds[1];
    if (rc != 0) {
        child = -1;
        *error = "cannot start " + program + ": " + std::strerror(rc);
        ::close(input);
        input = -1;
        ::close(errors);
        errors = -1;
        removeTemp();
        return false;
    }
    feeder = std::thread([this] { feed(); });
    static bool registered = (zktoolkit::addFlushOnStop(abortRunning), true);
    (void)registered;
    running().push_back(this);
    return true;
}

void ZVideoWriter::take(std::shared_ptr<const ZFrame> frame) {
    // At fewer frames a second than were painted, frame k is kept when it
    // starts a new frame of the video: the first, then evenly spread ones.
    const int k = taken++;
    if (k > 0 && (long long)k * videoFps / fps == (long long)(k - 1) * videoFps / fps) return;
    sent++;
    if (!pipeBroken) queue.push(std::move(frame));
}

void ZVideoWriter::feed() {
    std::shared_ptr<const ZFrame> frame;
    while (queue.pop(&frame)) {
        if (!pipeBroken && !writeFrame(*frame)) pipeBroken = true;
        frame.reset();
    }
}

bool ZVideoWriter::writeFrame(const ZFrame& frame) {
    if (frame.width == width && frame.height == height)
        return writeAll(input, frame.rgb.data(), frame.rgb.size());
    // A smaller window's frame: its rows at the top of a black frame.
    std::vector<uint8_t> full((size_t)width * height * 3, 0);
    int w = std::min(frame.width, width), h = std::min(frame.height, height);
    for (int row = 0; row < h; row++) {
        // Bottom-first rows: the frame's top row goes to the video's top row.
        const uint8_t* src = frame.rgb.data() + (size_t)(frame.height - 1 - row) * frame.width * 3;
        uint8_t* dst = full.data() + (size_t)(height - 1 - row) * width * 3;
        std::memcpy(dst, src, (size_t)w * 3);
    }
    return writeAll(input, full.data(), full.size());
}

int ZVideoWriter::waitForFfmpeg() {
    // Waited for without reaping it first: until the stop signal's handler
    // has let go of the pid, no other process can have it.
    siginfo_t info;
    while (::waitid(P_PID, (id_t)child, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    zktoolkit::killOnStopSignal(0);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    child = -1;
    std::vector<ZVideoWriter*>& writers = running();
    writers.erase(std::remove(writers.begin(), writers.end(), this), writers.end());
    return status;
}

std::string ZVideoWriter::lastErrorLine() const {
    std::string text;
    char buf[4096];
    ssize_t n;
    ::lseek(errors, 0, SEEK_SET);
    while ((n = ::read(errors, buf, sizeof buf)) > 0)
        text.append(buf, (size_t)n);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    size_t start = text.find_last_of("\r\n");
    return start == std::string::npos ? text : text.substr(start + 1);
}

void ZVideoWriter::removeTemp() {
    if (!temp.empty()) ::unlink(temp.c_str());
    temp.clear();
}

bool ZVideoWriter::finish(bool complete, std::string* error) {
    if (child <= 0) return false;
    // A part of a painting is no video. ffmpeg is killed before the feeder
    // is joined: one that no longer reads (stopped) would hold the feeder in
    // its write for ever, and SIGKILL ends even a stopped process. The pipe
    // that breaks then is no failure of ffmpeg's.
    const bool aborting = !complete && !pipeBroken;
    if (aborting) ::kill(child, SIGKILL);
    queue.close();
    if (feeder.joinable()) feeder.join();
    ::close(input);
    input = -1;
    int status = waitForFfmpeg();
    const bool broken = pipeBroken && !aborting;
    bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (broken || (complete && !exited)) {
        std::string line = lastErrorLine();
        *error = "ffmpeg could not make " + path + (line.empty() ? "" : ": " + line);
    }
    ::close(errors);
    errors = -1;
    // A video of no frame is no video (ffmpeg leaves an empty file).
    const bool empty = complete && exited && !broken && sent == 0;
    if (empty) *error = "no frame was painted: " + path + " is not made";
    if (broken || !complete || !exited || empty) {
        removeTemp();
        return !broken && !complete;
    }
    int failure = replace ? (::rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno)
                          : zktoolkit::renameToNewName(temp, path);
    if (failure != 0) {
        *error = "cannot write " + path + ": " +
                 (failure == EEXIST ? std::string("the file exists (--force replaces it)")
                                    : std::strerror(failure));
        removeTemp();
        return false;
    }
    temp.clear();
    return true;
}
