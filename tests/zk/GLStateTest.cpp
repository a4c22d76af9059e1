// Every toolkit drawing call leaves the GL state as it found it, apart from
// what its header says it changes (extrudePsychedelic: the current normal).
// Each call runs from the shell's own state and from one set otherwise
// (lighting on, a texture bound, other blending, no depth test), so a call
// that resets a setting to its default instead of restoring it is caught.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geom/ZPoint.h"
#include "gfx/ZImage.h"
#include "gfx/ZImageSequence.h"
#include "gfx/ZelkFont.h"
#include "path/ZPath.h"
#include "tests/support/GLFixture.h"
#include "tests/support/GLStateSnapshot.h"
#include "shell/pixels.h"
#include "shell/shell.h"
#include "draw/screenfont.h"
#include "draw/utils.h"

namespace {

// A state unlike the shell's own: lit, a texture bound, adding blend, no
// depth test.
void useOtherState(GLuint texture) {
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_DEPTH_TEST);
}

ZPath* curve(int points) {
    ZPath* p = new ZPath();
    for (int i = 0; i < points; i++)
        *p += ZPoint(100 + 7.0f * i, 200 + 30 * std::sin(i * 0.3f), 0);
    p->width = 12;
    return p;
}

class GLStateTest : public GLTest {};

TEST_F(GLStateTest, EveryToolkitDrawingCallLeavesTheStateItFound) {
    std::unique_ptr<ZPath> path(curve(40));
    std::unique_ptr<ZImage> image(new ZImage("media/blots/00.png"));
    std::unique_ptr<ZImageSequence> sequence(new ZImageSequence("media/stars/%02d.png", 0, 2));
    std::unique_ptr<ZelkFont> bitmapFont(new ZelkFont("media/usethis.ttf", 24, 1, 1, 1));
    std::unique_ptr<ZelkFont> outlineFont(new ZelkFont("media/usethis.ttf", 24, 0, 1, 0));
    int screenFont = buildScreenFont();

    const struct {
        const char* name;
        std::function<void()> draw;
    } calls[] = {
        {"ZPath::stroke", [&] { path->stroke(0, false); }},
        {"ZPath::stroke as Bezier", [&] { path->stroke(20, true); }},
        {"ZPath::extrudePsychedelic", [&] { path->extrudePsychedelic(); }},
        {"ZImage::draw", [&] { image->draw(); }},
        {"ZImage::drawList", [&] { image->drawList(); }},
        {"ZImageSequence::draw", [&] { sequence->draw(); }},
        {"ZelkFont::drawString (bitmap)", [&] { bitmapFont->drawString("Hello,\nvux", 24, 1.2f); }},
        {"ZelkFont::drawString (outline)", [&] { outlineFont->drawString("Hello", 24, 1.2f); }},
        {"ZelkFont::drawStringFittedBox", [&] { bitmapFont->drawStringFittedBox("fit", 200, 40); }},
        {"ZelkFont::drawStringBoxWrap",
         [&] { bitmapFont->drawStringBoxWrap("words that wrap in a box", 20, 1.2f, 120, 0, 0); }},
        {"ZelkFont::drawChar", [&] { bitmapFont->drawChar('A'); }},
        {"drawScreenFont", [&] { drawScreenFont(screenFont, "screen\nfont", 10); }},
        {"line", [&] { line(ZPoint(0, 0, 0), ZPoint(50, 60, 0)); }},
        {"bezier",
         [&] {
             bezier(ZPoint(0, 0, 0), ZPoint(40, 0, 0), ZPoint(40, 40, 0), ZPoint(0, 40, 0), 12);
         }},
        {"roundedRect", [&] { roundedRect(1, 10, 10, 90, 60, 8, 6); }},
        {"drawUnitSquare", [&] { drawUnitSquare(); }},
        {"getScreenPixel", [&] { getScreenPixel(10, 10); }},
        {"getPixels", [&] { delete zktoolkit::getPixels(); }},
    };

    GLuint texture = 0;
    glGenTextures(1, &texture);
    for (bool other : {false, true}) {
        for (const auto& call : calls) {
            resetShell();
            reshape(1440, 900);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            if (other) useOtherState(texture);
            inFrame([&] {
                GLStateSnapshot before = GLStateSnapshot::read();
                call.draw();
                expectSameState(before, GLStateSnapshot::read(),
                                std::string(call.name) + (other ? " from another state" : ""),
                                false);
            });
        }
    }
    glDeleteTextures(1, &texture);
    killScreenFont(screenFont);
}

} // namespace
