// Writing whole files so that a reader never sees a part of one: the bytes go
// to a temporary file in the same directory, which then takes the file's
// name in one step. A full disk or a stopped program leaves the name absent
// or as it was, never a short file.
#pragma once

#include <string>

namespace zktoolkit {

// Makes bytes the file at path, replacing a file of that name; a symbolic
// link there is replaced, not followed. Throws std::runtime_error with a
// one-line reason naming the file.
void replaceFile(const std::string& path, const std::string& bytes);
// Makes bytes a new file at path; returns false, writing nothing, when the
// name is taken (by a file, a link or anything else). Throws
// std::runtime_error with a one-line reason naming the file.
bool createNewFile(const std::string& path, const std::string& bytes);

// A temporary file beside path (".NAME.XXXXXX" in its directory), open for
// writing with the permissions a new file gets; its name in *tempPath.
// Returns the descriptor. Throws std::runtime_error naming path.
int openTempBeside(const std::string& path, std::string* tempPath);
// Renames from to `to` only if no file has that name; 0, or the errno of
// the failure (EEXIST when the name is taken).
int renameToNewName(const std::string& from, const std::string& to);
// Writes all bytes to fd and closes it; 0, or the errno of the failure.
int writeAndClose(int fd, const std::string& bytes);

} // namespace zktoolkit
