// A fresh, empty directory under the system's temporary directory for a
// test's files; the caller removes it when done.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A new directory named PREFIX-XXXXXX (the X's made unique).
inline std::filesystem::path makeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a directory like " + tmpl);
    return tmpl;
}
