// What the image calls that load by file name throw when the file cannot
// become a texture: one line naming the file and the reason, e.g.
// "cannot load image big.png: too large (20000x300 pixels; a side may be at
// most 16384)". run() prints it as the program's one line and ends with
// status 1 when a sketch lets it escape; a sketch may catch it instead.
#pragma once

#include <stdexcept>
#include <string>

/// The failure to load an image file: its name and the reason.
/// \ingroup images
class ZImageError : public std::runtime_error {
  public:
    /// The error "cannot load image PATH: REASON".
    ZImageError(const std::string& path, const std::string& reason)
        : std::runtime_error("cannot load image " + path + ": " + reason), path(path),
          reason(reason) {}

    std::string path;   ///< the file as it was named; "from memory" for loadMemory
    /// One line: "no such file", "an empty file", "a PNG file cut short", "a
    /// damaged PNG file", "not an image (...)", "not a regular file", "too
    /// large (...)", "too small (...)", "no pixels (...)" and the like
    std::string reason;
};
