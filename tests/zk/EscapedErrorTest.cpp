// What run() makes of an exception that escapes a sketch's hooks: one line
// on standard error starting with the program's name, nothing on standard
// output, and status 1, offscreen and in a window alike; never a terminate.
#include <gtest/gtest.h>

#include <Magick++.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/LimitedRun.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

struct Case {
    const char* what;
    const char* fault;
    const char* file;     // in the test's directory: big.png, huge.png, tiny.png, text.png or none.png
    const char* expected; // what the line says after "zk_fault_sketch: " (the file as FILE)
};

const Case kCases[] = {
    // loadFile takes sides up to the driver's largest texture (16384 on
    // llvmpipe), the older calls up to 1024.
    {"a file too large for a texture", "load-file", "huge.png",
     "cannot load image FILE: too large (40000x2 pixels; a side may be at most "},
    {"a file too small for a texture", "load-file", "tiny.png",
     "cannot load image FILE: too small (1x1 pixels; a texture needs a side of 2)"},
    {"a missing file", "load-file", "none.png", "cannot load image FILE: no such file"},
    {"a file that is no image", "load-file", "text.png", "cannot load image FILE: not an image ("},
    {"the int 0 of the older constructor", "construct", "big.png",
     "stopped by an uncaught int 0 (ZImage's error for an image that cannot be a texture"},
    {"the older constructor on a missing file", "construct", "none.png",
     "cannot load image FILE: no such file"},
    {"an int of the sketch's own", "int", "", "stopped by an uncaught int 7"},
    {"a type of the sketch's own", "custom", "",
     "stopped by an uncaught exception of type (anonymous namespace)::SketchTrouble"},
};

// Misuses of the toolkit's calls (tests/sketches/faults.cpp says what each
// does), run offscreen under a memory limit and a time limit: each ends with
// its status and one line, or none, instead of allocating without bound or
// blocking.
struct Misuse {
    const char* what;
    const char* fault;
    const char* file; // in the test's directory, or an absolute path; DIR: the directory
    int status;
    const char* line;    // after "zk_fault_sketch: " (the file as FILE); "" for no line
    const char* gl1Line; // the line on gl1 where it differs, else null
    const char* out;     // standard output
};

const char* const kNoShaders =
    "shaders need ZK_RENDERER=gles3 (the renderer is gl1); drawing goes on without them";

const Misuse kMisuses[] = {
    {"a circle of 1e8 segments", "circle", "", 0, "", nullptr, ""},
    {"an ellipse outline of INT_MAX segments", "ellipse-outline", "", 0, "", nullptr, ""},
    {"an arc of INT_MAX segments", "arc", "", 0, "", nullptr, ""},
    {"a regular polygon of INT_MAX sides", "polygon-sides", "", 0, "", nullptr, ""},
    {"a rounded rectangle of INT_MAX segments", "rounded-rect", "", 0, "", nullptr, ""},
    {"a rounded outline of 1e8 segments", "rounded-outline", "", 0, "", nullptr, ""},
    {"a self-crossing scribble of 3,000 points", "scribble", "", 0,
     "a polygon of 3000 points crossing itself more than 33333 times is not drawn (its "
     "crossings times its points may be at most 100000000)",
     nullptr, ""},
    {"a shader file that is a device", "shader-file", "/dev/zero", 0,
     "cannot read the shader file FILE: not a regular file; drawing goes on without it",
     kNoShaders, ""},
    {"a shader file that is a directory", "shader-file", "/", 0,
     "cannot read the shader file FILE: not a regular file; drawing goes on without it",
     kNoShaders, ""},
    {"loadFile of a FIFO", "load-file", "fifo.png", 1,
     "cannot load image FILE: not a regular file", nullptr, ""},
    {"the constructor on a FIFO", "construct", "fifo.png", 1,
     "cannot load image FILE: not a regular file", nullptr, ""},
    {"a sequence whose first frame is a FIFO", "sequence", "fifo%d.png", 1,
     "cannot load image DIR/fifo1.png: not a regular file", nullptr, ""},
    {"an msl: name", "load-file", "msl:DIR/big.png", 1, "cannot load image FILE: no such file",
     nullptr, ""},
    {"a text: name", "construct", "text:DIR/text.png", 1, "cannot load image FILE: no such file",
     nullptr, ""},
    {"a file of text", "construct", "text.png", 1,
     "cannot load image FILE: not an image (not a PNG, JPEG, GIF, BMP, TIFF or WebP file)",
     nullptr, ""},
    {"loadMemory of a null buffer", "memory-null", "", 1,
     "cannot load image from memory: no pixels (a null buffer for 4x4 pixels)", nullptr, ""},
    {"loadMemory of 0 x 0 pixels", "memory-empty", "", 1,
     "cannot load image from memory: no pixels (0x0 pixels asked for)", nullptr, ""},
    {"loadMemory of a negative width", "memory-negative", "", 1,
     "cannot load image from memory: no pixels (-4x4 pixels asked for)", nullptr, ""},
    {"loadMemory of a side over 1024", "memory-large", "", 1,
     "stopped by an uncaught int 0 (ZImage's error for an image that cannot be a texture",
     nullptr, ""},
    {"a font of pixel size 0", "font-size", "", 0,
     "cannot open font media/usethis.ttf: a pixel size of 0 (it must be 1 to 4096); its text "
     "is not drawn",
     nullptr, "error opening font: a pixel size of 0 (it must be 1 to 4096)\n"},
};

