/*
 * Opens a GL context that has a pbuffer in place of a window and keeps it current from constructor
 * to destructor. Construction runs in a fixed order: the renderer choice, the display, a
 * configuration, the API binding, the surface and context, the size check, then the shell's GL
 * state and reshape. The renderer decides between OpenGL ES 3 and desktop GL at each step that
 * differs. A refused EGL step throws std::runtime_error; a size beyond the driver's limits throws
 * std::length_error once the context exists, because only a current context can tell them.
 */
#include "shell/ZOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>


#include <stdexcept>
#include <vector>

#include "shell/heap.h"
#include "shell/imagefile.h"
#include "shell/multisample.h"
#include "shell/renderer.h"
#include "shell/shell.h"
#include "zgl/zgl.h"

namespace {

EGLDisplay openSurfacelessDisplay() {
    // The function belongs to an EGL extension, so its address is asked for at run time; without
    // it the caller gets EGL_NO_DISPLAY, the same answer as for a platform that is not there.
    auto getPlatformDisplay =
        (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// Call it straight after the EGL call that failed: eglGetError reports on the latest EGL call of
// the thread, so another call in between would replace the error.
[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("offscreen GL: ") + what + " (EGL error 0x" +
                             std::to_string(eglGetError()) + ")");
}

// The first configuration of exactly 8 bits per colour channel, no alpha
// and no depth buffer, or null.
EGLConfig windowLikeConfig(EGLDisplay d, const EGLint* attribs) {
    EGLint count = 0;
    // With a null array EGL only counts the matches; the second call below fills an array of that
    // size.
    if (!eglChooseConfig(d, attribs, nullptr, 0, &count) || count < 1) return nullptr;
    std::vector<EGLConfig> configs((size_t)count);
    if (!eglChooseConfig(d, attribs, configs.data(), count, &count)) return nullptr;
    // EGL takes the requested colour sizes as minimums and sorts deeper colours first, so a 10-bit
    // configuration can stand before the 8-bit one. Hence each is tested for exact sizes.
    for (EGLint i = 0; i < count; i++) {
        // Alpha and depth start at -1 because 0 is the value wanted: a query that fails cannot
        // pass for a match.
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

// Throws std::length_error unless the current context paints width x
// height: no side over its largest texture (a kept frame's copy),
// renderbuffer or viewport. A limit the driver does not tell limits
// nothing. (Mesa's pbuffers are larger than the EGL_MAX_PBUFFER_* it tells.)
void checkDrawingSize(int width, int height) {
    // A query the context rejects leaves its 0 here, which cap() below skips.
    int texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
    zgl::getIntegerv(zgl::MAX_TEXTURE_SIZE, &texture);
    zgl::getIntegerv(zgl::MAX_RENDERBUFFER_SIZE, &renderbuffer);
    zgl::getIntegerv(zgl::MAX_VIEWPORT_DIMS, viewport);
    for (int i = 0; i < 4 && zgl::getError() != zgl::NO_ERROR; i++)
        continue; // an error read here is a limit the context does not know
    int w = 1 << 30, h = 1 << 30;
    const char* limit = "";
    // Lowers the allowed size and remembers which limit did it. With textures and renderbuffers of
    // 16384 and a viewport of 32768 x 32768, w and h end at 16384 and the texture limit is named,
    // since an equal value does not replace it.
    auto cap = [&](int sideW, int sideH, const char* name) {
        if (sideW > 0 && sideW < w) w = sideW, limit = name;
        if (sideH > 0 && sideH < h) h = sideH, limit = name;
    };
    cap(texture, texture, "GL_MAX_TEXTURE_SIZE");
    cap(renderbuffer, renderbuffer, "GL_MAX_RENDERBUFFER_SIZE");
    cap(viewport[0], viewport[1], "GL_MAX_VIEWPORT_DIMS");
    if (width <= w && height <= h) return;
    throw std::length_error(std::to_string(width) + "x" + std::to_string(height) +
                            " is larger than this driver paints offscreen (at most " +
                            std::to_string(w) + "x" + std::to_string(h) + ", " + limit + ")");
}

} // namespace

ZOffscreenContext::ZOffscreenContext(int width, int height, bool likeWindow) : w(width), h(height) {
    zktoolkit::keepHeapAcrossFrames();
    // Has to come before zgl::renderer() is asked, as the answer settles the configuration, the
    // API and the context attributes.
    zktoolkit::chooseRendererFromEnvironment();
    // gles3 draws in an OpenGL ES 3 context, gl1 in a desktop compatibility one.
    const bool es = zgl::renderer() == zgl::Renderer::gles3;
    zktoolkit::startImageLibrary(nullptr);
    EGLDisplay d = openSurfacelessDisplay();
    if (d == EGL_NO_DISPLAY) fail("no surfaceless EGL display");
    if (!eglInitialize(d, nullptr, nullptr)) fail("cannot initialise EGL");
    display = d;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    0,
                                    EGL_RENDERABLE_TYPE,
                                    es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                    EGL_NONE};
    EGLConfig config = likeWindow ? windowLikeConfig(d, configAttribs) : nullptr;
    EGLint count = 0;
    if (likeWindow && !config) fail("no pbuffer configuration of 8-bit RGB without alpha");
    if (!config && (!eglChooseConfig(d, configAttribs, &config, 1, &count) || count < 1))
        fail("no RGB pbuffer configuration");
    // eglCreateContext makes a context for the API bound at that moment, so this must precede it.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API))
        fail(es ? "no OpenGL ES" : "no desktop OpenGL");
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(d, config, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) fail("cannot create the pbuffer");
    const EGLint desktopAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    context = eglCreateContext(d, config, EGL_NO_CONTEXT, es ? esAttribs : desktopAttribs);
    if (context == EGL_NO_CONTEXT)
        fail(es ? "cannot create an OpenGL ES 3 context" : "cannot create a compatibility context");
    if (!eglMakeCurrent(d, surface, surface, context)) fail("cannot make the context current");
    zgl::contextCreated();
    // A constructor that throws never gets its destructor run, so the context and surface are
    // released here before the error goes on.
    try {
        checkDrawingSize(width, height);
    } catch (...) {
        zgl::contextDestroyed();
        eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(d, context);
        eglDestroySurface(d, surface);
        throw;
    }
    zktoolkit::initGLState();
    reshape(width, height);
}

ZOffscreenContext::~ZOffscreenContext() {
    EGLDisplay d = display;
    // Done first, while the context is still current: GL objects can only be deleted through a
    // context that owns them.
    zktoolkit::releaseFrameBuffer();
    zgl::contextDestroyed();
    // EGL puts off destroying a context or surface that is still current, so both are let go
    // before the two destroy calls.
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(d, context);
    eglDestroySurface(d, surface);
    // The display stays initialised: Mesa tears it down at exit, and a later
    // context in the same process reuses it.
}
