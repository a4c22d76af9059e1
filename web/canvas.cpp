/*
 * Creates a WebGL2 context on the page's canvas and makes it current for later GL calls.
 */
#include "web/canvas.h"

#include <emscripten/html5.h>

#include "web/page.h"

namespace web {

bool openCanvas(std::string* error) {
    EmscriptenWebGLContextAttributes a;
    // Fills in the defaults, so the choices below must come after it.
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = false;
    a.depth = false;
    a.stencil = false;
    a.antialias = false;
    a.preserveDrawingBuffer = true;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(page::kCanvas, &a);
    // A handle is positive; zero or a negative result code means failure.
    if (context <= 0) {
        *error = "This browser gives the page no WebGL2 context, which the toolkit paints with.";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

} // namespace web