class EscapedError : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }

    void SetUp() override {
        Magick::Image(Magick::Geometry(1500, 20), Magick::Color("orange"))
            .write(dir.string() + "/big.png");
        Magick::Image(Magick::Geometry(40000, 2), Magick::Color("orange"))
            .write(dir.string() + "/huge.png");
        Magick::Image(Magick::Geometry(1, 1), Magick::Color("orange"))
            .write(dir.string() + "/tiny.png");
        std::ofstream(dir.path() / "text.png") << "not an image\n";
        mkfifo((dir.string() + "/fifo.png").c_str(), 0600);
        mkfifo((dir.string() + "/fifo1.png").c_str(), 0600);
    }

    // The sketch with ZK_FAULT and ZK_FAULT_FILE set, in a window under an
    // X server of its own when `window`, else offscreen for a few frames.
    ProgramRun run(const Case& c, bool window) {
        std::string env = std::string("ZK_FAULT=") + c.fault + " ZK_FAULT_FILE=" + file(c);
        // In a window, under the leak checker, the X and GL drivers' own
        // allocations (in libraries unloaded by then) are reported at exit
        // whichever way the program ends; they are not this test's. The
        // server does not reset when the sketch leaves: a reset signals
        // xvfb-run while it cleans up, and it then reports its clean-up failed.
        if (window)
            return runProgram("xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' " ZK_FAULT_SKETCH,
                              "", 120,
                              env + " ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0");
        return runProgram(ZK_FAULT_SKETCH, "--frames " + dir.string() + "/frames --count 4", 120,
                          env);
    }

    std::string file(const Case& c) const { return named(c.file); }
    std::string named(const char* file) const {
        std::string name = file;
        if (size_t at = name.find("DIR"); at != std::string::npos)
            return name.replace(at, 3, dir.string());
        return *file != '/' && *file ? dir.string() + "/" + file : file;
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
    Case caught{"caught", "caught", "huge.png", ""};
    ProgramRun r = run(caught, false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(withoutProgress(r.err), "");
}

TEST_F(EscapedError, MisusesEndInTheirLineOrNoneWithinAMemoryLimit) {
    const char* renderer = std::getenv("ZK_RENDERER");
    bool gl1 = !renderer || std::string(renderer) != "gles3";
    for (const Misuse& m : kMisuses) {
        SCOPED_TRACE(m.what);
        std::string env = std::string("ZK_FAULT=") + m.fault + " ZK_FAULT_FILE='" + named(m.file) +
                          "'";
        ProgramRun r = runProgramWithin(
            1536, ZK_FAULT_SKETCH, "--frames " + dir.string() + "/frames --count 4", 120, env);
        EXPECT_EQ(r.status, m.status) << r.err;
        EXPECT_EQ(r.out, m.out);
        std::string line = gl1 && m.gl1Line ? m.gl1Line : m.line;
        if (size_t at = line.find("FILE"); at != std::string::npos)
            line.replace(at, 4, named(m.file));
        if (size_t at = line.find("DIR"); at != std::string::npos)
            line.replace(at, 3, dir.string());
        std::string err = withoutProgress(r.err);
        if (line.empty()) {
            EXPECT_EQ(err, "");
            continue;
        }
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(err.rfind("zk_fault_sketch: " + line, 0), 0u) << r.err;
    }
}

} // namespace

