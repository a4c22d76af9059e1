/*
 * Keeps one offscreen context alive from test to test and brings the toolkit and GL back to a
 * known state before each. SetUp picks the size, resets the shell, then reshapes; TearDown
 * releases the application and checks for a GL error. The drawing and reading helpers turn y
 * counted from the top into GL's y from the bottom, and readRGB feeds both the checksum and the
 * replay comparison.
 */
#include "tests/support/GLFixture.h"

#include "zgl/zgl.h"

#include "shell/ZOffscreenContext.h"
#include "record/ZRecorder.h"
#include "record/ZReplay.h"
#include "shell/input.h"
#include "shell/shell.h"

ZOffscreenContext* GLTest::context = nullptr;
void (*GLTest::releaseApplication)() = nullptr;

namespace {
void releaseApp() {
    if (GLTest::releaseApplication) GLTest::releaseApplication();
}
} // namespace

void GLTest::releaseContext() {
    // GL objects die with their context: release what the toolkit made in
    // it, so the next first frame builds them again in a new one.
    releaseApp();
    zktoolkit::releaseSharedFont();
    delete context;
    context = nullptr;
}

void GLTest::useSize(int w, int h) {
    if (context && context->width() == w && context->height() == h) {
        reshape(w, h);
        return;
    }
    releaseContext();
    context = new ZOffscreenContext(w, h);
}

void GLTest::resetShell() {
    releaseApp();
    zktoolkit::resetState();
    zktoolkit::initGLState();
    // ONE, ZERO and opaque white are GL's initial values; the context outlives a test, so the last
    // one's settings would otherwise carry over.
    zgl::blendFunc(zgl::ONE, zgl::ZERO);
    zgl::color4f(1, 1, 1, 1);
}

void GLTest::usePixelView() {
    int vp[4];
    zgl::getIntegerv(zgl::VIEWPORT, vp);
    zgl::matrixMode(zgl::PROJECTION);
    zgl::loadIdentity();
    // Bottom is the viewport height and top is 0, which flips y: at 900 high, y = 0 is the top
    // edge.
    zgl::ortho(0, vp[2], vp[3], 0, -1000, 1000);
    zgl::matrixMode(zgl::MODELVIEW);
    zgl::loadIdentity();
}

void GLTest::SetUp() {
    useSize(1440, 900);
    resetShell();
    reshape(context->width(), context->height());
}

void GLTest::TearDown() {
    releaseApp();
    EXPECT_EQ(zgl::getError(), (zgl::Enum)zgl::NO_ERROR);
}

void GLTest::inFrame(const std::function<void()>& draw) {
    zgl::pushMatrix();
    float w = (float)zktoolkit::width(), h = (float)zktoolkit::height();
    // At 1440 by 900 the origin moves to (-720, 450, -450); with y negated, frame y = 900 lands at
    // 450 - 900 = -450.
    zgl::translatef(-w / 2, h / 2, -h / 2);
    zgl::scalef(1, -1, 1);
    draw();
    zgl::popMatrix();
}

std::vector<FeedbackPrimitive> GLTest::captureInFrame(const std::function<void()>& draw) {
    return FeedbackCapture::capture([&] { inFrame(draw); });
}

void GLTest::fillRect(int x, int y, int w, int h, float r, float g, float b) {
    zgl::enable(zgl::SCISSOR_TEST);
    // Scissor wants the lower edge: in a 900-high frame, y = 10 and h = 20 give 870.
    zgl::scissor(x, zktoolkit::height() - y - h, w, h);
    zgl::clearColor(r, g, b, 0);
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    zgl::disable(zgl::SCISSOR_TEST);
}

std::vector<uint8_t> GLTest::readRGB() {
    int w = context->width(), h = context->height();
    std::vector<uint8_t> bytes((size_t)w * h * 3);
    // The buffer has no row padding; GL's default alignment of 4 would write past its end at
    // widths such as 5 (15 bytes padded to 16).
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, 1);
    zgl::readPixels(0, 0, w, h, zgl::RGB, zgl::UNSIGNED_BYTE, bytes.data());
    return bytes;
}

void GLTest::clearWithShellState() {
    zgl::clearColor(0, 0, 0, 1);
    zgl::clear(zgl::COLOR_BUFFER_BIT);
    zgl::disable(zgl::DEPTH_TEST);
    zgl::enable(zgl::TEXTURE_2D);
    zgl::enable(zgl::BLEND);
    zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
}

std::vector<uint8_t> GLTest::drawnOnBlack(const std::function<void()>& draw, float r, float g,
                                          float b, float a) {
    clearWithShellState();
    zgl::color4f(r, g, b, a);
    draw();
    return readRGB();
}

uint64_t GLTest::frameChecksum() {
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t b : readRGB()) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::vector<int> GLTest::pixelAt(int x, int y) {
    uint8_t p[3] = {0, 0, 0};
    zgl::pixelStorei(zgl::PACK_ALIGNMENT, 1);
    zgl::readPixels(x, context->height() - y - 1, 1, 1, zgl::RGB, zgl::UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

bool GLTest::recordInput(const std::string& path, const std::function<void()>& session) {
    ZRecorder recorder;
    if (!recorder.open(path, nullptr)) return false;
    zktoolkit::setInputObserver([&recorder](const ZInputEvent& e) { recorder.record(e); });
    session();
    // The observer holds a reference to the local recorder, so it must go before this returns.
    zktoolkit::setInputObserver(nullptr);
    return true;
}

void GLTest::expectReplayPaints(ZReplay& replay, const std::vector<std::vector<uint8_t>>& live) {
    zktoolkit::setFrameStartHook([&replay] { replay.deliverUpTo(zktoolkit::framesRun()); });
    for (size_t k = 0; k < live.size(); k++) {
        _execute_frame();
        if (readRGB() != live[k]) {
            ADD_FAILURE() << "frame " << k << " differs";
            // Leaves the loop rather than the function, so the hook, which refers to replay, is
            // still removed.
            break;
        }
    }
    zktoolkit::setFrameStartHook(nullptr);
}
