// A sketch that fails the way ZK_FAULT names, for the tests of what run()
// makes of an exception escaping a sketch's hooks. ZK_FAULT_FILE names the
// image file it loads.
//   load-file     ZImage::loadFile(ZK_FAULT_FILE) in setup (ZImageError)
//   construct     new ZImage(ZK_FAULT_FILE) in setup (the int 0 or the
//                 image library's exception)
//   int           throw 7 on the third frame
//   custom        a type of its own, thrown on the third frame
//   caught        loadFile in setup, the ZImageError caught: runs on
#include "zgl/zgl.h"

#include <cstdlib>
#include <string>

#include "gfx/ZImage.h"
#include "gfx/ZImageError.h"
#include "toolkit/run.h"
#include "toolkit/zktoolkit.h"

namespace {

struct SketchTrouble {};

std::string fault() {
    const char* f = std::getenv("ZK_FAULT");
    return f ? f : "";
}

std::string file() {
    const char* f = std::getenv("ZK_FAULT_FILE");
    return f ? f : "";
}

} // namespace

void zktoolkit::setup() {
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
    if (ticks() < 2) return;
    if (fault() == "int") throw 7;
    if (fault() == "custom") throw SketchTrouble();
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv);
}
