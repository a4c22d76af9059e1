// The drawing core's shader programs: refused on gl1 with the message and
// nothing else done; on gles3 the compiler's and linker's logs named by
// stage, and the program in use kept by uniforms set on another and
// dropped when it is deleted.
#include <gtest/gtest.h>

#include "zgl/program.h"
#include "zgl/zgl.h"

#include <string>

#include "tests/support/GLFixture.h"
#include "tests/support/Renderers.h"

namespace {

// The pair links because the fragment shader takes no input from this one. Its output uses u, so u
// stays active and has a location.
const char* const kVertex = "#version 300 es\nin vec4 zk_position;\nuniform mat4 zk_projection;\n"
                            "void main() { gl_Position = zk_projection * zk_position; }\n";
const char* const kFragment = "#version 300 es\nprecision highp float;\nuniform float u;\n"
                              "out vec4 c;\nvoid main() { c = vec4(u, 0, 0, 1); }\n";

using ProgramTest = GLTest;

TEST_F(ProgramTest, Gl1RefusesProgramsAndIgnoresTheRest) {
    SKIP_UNLESS_RENDERER(gl1);
    std::string log;
    EXPECT_EQ(zgl::createProgram(kVertex, kFragment, &log), 0u);
    EXPECT_EQ(log, zgl::kProgramsNeedGles3);
    // 7 is a name no createProgram returned; with programs refused, each call below has to pass
    // without effect.
    zgl::useProgram(7);
    EXPECT_EQ(zgl::currentProgram(), 0u);
    EXPECT_EQ(zgl::uniformLocation(7, "u"), -1);
    zgl::uniform1f(7, 0, 1);
    zgl::deleteProgram(7);
}

// Runs on both renderers. Program and location are 0 throughout, so the answer here turns on the
// unit alone: 1 to 15 are accepted.
TEST_F(ProgramTest, TextureUnitsOfAProgramStartAtOne) {
    for (int unit : {-1, 0, 16})
        EXPECT_FALSE(zgl::uniformTexture(0, 0, 1, unit)) << "unit " << unit;
    for (int unit : {1, 15})
        EXPECT_TRUE(zgl::uniformTexture(0, 0, 1, unit)) << "unit " << unit;
}

TEST_F(ProgramTest, LogsNameTheStageThatFailed) {
    SKIP_UNLESS_RENDERER(gles3);
    const std::string bad = "#version 300 es\nvoid main() { undeclared(); }\n";
    // Valid on its own, so it compiles; only linking finds that kVertex writes no unfed.
    const std::string unfed = "#version 300 es\nprecision highp float;\nin vec2 unfed;\n"
                              "out vec4 c;\nvoid main() { c = vec4(unfed, 0, 1); }\n";
    struct Case {
        std::string vertex, fragment, start;
    } cases[] = {{bad, kFragment, "vertex shader: "},
                 {kVertex, bad, "fragment shader: "},
                 {kVertex, unfed, "link: "}};
    for (const Case& c : cases) {
        std::string log;
        EXPECT_EQ(zgl::createProgram(c.vertex, c.fragment, &log), 0u) << c.start;
        // rfind from position 0 can match only at the start, so this is a prefix test. The next
        // line requires some log after the prefix.
        EXPECT_EQ(log.rfind(c.start, 0), 0u) << log;
        EXPECT_GT(log.size(), c.start.size()) << "no log after " << c.start;
    }
}

TEST_F(ProgramTest, TheProgramInUseStaysThroughUniformsAndGoesWithDelete) {
    SKIP_UNLESS_RENDERER(gles3);
    std::string log;
    unsigned a = zgl::createProgram(kVertex, kFragment, &log);
    unsigned b = zgl::createProgram(kVertex, kFragment, &log);
    ASSERT_TRUE(a && b) << log;
    zgl::useProgram(a);
    // GL sets a plain uniform on the program in use, so setting one on b must not leave b in use.
    zgl::uniform1f(b, zgl::uniformLocation(b, "u"), 0.5f);
    EXPECT_EQ(zgl::currentProgram(), a);
    // GL only marks a program in use for deletion, so it has to be dropped from use as well for
    // currentProgram to give 0.
    zgl::deleteProgram(a);
    EXPECT_EQ(zgl::currentProgram(), 0u);
    zgl::deleteProgram(b);
}

} // namespace
