// Saving pictures in the page: the frame read at the end of its frame is
// encoded at once and offered as a download named as on the desktop (the
// page has no thread to hand it to, and no folder to write into).
#include "output/ZPictureSaver.h"

#include <exception>

#include "output/pictures.h"
#include "output/pngencode.h"
#include "web/page.h"

ZPictureSaver::ZPictureSaver() : queue(1) {}

ZPictureSaver::~ZPictureSaver() {}

void ZPictureSaver::save(ZFrame frame, const std::string&, std::time_t when) {
    // Two saves in the same second get -2, -3 ... as the desktop names them.
    static std::time_t last = -1;
    static int n = 1;
    n = when == last ? n + 1 : 1;
    last = when;
    try {
        page::download(zktoolkit::pictureName(when, n), "image/png", zktoolkit::encodePng(frame));
    } catch (const std::exception& e) {
        zktoolkit::reportFailedSave(e.what());
    }
}

// Every save is written before save() returns.
void ZPictureSaver::finish() {
    pending = 0;
}

void ZPictureSaver::work() {}

namespace zktoolkit {
ZPictureSaver& saver() {
    static ZPictureSaver one;
    return one;
}
} // namespace zktoolkit
