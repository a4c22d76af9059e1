/// \file
/// A recording carried in the fragment of a page address, as the page's
/// share button makes it: BASE#r=DATA, where DATA is the recording in a
/// compact text that gives it back byte for byte (frames and positions as
/// differences), raw-deflated and written in base64url without padding. A
/// link of the recording's own text, deflated, is read too. The fragment
/// never reaches a server, and reading it fetches nothing.
#pragma once

#include <string>

/// Links that hold a recording: made from its text, and read back to it.
class ZLink {
  public:
    /// The address the page is served at by the project's own server.
    static const char* const kDefaultBase;
    /// The longest DATA read back (the page refuses nothing shorter).
    static const size_t kMaxDataChars = 4u << 20;
    /// The most bytes DATA may inflate to: the page's largest recording.
    static const size_t kMaxRecordingBytes = 16u << 20;

    /// "r=DATA" for the recording's text.
    static std::string fragment(const std::string& recording);
    /// base (any fragment of its own dropped) + "#" + fragment(recording).
    static std::string make(const std::string& base, const std::string& recording);
    /// Whether text is a link or a bare fragment rather than a file name:
    /// it holds "#r=" or begins with "r=".
    static bool isLink(const std::string& text);
    /// The recording a link or fragment holds. False, with one line in
    /// *error, when its DATA is missing, too long, not base64url, not
    /// raw deflate, not a compact text, or comes to more than
    /// kMaxRecordingBytes.
    static bool read(const std::string& link, std::string* recording, std::string* error);
};
