/// \file
/// Recordings as links (record/ZLink.h) on the command line: --link FILE
/// prints one, and --replay takes one as well as a file.
#pragma once

#include <string>

class ZCommandLine;
class ZReplay;

namespace zktoolkit {

/// --link FILE: checks the recording, prints its link for --base URL (the
/// project's server when not given). 0, or 1 after one line on standard
/// error.
int printLink(const ZCommandLine& options);

/// Loads what --replay names into replay: the file of that name when one
/// exists, else the recording a link or fragment holds (read from the text
/// alone). False with one line in *error. *shown is what messages call it.
bool loadReplay(ZReplay& replay, const std::string& given, std::string* shown,
                std::string* error);

} // namespace zktoolkit
