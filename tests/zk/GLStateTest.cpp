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
#include <set>
#include <string>
#include <vector>

#include "geom/ZPoint.h"
#include "gfx/ZImage.h"
#include "gfx/ZImageSequence.h"
#include "gfx/ZelkFont.h"
#include "path/ZPath.h"
#include "tests/support/GLFixture.h"
#include "tests/support/GLStateSnapshot.h"
#include "shell/keptframe.h"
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
    // Settings the shell never makes, which a call that draws in window
    // pixels or from a texture of its own must still leave as they are.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_LESS, 0.75f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    glPolygonMode(GL_BACK, GL_LINE);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    glTexCoord4f(0.25f, 0.5f, 0, 1);
    glMatrixMode(GL_TEXTURE);
    glScalef(2, 2, 1);
    glMatrixMode(GL_MODELVIEW);
}

// Puts back what useOtherState set that the shell's reset does not.
void leaveOtherState() {
    glDisable(GL_ALPHA_TEST);
    glAlphaFunc(GL_ALWAYS, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glTexCoord4f(0, 0, 0, 1);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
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
        {"keepFramePicture", [&] { zktoolkit::keepFramePicture(1440, 900, true); }},
        {"restoreFramePicture (from a copy)",
         [&] {
             zktoolkit::keepFramePicture(1440, 900, true);
             zktoolkit::restoreFramePicture(1440, 900);
         }},
    };

    // Calls that draw with colours or texture coordinates of their own and
    // put the caller's current ones back.
    const std::set<std::string> keepsCurrent = {"drawScreenFont", "keepFramePicture",
                                                "restoreFramePicture (from a copy)"};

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
                const bool current = keepsCurrent.count(call.name) > 0;
                expectSameState(before, GLStateSnapshot::read(),
                                std::string(call.name) + (other ? " from another state" : ""),
                                current, current);
            });
            if (other) leaveOtherState();
        }
    }
    glDeleteTextures(1, &texture);
    killScreenFont(screenFont);
    zktoolkit::forgetFramePicture();
}

} // namespace
