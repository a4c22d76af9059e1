// ZShader and ZScopedShader: on gl1 one line, once, and drawing as before;
// on gles3 the one line of a shader that fails (with its log), the default
// program after it, every kind of uniform and the vertex inputs reaching the
// shader, read back from a triangle drawn through it.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "draw/messages.h"
#include "gfx/ZScopedShader.h"
#include "gfx/ZShader.h"
#include "zgl/program.h"
#include "tests/support/GLFixture.h"
#include "tests/support/Renderers.h"
#include "tests/support/TempDir.h"

namespace {

const int kW = 64, kH = 48;

// A fragment shader of the pass-through vertex shader's inputs: DECLARATIONS
// before main, then out colour c = COLOUR.
std::string fragment(const std::string& declarations, const std::string& colour) {
    return "#version 300 es\nprecision highp float;\nin vec4 vColor;\nin vec2 vTexCoord;\n" +
           declarations + "\nout vec4 c;\nvoid main() { c = " + colour + "; }\n";
}

const std::string kRedShader = fragment("", "vec4(1, 0, 0, 1)");

std::string prefix() {
    return std::string(zktoolkit::programName()) + ": ";
}

class ShaderTest : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        useSize(kW, kH);
        usePixelView();
    }

    // Covers the rectangle x, y, w, h (and more, right and down) with one
    // triangle. Two triangles making a rectangle take llvmpipe's rectangle
    // path, which (Mesa 22.3) can read a uniform wrongly after a change of
    // program.
    static void cover(float x, float y, float w, float h) {
        zgl::begin(zgl::TRIANGLES);
        zgl::vertex2f(x, y);
        zgl::vertex2f(x + 2 * w, y);
        zgl::vertex2f(x, y + 2 * h);
        zgl::end();
    }

    // The frame after all of it is covered in the colour (r, g, b), drawn on
    // black (channels whole in 8 bits: llvmpipe rounds a half either way
    // from one draw to the next).
    static std::vector<uint8_t> covered(float r = 0.2f, float g = 0.6f, float b = 0.8f) {
        return drawnOnBlack([] { cover(0, 0, kW, kH); }, r, g, b);
    }

    // Each channel of the pixel at (x, y) within one step of want.
    static void expectPixel(int x, int y, const std::vector<int>& want) {
        std::vector<int> got = pixelAt(x, y);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(got[k], want[k], 1) << "channel " << k << " at (" << x << ", " << y << ")";
    }
};

TEST_F(ShaderTest, OnGl1SaysOnceThatShadersNeedGles3AndDrawsAsBefore) {
    SKIP_UNLESS_RENDERER(gl1);
    std::vector<uint8_t> plain = covered();
    testing::internal::CaptureStderr();
    ZShader first(ZShader::kPassThroughVertex, kRedShader);
    ZShader second(ZShader::kPassThroughVertex, kRedShader);
    EXPECT_FALSE(first.ok());
    EXPECT_EQ(first.program(), 0u);
    second.set("time", 1.5f);
    second.set("mouse", 3.0f, 4.0f);
    std::vector<uint8_t> guarded;
    {
        ZScopedShader use(first);
        ZScopedShader again(second);
        guarded = covered();
        EXPECT_EQ(zgl::currentProgram(), 0u);
    }
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, prefix() + "shaders need ZK_RENDERER=gles3 (the renderer is gl1); drawing "
                               "goes on without them\n");
    EXPECT_TRUE(guarded == plain) << "the guard changed what gl1 draws";
}

