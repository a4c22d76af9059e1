/// \file
/// The name that starts every message the toolkit writes to standard error
/// ("NAME: the picture was not saved"): "vux" until run() sets the program's
/// own, the last part of argv[0], so a sketch's messages carry its name.
#pragma once

#include <cstddef>
#include <string>

namespace zktoolkit {
/// The name messages start with.
const char* programName();
/// Takes the part of argv0 after its last '/'; a null or empty argv0 keeps
/// the name as it is.
void setProgramName(const char* argv0);
/// The most bytes of a message that shortLine keeps.
const std::size_t kMessageBytes = 1000;
/// A message from elsewhere (an exception a sketch threw, a library's
/// reason) as one line that stays readable: line breaks and the other
/// control bytes but the tab (escape sequences too) become spaces, and
/// past kMessageBytes it is cut at the start of a character (spaces at
/// the cut dropped), with " ... (N bytes in all)" after.
std::string shortLine(const std::string& text);
} // namespace zktoolkit
