// The calls into the page's script (page.js, where window.vuxPage is made).
#include "web/page.h"

#include <emscripten.h>

namespace {

// Turns C++ arguments into JavaScript values. Functions in namespace page call the EM_JS stubs,
// which decode the arguments and call vuxPage. Text crosses as a pointer into the module's memory
// and is decoded before the stub returns, so the std::string need only outlive the call.
EM_JS(void, jsShowMessage, (const char* text), { vuxPage.showMessage(UTF8ToString(text)); });
EM_JS(void, jsFramePainted, (int frames, int replayDone),
      { vuxPage.framePainted(frames, replayDone != 0); });
EM_JS(void, jsJournal, (const char* lines), { vuxPage.journal(UTF8ToString(lines)); });
// The bytes cross with a length because a PNG holds zero bytes, which would end a C string; slice
// copies them out of the module's memory.
EM_JS(void, jsDownload, (const char* name, const char* type, const char* bytes, int length), {
    vuxPage.download(UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, jsToggleFullScreen, (), { vuxPage.toggleFullScreen(); });
EM_JS(void, jsShowPointer, (int shown), { vuxPage.showPointer(shown != 0); });

} // namespace

namespace page {

const char* const kCanvas = "#canvas";

void showMessage(const std::string& text) {
    jsShowMessage(text.c_str());
}

void framePainted(int frames, bool replayDone) {
    jsFramePainted(frames, replayDone);
}

void journal(const std::string& lines) {
    jsJournal(lines.c_str());
}

void download(const std::string& name, const std::string& type, const std::string& bytes) {
    jsDownload(name.c_str(), type.c_str(), bytes.data(), (int)bytes.size());
}

void toggleFullScreen() {
    jsToggleFullScreen();
}

void showPointer(bool shown) {
    jsShowPointer(shown);
}

} // namespace page
