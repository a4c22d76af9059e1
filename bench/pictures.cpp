/*
 * Stores gl1's pictures as raw files and measures how far another renderer's pictures are from
 * them. The same call serves both sides: the current renderer decides whether it saves or
 * compares. The directory has to be set first, and gl1's run must have saved a key before another
 * run asks for it. A result of -1 means no comparison, which the formatting turns into no text at
 * all.
 */
#include "bench/pictures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "zgl/zgl.h"

namespace vuxbench {

namespace {

std::string directory;

// More than this many levels in a channel counts as a different pixel.
const int kLevels = 24;

// The key is the file name, so two pictures saved under one key would overwrite each other.
std::string pathOf(const std::string& key) { return directory + "/" + key + ".gl1"; }

bool save(const std::string& key, const std::vector<uint8_t>& picture) {
    std::ofstream out(pathOf(key), std::ios::binary);
    out.write((const char*)picture.data(), (std::streamsize)picture.size());
    return (bool)out;
}

bool load(const std::string& key, std::vector<uint8_t>* picture) {
    std::ifstream in(pathOf(key), std::ios::binary);
    if (!in) return false;
    picture->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The fraction of pixels of `a` with a channel more than kLevels from `b`'s.
double differingFraction(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int channels) {
    // Both pictures must have the same size, since b is read at a's indices; againstGl1 checks
    // this first.
    size_t pixels = a.size() / (size_t)channels, differing = 0;
    for (size_t p = 0; p < pixels; p++) {
        for (int c = 0; c < channels; c++) {
            size_t i = p * (size_t)channels + (size_t)c;
            // Levels 100 and 124 still count as equal, 100 and 125 do not.
            if (std::abs((int)a[i] - (int)b[i]) > kLevels) {
                differing++;
                // One channel is enough, so a pixel is counted once however many of its channels
                // differ.
                break;
            }
        }
    }
    return pixels ? (double)differing / (double)pixels : 0;
}

} // namespace

void setPictureDirectory(const std::string& dir) { directory = dir; }

double againstGl1(const std::string& key, const std::vector<uint8_t>& picture, int channels) {
    if (directory.empty()) return -1;
    if (zgl::renderer() == zgl::Renderer::gl1) {
        // A failed save is only reported; the scene itself goes on.
        if (!save(key, picture))
            std::fprintf(stderr, "vuxbench: cannot keep the picture of %s\n", key.c_str());
        return -1;
    }
    std::vector<uint8_t> gl1;
    if (!load(key, &gl1)) return -1;
    // The files hold bare pixels without width or height, so the byte count is all that can be
    // checked.
    if (gl1.size() != picture.size()) {
        std::fprintf(stderr, "vuxbench: %s: gl1's picture has another size\n", key.c_str());
        return -1;
    }
    return differingFraction(picture, gl1, channels);
}

std::string gl1Field(double fraction) {
    // A fraction of 0 still prints " gles3_vs_gl1=0.0000", which keeps equal pictures apart from
    // ones never compared.
    if (fraction < 0) return "";
    char text[40];
    std::snprintf(text, sizeof text, " gles3_vs_gl1=%.4f", fraction);
    return text;
}

} // namespace vuxbench
