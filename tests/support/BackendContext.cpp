/*
 * Makes an offscreen EGL context for either zgl backend and reads back what is drawn in it. The
 * constructor goes from display to configuration, pbuffer and context, makes the context current
 * and then sets up zgl; the destructor tells zgl first and then takes the EGL objects down. A
 * failed step throws with the EGL error code. The free function at the end wraps one such context
 * around a single scene and returns its pixels.
 */
#include "tests/support/BackendContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdexcept>
#include <string>

namespace {

// eglGetError reports on the latest EGL call and resets the code, so call this directly after the
// call that failed.
[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("backend context: ") + what + " (EGL error " +
                             std::to_string(eglGetError()) + ")");
}

// The surfaceless platform needs no window system, so tests can run without a display server. Its
// entry point belongs to an extension and is looked up at run time.
EGLDisplay surfacelessDisplay() {
    auto get = (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
    if (!get) fail("no eglGetPlatformDisplayEXT");
    EGLDisplay d = get(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) fail("no surfaceless display");
    return d;
}

// The first pbuffer configuration of exactly 8-bit RGB, no alpha, no depth.
EGLConfig windowLike(EGLDisplay d, EGLint renderable) {
    // The colour sizes given here are minimums, so a 10-bit configuration or one with alpha can
    // match too. The loop below therefore checks the exact sizes of each candidate.
    const EGLint attribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                              EGL_BLUE_SIZE, 8, EGL_RENDERABLE_TYPE, renderable, EGL_NONE};
    EGLConfig configs[256];
    EGLint count = 0;
    if (!eglChooseConfig(d, attribs, configs, 256, &count)) return nullptr;
    for (EGLint i = 0; i < count; i++) {
        // The starting values fail the test below, so an attribute that could not be read does not
        // pass for a match; for alpha and depth that takes -1, since 0 is what is wanted.
        EGLint r = 0, g = 0, b = 0, a = -1, depth = -1;
        eglGetConfigAttrib(d, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(d, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(d, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(d, configs[i], EGL_ALPHA_SIZE, &a);
        eglGetConfigAttrib(d, configs[i], EGL_DEPTH_SIZE, &depth);
        if (r == 8 && g == 8 && b == 8 && a == 0 && depth == 0) return configs[i];
    }
    return nullptr;
}

} // namespace

BackendContext::BackendContext(zgl::Renderer renderer, int width, int height)
    : w(width), h(height) {
    bool es = renderer == zgl::Renderer::gles3;
    EGLDisplay d = surfacelessDisplay();
    display = d;
    EGLConfig config = windowLike(d, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT);
    if (!config) fail("no 8-bit RGB pbuffer configuration");
    // eglCreateContext makes a context for the API bound at that moment, so this has to come
    // before it.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) fail("cannot bind the API");
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(d, config, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) fail("cannot create the pbuffer");
    const EGLint glAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    context = eglCreateContext(d, config, EGL_NO_CONTEXT, es ? esAttribs : glAttribs);
    if (context == EGL_NO_CONTEXT) fail("cannot create the context");
    // The context must be current before zgl is told about it, as GL calls act on the current
    // context.
    if (!eglMakeCurrent(d, surface, surface, context)) fail("cannot make the context current");
    std::string error;
    zgl::chooseRenderer(es ? "gles3" : "gl1", &error);
    zgl::contextCreated();
}

BackendContext::~BackendContext() {
    // zgl is told while the context is still current. It is then unbound, because EGL puts off
    // destroying a context that is current.
    zgl::contextDestroyed();
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglDestroySurface(display, surface);
}

std::vector<uint8_t> BackendContext::readRGB() const {
    std::vector<uint8_t> bytes((size_t)w * h * 3);
    // Rows are packed without padding to fit the buffer: at the default alignment of 4, a row 5
    // pixels wide would take 16 bytes instead of 15.
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, 1);
    zgl::readPixels(0, 0, w, h, zgl::RGB, zgl::UNSIGNED_BYTE, bytes.data());
    return bytes;
}

std::vector<uint8_t> drawnBy(zgl::Renderer renderer, const std::function<void()>& scene, int w,
                             int h) {
    BackendContext context(renderer, w, h);
    zgl::viewport(0, 0, w, h);
    zgl::clearColor(0, 0, 0, 1);
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    zgl::matrixMode(zgl::PROJECTION);
    zgl::loadIdentity();
    // With y up, the scene's y = 0 is the bottom row, which is also the first row of the returned
    // bytes.
    zgl::ortho(0, w, 0, h, -100, 100);
    zgl::matrixMode(zgl::MODELVIEW);
    zgl::loadIdentity();
    scene();
    return context.readRGB();
}
