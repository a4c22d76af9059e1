// The whole content of a file a test wrote or made a program write.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The bytes of the file at path, or "" if it cannot be read.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
