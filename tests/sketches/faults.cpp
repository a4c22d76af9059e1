// A sketch that fails the way ZK_FAULT names, for the tests of what run()
// makes of an exception escaping a sketch's hooks. ZK_FAULT_FILE names the
// image file it loads.
//   load-file     ZImage::loadFile(ZK_FAULT_FILE) in setup (ZImageError)
//   construct     new ZImage(ZK_FAULT_FILE) in setup (the int 0 or the
//                 image library's exception)
//   int           throw 7 on the third frame
//   custom        a type of its own, thrown on the third frame
//   caught        loadFile in setup, the ZImageError caught: runs on
// Misuses of the toolkit's calls, each of which must end in one line or
// none, never in a hang or memory without bound:
//   circle, ellipse-outline, arc, polygon-sides, rounded-rect,
//   rounded-outline   the shape with a segment count of 1e8 or INT_MAX,
//                     every frame
//   scribble          drawPolygon of a self-crossing 3,000-point scribble
//                     (seeded), every frame
//   shader-file       ZShader::fromFiles(ZK_FAULT_FILE twice), drawn through
//                     on the second frame
//   sequence          ZImageSequence(ZK_FAULT_FILE, 1, 3) in setup: a pattern
//   memory-null, memory-empty, memory-negative, memory-large
//                     loadMemory(nullptr, 4, 4), (buffer, 0, 0), (buffer,
//                     -4, 4), (buffer, 2000, 4) in setup
//   font-size         a ZelkFont of media/usethis.ttf at size 0, its text
//                     drawn on the second frame
#include "zgl/zgl.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "draw/media.h"
#include "geom/ZPoint.h"
#include "gfx/ZImage.h"
#include "gfx/ZImageError.h"
#include "gfx/ZImageSequence.h"
#include "gfx/ZScopedShader.h"
#include "gfx/ZShader.h"
#include "gfx/ZelkFont.h"
#include "gfx/shapes.h"
#include "tests/support/Scribble.h"
#include "toolkit/run.h"
#include "toolkit/zktoolkit.h"

namespace {

using namespace zktoolkit;

struct SketchTrouble {};

std::string fault() {
    const char* f = std::getenv("ZK_FAULT");
    return f ? f : "";
}

std::string file() {
    const char* f = std::getenv("ZK_FAULT_FILE");
    return f ? f : "";
}

void misuseInSetup() {
    static unsigned char buffer[48] = {};
    static ZImage image;
    if (fault() == "sequence") static ZImageSequence sequence(file().c_str(), 1, 3);
    if (fault() == "memory-null") image.loadMemory(nullptr, 4, 4);
    if (fault() == "memory-empty") image.loadMemory(buffer, 0, 0);
    if (fault() == "memory-negative") image.loadMemory(buffer, -4, 4);
    if (fault() == "memory-large") image.loadMemory(buffer, 2000, 4);
}

void misuseEachFrame() {
    const float big = 1e8f;
    if (fault() == "circle") drawCircle(50, 50, 20, (int)big);
    if (fault() == "ellipse-outline") drawEllipseOutline(50, 50, 20, 10, 2, INT_MAX);
    if (fault() == "arc") drawArc(50, 50, 20, 20, 0, 3, INT_MAX);
    if (fault() == "polygon-sides") drawRegularPolygon(50, 50, 20, INT_MAX);
    if (fault() == "rounded-rect") drawRoundedRect(10, 10, 80, 60, 10, INT_MAX);
    if (fault() == "rounded-outline") drawRoundedRectOutline(10, 10, 80, 60, 10, 2, (int)big);
    if (fault() == "scribble") {
        static const std::vector<ZPoint> line = seededScribble(3000);
        drawPolygon(line);
    }
    // Made and dropped within one frame: the GL objects go while the
    // context is there.
    if (fault() == "shader-file" && ticks() == 1) {
        ZShader shader = ZShader::fromFiles(file(), file());
        ZScopedShader use(shader);
        drawRect(0, 0, 20, 20);
    }
    if (fault() == "font-size" && ticks() == 1) {
        ZelkFont font(zktoolkit::mediaPath("usethis.ttf").c_str(), 0, 1, 1, 0);
        font.drawText("text", 10, 40, 1);
    }
}

} // namespace

void zktoolkit::setup() {
    misuseInSetup();
    if (fault() == "load-file") {
        static ZImage image;
        image.loadFile(file());
    } else if (fault() == "construct") {
        static ZImage* image = new ZImage(file().c_str());
        (void)image;
    } else if (fault() == "caught") {
        ZImage image;
        try {
            image.loadFile(file());
        } catch (const ZImageError&) {
            zgl::clearColor(0, 0.5f, 0, 1); // carries on without it
        }
    }
}

void zktoolkit::loop() {
    misuseEachFrame();
    if (ticks() < 2) return;
    if (fault() == "int") throw 7;
    if (fault() == "custom") throw SketchTrouble();
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv);
}
