// The calls into the page's shell (shell.js, where window.zkShell is made).
#include "web/page.h"

#include <emscripten.h>

namespace {

EM_JS(void, jsShowMessage, (const char* text), { zkShell.showMessage(UTF8ToString(text)); });
EM_JS(void, jsFramePainted, (int frames), { zkShell.framePainted(frames); });
// slice() copies the bytes out of the program's memory, so the caller's string may go once the
// call returns.
EM_JS(void, jsDownload, (const char* name, const char* type, const char* bytes, int length), {
    zkShell.download(UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, jsToggleFullScreen, (), { zkShell.toggleFullScreen(); });
EM_JS(void, jsShowPointer, (int shown), { zkShell.showPointer(shown != 0); });
// The sizes are read back after fitCanvas(). out is a byte address and HEAP32 counts 4-byte ints,
// hence the shift: address 1024 is index 256.
EM_JS(void, jsSizeCanvas, (int w, int h, int fill, int* out), {
    zkShell.frameAsked(w, h, fill != 0);
    zkShell.fitCanvas();
    const c = zkShell.canvas;
    HEAP32.set([zkShell.cssWidth, zkShell.cssHeight, c.width, c.height], out >> 2);
});

} // namespace

namespace page {

// The header's extern declaration gives this const external linkage; without it the name would be
// local to this file.
const char* const kCanvas = "#canvas";

void showMessage(const std::string& text) {
    jsShowMessage(text.c_str());
}

void framePainted(int frames) {
    jsFramePainted(frames);
}

void download(const std::string& name, const std::string& type, const std::string& bytes) {
    // The length goes along because the bytes may hold zeros, which would end a C string early.
    jsDownload(name.c_str(), type.c_str(), bytes.data(), (int)bytes.size());
}

void toggleFullScreen() {
    jsToggleFullScreen();
}

void showPointer(bool shown) {
    jsShowPointer(shown);
}

void sizeCanvas(int w, int h, bool fill, int out[4]) {
    jsSizeCanvas(w, h, fill, out);
}

} // namespace page