// What a shader that fails says, and that drawing goes on without it.
TEST_F(ShaderTest, AFailureIsOneLineWithTheLogAndTheGuardDrawsWithTheDefaultProgram) {
    SKIP_UNLESS_RENDERER(gles3);
    TempDir dir("shader");
    const std::string missing = dir.string() + "/missing.frag";
    const std::string large = dir.string() + "/large.frag";
    std::ofstream(large) << std::string(ZShader::kMaxFileBytes + 1, ' ');
    struct Case {
        const char* what;
        std::function<ZShader()> make;
        std::string start, inLog;
    } cases[] = {
        {"vertex", [] { return ZShader("#version 300 es\nvoid main() { gl_Position = nope; }\n",
                                       kRedShader); },
         prefix() + "a shader failed (vertex shader: ", "nope"},
        {"fragment, two errors on two lines",
         [] { return ZShader(ZShader::kPassThroughVertex, fragment("", "vec4(nope) + oops")); },
         prefix() + "a shader failed (fragment shader: ", "oops"},
        {"link", [] { return ZShader(ZShader::kPassThroughVertex, fragment("in vec3 unfed;",
                                                                           "vec4(unfed, 1)")); },
         prefix() + "a shader failed (link: ", "unfed"},
        {"unreadable file", [&] { return ZShader::fromFiles(missing, missing); },
         prefix() + "cannot read the shader file " + missing, ": No such file or directory"},
        {"a directory", [&] { return ZShader::fromFiles(dir.string(), dir.string()); },
         prefix() + "cannot read the shader file " + dir.string(), ": not a regular file"},
        {"a file over the limit", [&] { return ZShader::fromFiles(large, large); },
         prefix() + "cannot read the shader file " + large, ": larger than 1048576 bytes"},
    };
    std::vector<uint8_t> plain = covered();
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        ZShader shader = c.make();
        std::vector<uint8_t> guarded;
        {
            ZScopedShader use(shader);
            EXPECT_EQ(zgl::currentProgram(), 0u);
            guarded = covered();
        }
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(shader.ok());
        EXPECT_EQ(said.rfind(c.start, 0), 0u) << said;
        EXPECT_NE(said.find(c.inLog), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "not one line: " << said;
        EXPECT_NE(said.find("; drawing goes on without it\n"), std::string::npos) << said;
        EXPECT_TRUE(guarded == plain) << "a failed shader changed the drawing";
    }
}

TEST_F(ShaderTest, UniformsOfEachKindReachTheProgram) {
    SKIP_UNLESS_RENDERER(gles3);
    unsigned texture = 0;
    const unsigned char texels[4 * 4] = {30, 160, 220, 255, 30, 160, 220, 255,
                                         30, 160, 220, 255, 30, 160, 220, 255};
    zgl::genTextures(1, &texture);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::NEAREST);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::NEAREST);
    zgl::texImage2D(zgl::TEXTURE_2D, 0, zgl::RGBA, 2, 2, 0, zgl::RGBA, zgl::UNSIGNED_BYTE, texels);
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    // A translation, column-major: only its last column moves the origin.
    const float translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.2f, 0.4f, 0.6f, 1};
    struct Case {
        const char* declaration;
        const char* colour;
        std::function<void(ZShader&)> set;
        std::vector<int> want;
    } cases[] = {
        {"uniform float u;", "vec4(u, 0, 0, 1)", [](ZShader& s) { s.set("u", 0.4f); }, {102, 0, 0}},
        {"uniform float u;", "vec4(u, 0, 0, 1)", [](ZShader& s) { s.set("u", 0.8); }, {204, 0, 0}},
        {"uniform int u;", "vec4(float(u) / 255.0, 0, 0, 1)", [](ZShader& s) { s.set("u", 51); },
         {51, 0, 0}},
        {"uniform vec2 u;", "vec4(u, 0, 1)", [](ZShader& s) { s.set("u", 0.2f, 0.6f); },
         {51, 153, 0}},
        {"uniform vec3 u;", "vec4(u, 1)", [](ZShader& s) { s.set("u", 0.2f, 0.4f, 0.8f); },
         {51, 102, 204}},
        {"uniform vec4 u;", "vec4(u.x, u.y, u.z * u.w, 1)",
         [](ZShader& s) { s.set("u", 0.2f, 0.4f, 0.8f, 0.5f); }, {51, 102, 102}},
        {"uniform mat4 u;", "u * vec4(0, 0, 0, 1)",
         [&](ZShader& s) { s.setMatrix("u", translation); }, {51, 102, 153}},
        {"uniform sampler2D u;", "texture(u, vec2(0.5))",
         [&](ZShader& s) { s.setTexture("u", texture, 2); }, {30, 160, 220}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.declaration);
        ZShader shader(ZShader::kPassThroughVertex, fragment(c.declaration, c.colour));
        ASSERT_TRUE(shader.ok());
        c.set(shader);
        {
            ZScopedShader use(shader);
            covered();
        }
        expectPixel(kW / 2, kH / 2, c.want);
    }
    zgl::deleteTextures(1, &texture);
}

