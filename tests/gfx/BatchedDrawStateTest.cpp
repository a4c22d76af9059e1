// The batched drawing calls leave the GL state as they found it: texture
// and buffer bindings, client arrays and their pointers, matrix mode and
// stacks, blending and depth settings, pixel storage, and the colour
// (except after outline text, whose vertices carry their own colour).
#include <gtest/gtest.h>

#include "zgl/zgl.h"
#include <Magick++.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/ZImage.h"
#include "gfx/ZImageBatch.h"
#include "gfx/ZelkFont.h"
#include "gfx/shapes.h"
#include "tests/support/GLFixture.h"
#include "tests/support/GLStateSnapshot.h"

namespace {

// Each case draws from a deliberately unusual GL state and compares a snapshot taken before the
// call with one taken after it. Magick is initialised once for the whole suite, before a test
// makes a ZImage.
class BatchedDrawState : public GLTest {
  protected:
    static void SetUpTestSuite() { Magick::InitializeMagick(nullptr); }
};

TEST_F(BatchedDrawState, EachCallLeavesTheStateItFound) {
    ZelkFont bitmap("media/usethis.ttf", 24, 1, 1, 1);
    ZelkFont outline("media/fonts/stencil.ttf", 30, 0, 1, 1);
    std::vector<unsigned char> rgb(8 * 8 * 3, 200);
    ZImage image;
    image.loadMemory(rgb.data(), 8, 8);
    ZImageBatch batch(image);
    batch.add(10, 10);
    batch.add(30, 12, 16);

    struct Case {
        const char* name;
        std::function<void()> draw;
        // True leaves the current colour out of the comparison; it is passed on negated.
        bool setsColor;
    } cases[] = {
        {"drawString, first call (makes the atlas)", [&] { bitmap.drawString("Ab\nc", 30, 1); },
         false},
        {"drawString", [&] { bitmap.drawString("Ab\nc", 30, 1); }, false},
        {"drawStringBoxWrap", [&] { bitmap.drawStringBoxWrap("ab cd ef", 30, 1, 60, 0, 0); },
         false},
        {"drawStringFittedBox", [&] { bitmap.drawStringFittedBox("Abc", 300, 40); }, false},
        {"drawString, outline mode", [&] { outline.drawString("Ab\nc", 30, 1); }, true},
        {"drawStringBoxWrap, outline mode",
         [&] { outline.drawStringBoxWrap("ab cd", 30, 1, 40, 0, 0); }, true},
        {"ZImageBatch::draw", [&] { batch.draw(); }, false},
        {"drawCircle", [] { zktoolkit::drawCircle(20, 20, 15); }, false},
        {"drawPolygon (tessellated)",
         [] {
             zktoolkit::drawPolygon({{0, 0}, {40, 0}, {20, 10}, {40, 40}, {0, 40}});
         },
         false},
        {"drawRoundedRectOutline", [] { zktoolkit::drawRoundedRectOutline(0, 0, 60, 40, 8, 3); },
         false},
    };

    // A caller's state that differs from every default the calls touch.
    unsigned texture = 0, buffer = 0;
    zgl::genTextures(1, &texture);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::genBuffers(1, &buffer);
    zgl::bindBuffer(zgl::ARRAY_BUFFER, buffer);
    zgl::bufferData(zgl::ARRAY_BUFFER, 64, nullptr, zgl::STATIC_DRAW);
    zgl::enableClientState(zgl::VERTEX_ARRAY);
    // With a buffer bound, the last argument is a byte offset, not an address. Four vertices fill
    // the 64 bytes exactly: the last starts at 4 + 3 * 16 = 52 and takes 12.
    zgl::vertexPointer(3, zgl::FLOAT, 16, reinterpret_cast<void*>(4)); // in the buffer
    // A pointer call records the binding in force, so the buffer is unbound for colors to count as
    // client memory.
    zgl::bindBuffer(zgl::ARRAY_BUFFER, 0);
    static float colors[16];
    zgl::colorPointer(4, zgl::FLOAT, 0, colors); // set, not enabled
    // Bound again so that every case starts with a buffer in force, which would turn client
    // pointers into offsets.
    zgl::bindBuffer(zgl::ARRAY_BUFFER, buffer);
    zgl::pixelStorei(zgl::UNPACK_ALIGNMENT, 2);
    zgl::enable(zgl::BLEND);
    zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
    zgl::color4f(0.5f, 0.25f, 1, 0.75f);

    // The order matters: the first case makes the atlas that the second finds ready.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outline cases leave another colour behind, so the known one is set again before each
        // snapshot.
        zgl::color4f(0.5f, 0.25f, 1, 0.75f);
        GLStateSnapshot before = GLStateSnapshot::read();
        inFrame([&] {
            zgl::pushMatrix();
            zgl::translatef(100, 100, 0);
            c.draw();
            zgl::popMatrix();
        });
        expectSameState(before, GLStateSnapshot::read(), c.name, !c.setsColor);
    }
    // Unbinding comes first, or the null pointers below would be recorded as offsets into this
    // buffer.
    zgl::bindBuffer(zgl::ARRAY_BUFFER, 0);
    zgl::disableClientState(zgl::VERTEX_ARRAY);
    zgl::vertexPointer(4, zgl::FLOAT, 0, nullptr);
    zgl::colorPointer(4, zgl::FLOAT, 0, nullptr);
    zgl::pixelStorei(zgl::UNPACK_ALIGNMENT, 4);
    zgl::deleteBuffers(1, &buffer);
    zgl::deleteTextures(1, &texture);
}

// Outline text leaves the colour its vertices carry, as its lists do.
TEST_F(BatchedDrawState, OutlineTextLeavesTheColourOfItsLists) {
    ZelkFont outline("media/fonts/stencil.ttf", 30, 0, 1, 1);
    std::vector<float> color[2];
    // The flag is also the index: lists fill color[1], then the other path fills color[0].
    for (bool lists : {true, false}) {
        outline.drawGlyphLists = lists;
        // Without this reset the second pass would start from the colour the first left, and could
        // match it without setting any.
        zgl::color4f(0.5f, 0.25f, 1, 0.75f);
        inFrame([&] { outline.drawString("Ab", 30, 1); });
        color[lists].resize(4);
        zgl::getFloatv(zgl::CURRENT_COLOR, color[lists].data());
    }
    EXPECT_EQ(color[0], color[1]);
}

} // namespace
