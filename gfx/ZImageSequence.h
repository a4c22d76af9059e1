/// \file
/// A numbered series of image files played as an animation. Frame k is the
/// file named by the pattern filled with first + k; frames are loaded as
/// ZImages the first time playback reaches them, and kept.
#pragma once

#include <vector>

class ZImage;

/// A numbered series of image files played as an animation.
/// \ingroup images
class ZImageSequence {
  public:
    int loops = 0;               ///< times step() wrapped to frame 0
    int frameNumber = 0;         ///< file number of the current frame: first + index
    int index = 0;               ///< current frame, 0 .. frameCount - 1
    int frameCount = 0;          ///< last - first
    int first = 0;               ///< file number of frame 0
    char* pattern = nullptr;     ///< copy of the file name pattern, 512 bytes
    std::vector<ZImage*> frames; ///< frames loaded so far, in order; owned

    /// The pattern is literal text with %% and exactly one integer conversion
    /// (d, i, u, o, x or X; flags, width and precision allowed, as in %03d)
    /// that receives the file number; files first .. last - 1. A pattern or a
    /// file name that does not fit 512 bytes, any other pattern, and
    /// last <= first throw std::invalid_argument. Errors from loading frame 0
    /// reach the caller.
    ZImageSequence(const char* pattern, int first, int last);
    /// Deletes the frames loaded.
    ~ZImageSequence();
    /// Not copyable.
    ZImageSequence(const ZImageSequence&) = delete;
    /// Not copy-assignable.
    ZImageSequence& operator=(const ZImageSequence&) = delete;

    /// Sets the sequence up (dropping any frames it held) and loads frame 0.
    void load(const char* pattern, int first, int last);
    void step();     ///< one frame on, wrapping to frame 0 (counts a loop)
    void stepBack(); ///< one frame back, wrapping to the last frame
    /// Loads, in order, every frame up to the current one that is not loaded
    /// yet, then draws the current one as the unit square (the caller scales).
    void draw();

  private:
    static constexpr int kNameSize = 512;
    bool unsignedConversion = false;
    /// The file name of number n; throws std::invalid_argument if it does not
    /// fit kNameSize bytes.
    void formatName(int n, char* name) const;
    static void formatChecked(const char* pattern, bool isUnsigned, int n, char* name);
    void loadNext();
    void release();
};