// A uniform set while another program draws reaches its own; one set between
// two draws leaves the first as it was drawn.
TEST_F(ShaderTest, AUniformTakesEffectForWhatIsDrawnAfterIt) {
    SKIP_UNLESS_RENDERER(gles3);
    ZShader red(ZShader::kPassThroughVertex, fragment("uniform float u;", "vec4(u, 0, 0, 1)"));
    ZShader other(ZShader::kPassThroughVertex, kRedShader);
    ASSERT_TRUE(red.ok() && other.ok());
    drawnOnBlack([&] {
        ZScopedShader use(other);
        red.set("u", 0.2f); // red is not in use
        ZScopedShader inner(red);
        cover(0, 0, kW / 2.0f, kH);
        red.set("u", 0.8f);
        cover(kW / 2.0f, 0, kW / 2.0f, kH); // over the first's right part
    });
    expectPixel(kW / 4, kH / 2, {51, 0, 0});
    expectPixel(3 * kW / 4, kH / 2, {204, 0, 0});
}

// zk_color, zk_texCoord, zk_texture and zk_projection as the toolkit hands them.
TEST_F(ShaderTest, TheVertexInputsReachTheShader) {
    SKIP_UNLESS_RENDERER(gles3);
    unsigned texture = 0;
    const unsigned char texels[4 * 4] = {200, 40, 90, 255, 200, 40, 90, 255,
                                         200, 40, 90, 255, 200, 40, 90, 255};
    zgl::genTextures(1, &texture);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::NEAREST);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::NEAREST);
    zgl::texImage2D(zgl::TEXTURE_2D, 0, zgl::RGBA, 2, 2, 0, zgl::RGBA, zgl::UNSIGNED_BYTE, texels);
    struct Case {
        const char *declaration, *colour;
        std::vector<int> want;
    } cases[] = {
        {"", "vColor", {51, 153, 204}},
        {"", "vec4(vTexCoord, 0, 1)", {64, 191, 0}},
        {"uniform sampler2D zk_texture;", "texture(zk_texture, vTexCoord)", {200, 40, 90}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.colour);
        ZShader shader(ZShader::kPassThroughVertex, fragment(c.declaration, c.colour));
        ASSERT_TRUE(shader.ok());
        drawnOnBlack(
            [&] {
                ZScopedShader use(shader);
                zgl::bindTexture(zgl::TEXTURE_2D, texture);
                zgl::texCoord2f(0.25f, 0.75f);
                // The top-left half of the frame: the projection put it there.
                cover(0, 0, kW / 2.0f, kH / 2.0f);
            },
            0.2f, 0.6f, 0.8f);
        expectPixel(kW / 4, kH / 4, c.want);
        expectPixel(3 * kW / 4, 3 * kH / 4, {0, 0, 0});
    }
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    zgl::deleteTextures(1, &texture);
}

TEST_F(ShaderTest, FromFilesCompilesWhatTheFilesHold) {
    SKIP_UNLESS_RENDERER(gles3);
    TempDir dir("shader");
    const std::string vertex = dir.string() + "/pass.vert", fragmentFile = dir.string() + "/red.frag";
    std::ofstream(vertex) << ZShader::kPassThroughVertex;
    std::ofstream(fragmentFile) << kRedShader;
    ZShader shader = ZShader::fromFiles(vertex, fragmentFile);
    ASSERT_TRUE(shader.ok());
    {
        ZScopedShader use(shader);
        covered(0, 0, 1);
    }
    expectPixel(kW / 2, kH / 2, {255, 0, 0});
}

TEST_F(ShaderTest, GuardsPutBackTheProgramInForceBefore) {
    SKIP_UNLESS_RENDERER(gles3);
    ZShader outer(ZShader::kPassThroughVertex, kRedShader);
    ZShader inner(ZShader::kPassThroughVertex, kRedShader);
    ASSERT_TRUE(outer.ok() && inner.ok());
    {
        ZScopedShader a(outer);
        {
            ZScopedShader b(inner);
            EXPECT_EQ(zgl::currentProgram(), inner.program());
        }
        EXPECT_EQ(zgl::currentProgram(), outer.program());
    }
    EXPECT_EQ(zgl::currentProgram(), 0u);
}

// A shader moved keeps its program; the one moved from has none, and a
// texture unit out of range is said once.
TEST_F(ShaderTest, MovedShadersAndUnitsOutOfRange) {
    SKIP_UNLESS_RENDERER(gles3);
    ZShader made(ZShader::kPassThroughVertex, fragment("uniform sampler2D t;", "texture(t, vTexCoord)"));
    ASSERT_TRUE(made.ok());
    unsigned program = made.program();
    ZShader moved(std::move(made));
    EXPECT_EQ(moved.program(), program);
    EXPECT_FALSE(made.ok());
    testing::internal::CaptureStderr();
    moved.setTexture("t", 0, 0);
    moved.setTexture("t", 0, 16);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, prefix() + "the texture t of a shader is on unit 0, but shaders have units 1 "
                               "to 15\n");
}

} // namespace
