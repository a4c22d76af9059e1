// Every toolkit drawing call leaves the GL state as it found it, apart from
// what its header says it changes (extrudePsychedelic: the current normal).
// Each call runs from the shell's own state and from one set otherwise
// (lighting on, a texture bound, other blending, no depth test), so a call
// that resets a setting to its default instead of restoring it is caught.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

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
void useOtherState(unsigned texture) {
    zgl::enable(zgl::LIGHTING);
    zgl::enable(zgl::LIGHT0);
    zgl::enable(zgl::COLOR_MATERIAL);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::blendFunc(zgl::ONE, zgl::ONE);
    zgl::disable(zgl::DEPTH_TEST);
    // Settings the shell never makes, which a call that draws in window
    // pixels or from a texture of its own must still leave as they are.
    zgl::enable(zgl::ALPHA_TEST);
    zgl::alphaFunc(zgl::LESS, 0.75f);
    zgl::texEnvi(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, zgl::ADD);
    zgl::polygonMode(zgl::BACK, zgl::LINE);
    zgl::colorMask(true, false, true, true);
    zgl::texCoord4f(0.25f, 0.5f, 0, 1);
    zgl::matrixMode(zgl::TEXTURE);
    zgl::scalef(2, 2, 1);
    zgl::matrixMode(zgl::MODELVIEW);
}

// Puts back what useOtherState set that the shell's reset does not.
void leaveOtherState() {
    zgl::disable(zgl::ALPHA_TEST);
    zgl::alphaFunc(zgl::ALWAYS, 0);
    zgl::texEnvi(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, zgl::MODULATE);
    zgl::polygonMode(zgl::FRONT_AND_BACK, zgl::FILL);
    zgl::colorMask(true, true, true, true);
    zgl::texCoord4f(0, 0, 0, 1);
    zgl::matrixMode(zgl::TEXTURE);
    zgl::loadIdentity();
    zgl::matrixMode(zgl::MODELVIEW);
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
        {"getPixels", [&] { zktoolkit::getPixels(); }},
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

    unsigned texture = 0;
    zgl::genTextures(1, &texture);
    for (bool other : {false, true}) {
        for (const auto& call : calls) {
            resetShell();
            reshape(1440, 900);
            zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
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
    zgl::deleteTextures(1, &texture);
    killScreenFont(screenFont);
    zktoolkit::forgetFramePicture();
}

} // namespace
