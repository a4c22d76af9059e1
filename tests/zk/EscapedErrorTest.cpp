// What run() makes of an exception that escapes a sketch's hooks: one line
// on standard error starting with the program's name, nothing on standard
// output, and status 1, offscreen and in a window alike; never a terminate.
#include <gtest/gtest.h>

#include <Magick++.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

struct Case {
    const char* what;
    const char* fault;
    const char* file;     // in the test's directory: big.png, tiny.png, text.png or none.png
    const char* expected; // what the line says after "zk_fault_sketch: " (the file as FILE)
};

const Case kCases[] = {
    {"a file too large for a texture", "load-file", "big.png",
     "cannot load image FILE: too large (1500x20 pixels; a side may be at most 1024)"},
    {"a file too small for a texture", "load-file", "tiny.png",
     "cannot load image FILE: too small (1x1 pixels; a texture needs a side of 2)"},
    {"a missing file", "load-file", "none.png", "cannot load image FILE: unreadable ("},
    {"a file that is no image", "load-file", "text.png", "cannot load image FILE: unreadable ("},
    {"the int 0 of the older constructor", "construct", "big.png",
     "stopped by an uncaught int 0 (ZImage's error for an image that cannot be a texture"},
    {"the image library's exception", "construct", "none.png", ""},
    {"an int of the sketch's own", "int", "", "stopped by an uncaught int 7"},
    {"a type of the sketch's own", "custom", "",
     "stopped by an uncaught exception of type (anonymous namespace)::SketchTrouble"},
};

class EscapedError : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }

    void SetUp() override {
        Magick::Image(Magick::Geometry(1500, 20), Magick::Color("orange"))
            .write(dir.string() + "/big.png");
        Magick::Image(Magick::Geometry(1, 1), Magick::Color("orange"))
            .write(dir.string() + "/tiny.png");
        std::ofstream(dir.path() / "text.png") << "not an image\n";
    }

    // The sketch with ZK_FAULT and ZK_FAULT_FILE set, in a window under an
    // X server of its own when `window`, else offscreen for a few frames.
    ProgramRun run(const Case& c, bool window) {
        std::string env = std::string("ZK_FAULT=") + c.fault + " ZK_FAULT_FILE=" + file(c);
        // In a window, under the leak checker, the X and GL drivers' own
        // allocations (in libraries unloaded by then) are reported at exit
        // whichever way the program ends; they are not this test's.
        if (window)
            return runProgram("xvfb-run -a " ZK_FAULT_SKETCH, "", 120,
                              env + " ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0");
        return runProgram(ZK_FAULT_SKETCH, "--frames " + dir.string() + "/frames --count 4", 120,
                          env);
    }

    std::string file(const Case& c) const { return *c.file ? dir.string() + "/" + c.file : ""; }

    // Standard error less the progress lines of --frames ("NAME: frame 2 of 4").
    static std::string withoutProgress(const std::string& err) {
        std::string kept;
        for (size_t at = 0; at < err.size();) {
            size_t end = std::min(err.find('\n', at), err.size() - 1) + 1;
            std::string line = err.substr(at, end - at);
            if (line.find(": frame ") == std::string::npos) kept += line;
            at = end;
        }
        return kept;
    }

    void expectOneLine(const Case& c, const ProgramRun& r) {
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        std::string err = withoutProgress(r.err);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << r.err;
        ASSERT_EQ(err.rfind("zk_fault_sketch: ", 0), 0u) << r.err;
        std::string expected = c.expected;
        if (size_t at = expected.find("FILE"); at != std::string::npos)
            expected.replace(at, 4, file(c));
        EXPECT_EQ(err.compare(17, expected.size(), expected), 0) << r.err;
    }

    TempDir dir{"zk-escaped"};
};

TEST_F(EscapedError, OffscreenIsOneLineAndStatusOne) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        expectOneLine(c, run(c, false));
    }
}

TEST_F(EscapedError, InTheWindowIsOneLineAndStatusOne) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        expectOneLine(c, run(c, true));
    }
}

TEST_F(EscapedError, ASketchThatCatchesTheImageErrorRunsOn) {
    Case caught{"caught", "caught", "big.png", ""};
    ProgramRun r = run(caught, false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(withoutProgress(r.err), "");
}

} // namespace
