// The logo phase: the word drawn 400 times with the shared font, stacked in
// depth and turning one degree per frame about the window's vertical axis;
// and the painter's two fonts.
#include "app/Global.h"

#include "zgl/zgl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/ZelkFont.h"
#include "draw/media.h"
#include "shell/shell.h"

namespace {

// A font that did not load printed its own message on standard output,
// which holds the paths of saved pictures; standard error gets one line
// naming the file and what the painter will be without.
void reportFont(const ZelkFont* font, const char* path, const char* missing) {
    if (!font || font->face) return;
    std::FILE* f = std::fopen(path, "rb");
    std::string why = f ? "not a font file that can be read" : std::strerror(errno);
    if (f) std::fclose(f);
    std::fprintf(stderr, "vux: cannot load the font %s (%s): %s\n", path, why.c_str(), missing);
}

ZelkFont* loadFont(const char* name) {
    std::string path = zktoolkit::mediaPath(name);
    ZelkFont* font = new ZelkFont(path.c_str(), 80, 1, 1, 1);
    reportFont(font, path.c_str(), "text set in it will be missing");
    return font;
}

} // namespace

void Global::loadFonts() {
    // The shell made the shared font on this first frame; the logo is
    // drawn with it.
    reportFont(zktoolkit::getFont(), zktoolkit::mediaPath("usethis.ttf").c_str(),
               "the logo will be missing");
    fonts.push_back(loadFont("fonts/script.ttf"));
    fonts.push_back(loadFont("fonts/stencil.ttf"));
}

void Global::releaseFonts() {
    while (!fonts.empty()) {
        delete fonts.back();
        fonts.pop_back();
    }
}

namespace {

// The 400 copies, each drawn with the current matrix and moved on in depth.
void drawCopies(ZelkFont* font) {
    for (int i = 0; i < 400; i++) {
        // One bright copy inside a glow of faint ones.
        if (i == 100)
            zgl::color4f(1, 1, 1, 0.7f);
        else
            zgl::color4f(1, 0.9f, 0, 0.02f);
        font->drawString("VUX", 400, 1);
        zgl::translatef(0, 0, 2.5f);
    }
}

} // namespace

void Global::drawLogo() {
    using namespace zktoolkit;
    zgl::pushMatrix();
    zgl::translatef((float)(width() / 2), (float)(height() / 2), 0);
    ZelkFont* logoFont = getFont();
    zgl::rotatef((float)ticks(), 0, 1, 0);
    zgl::translatef(-100, 500, 0);
    zgl::translatef(0, 0, -500);
    if (logoFont && cachingFrame) {
        // The copies are the same commands in every frame, inside the turning
        // matrix: one list holds them.
        if (!logoList || logoListFont != logoFont) {
            if (!logoList) logoList = zgl::createMeshes(1);
            zgl::beginMesh(logoList);
            drawCopies(logoFont);
            zgl::endMesh();
            logoListFont = logoFont;
        }
        zgl::drawMesh(logoList);
    } else if (logoFont) {
        drawCopies(logoFont);
    }
    zgl::popMatrix();
}
