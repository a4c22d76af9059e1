// A video of the frames of a run, made by the ffmpeg program: started with
// an argument vector (no shell, so any file name is safe), raw RGB frames on
// its standard input from a thread of ours while the next frame paints.
// The video is made beside its name and renamed into place when ffmpeg has
// finished, so a failure or a stop leaves no part of one.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "output/ZBoundedQueue.h"
#include "output/ZFrameSink.h"

class ZVideoWriter : public ZFrameSink {
  public:
    enum Format { Mp4, Gif };

    // The format that path's suffix names (.mp4: H.264 in MP4; .gif: an
    // animated GIF with a palette made from its frames). False, with one
    // line in *error listing the suffixes, for any other.
    static bool formatOf(const std::string& path, Format* format, std::string* error);
    // The ffmpeg program on PATH, or "" when there is none.
    static std::string findFfmpeg();
    // The line that says ffmpeg is missing and how to install it.
    static const char* missingFfmpeg();
    // The most frames a second a GIF plays at: its frame delays count
    // hundredths of a second, and browsers show a delay below two as ten.
    static const int kMaxGifFps = 50;
    // The frames a second the video of that format gets when fps are asked
    // for: fps, or kMaxGifFps for a faster GIF (frames are then dropped
    // evenly, so the video lasts as long).
    static int writtenFps(Format format, int fps);

    // The largest side of an H.264 frame (the encoder's limit; an odd side
    // gets one more row or column first).
    static const int kMaxH264Side = 16384;
    // The largest side of a GIF (its sizes are 16-bit).
    static const int kMaxGifSide = 65535;
    // "" when ffmpeg makes a video of that format from frames of width x
    // height; else why not, in one line. Besides the format's own limit,
    // ffmpeg takes a picture only while (width + 128) * (height + 128) stays
    // below 2^28.
    static std::string sizeRefused(Format format, int width, int height);

    // A video at path of fps frames a second; replace: an existing file of
    // that name is replaced (otherwise it is kept and finish() fails).
    ZVideoWriter(const std::string& path, int fps, bool replace);
    ~ZVideoWriter() override;
    ZVideoWriter(const ZVideoWriter&) = delete;
    ZVideoWriter& operator=(const ZVideoWriter&) = delete;

    // Starts ffmpeg for frames of width x height (smaller frames are shown
    // at the top left of a black frame of that size). False, with one line
    // in *error, when ffmpeg is missing or cannot be started.
    bool start(int width, int height, std::string* error);

    void take(std::shared_ptr<const ZFrame> frame) override;
    bool failed() const override { return pipeBroken; }
    bool finish(bool complete, std::string* error) override;

    // The arguments ffmpeg is given, after the program's name. The output
    // is always named as a file ("file:" before it), so no name is taken for
    // one of ffmpeg's protocols (pipe:, http: ...) or for an option.
    std::vector<std::string> arguments(const std::string& output) const;

  private:
    std::string path, temp;
    int fps;      // asked for
    int videoFps; // the video's own (fewer for a fast GIF)
    bool replace;
    Format format = Mp4;
    int width = 0, height = 0;
    pid_t child = -1;
    int input = -1;  // ffmpeg's standard input
    int errors = -1; // what ffmpeg writes on its standard error
    ZBoundedQueue<std::shared_ptr<const ZFrame>> queue{3};
    std::thread feeder;
    std::atomic<bool> pipeBroken{false};
    int taken = 0; // frames given to take(), kept or dropped
    int sent = 0;  // frames kept for ffmpeg

    void feed();
    bool writeFrame(const ZFrame& frame);
    int waitForFfmpeg();
    std::string lastErrorLine() const;
    void removeTemp();
};
