// Fresh, empty directories under the system's temporary directory for a
// test's files, and what a directory holds.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// A new directory named PREFIX-XXXXXX (the X's made unique); the caller
// removes it.
inline std::filesystem::path makeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a directory like " + tmpl);
    return tmpl;
}

// A fresh directory for one test's files, removed with everything in it when
// the test ends, a failed assertion included.
class TempDir {
  public:
    explicit TempDir(const std::string& prefix) : dir(makeTempDir(prefix)) {}
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return dir; }
    std::string string() const { return dir.string(); }

  private:
    std::filesystem::path dir;
};

// The names of every entry in dir, hidden ones (temporary files) included;
// none when dir cannot be read.
inline std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(dir, error))
        names.push_back(e.path().filename().string());
    return names;
}
