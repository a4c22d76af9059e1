// A fresh, empty directory under the system's temporary directory for a
// test's files (the caller removes it when done), and what a directory holds.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// A new directory named PREFIX-XXXXXX (the X's made unique).
inline std::filesystem::path makeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a directory like " + tmpl);
    return tmpl;
}

// The names of every entry in dir, hidden ones (temporary files) included;
// none when dir cannot be read.
inline std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(dir, error))
        names.push_back(e.path().filename().string());
    return names;
}
