/// \file
/// Whole-file input and output and trimming text. Bytes are taken as they
/// are (binary mode, no newline translation).
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

/// Size in bytes; 0 for a null path or a file that cannot be opened.
long getFileSize(const char* path);
/// Reads up to count bytes into buffer; nothing when the file cannot be opened.
void getFile(const char* path, char* buffer, int count);
/// The whole file followed by a NUL, as new[] owned by the caller (embedded
/// NULs stay); null for a null path or an empty, missing or unreadable file.
char* stringFromFile(const char* path);
/// Removes leading spaces, tabs, carriage returns and line feeds in place;
/// returns s.
char* trimLeft(char* s);

namespace zktoolkit {
/// Makes data[0..length) the whole content of the file at path. Does nothing
/// when the file cannot be opened for writing.
void fileFromString(unsigned char* path, char* data, long length);
/// Makes *bytes the whole file at path when it is a regular file of at most
/// maxBytes bytes; otherwise false, with why in *reason: "not a regular
/// file" (a directory, a FIFO or a device is refused before it is opened, so
/// the call never blocks), "larger than N bytes", or the system's words
/// ("No such file or directory").
bool readRegularFile(const std::string& path, size_t maxBytes, std::string* bytes,
                     std::string* reason);
/// The text with every line break (CR or LF) turned into a space: messages
/// from libraries may run over several lines, the user gets one.
std::string oneLine(std::string text);
/// The text in double quotes, made printable for a message: a byte that is
/// not printable ASCII shows as `\xNN`, a quote or backslash gets a backslash;
/// past 40 bytes the rest is "..." (so a long or binary field stays short).
std::string quoted(const std::string& text);
/// PREFIX-YYYYMMDD-HHMMSS and SUFFIX (such as ".png"), the time local, with
/// "-N" before the suffix from n = 2 on: names of saved pictures and journals,
/// made unique within a second by trying n = 1, 2 ... up to kMaxStampedNames.
std::string stampedName(const std::string& prefix, std::time_t when, int n, const char* suffix);
/// The most names stampedName tries within one second.
const int kMaxStampedNames = 9999;
} // namespace zktoolkit
