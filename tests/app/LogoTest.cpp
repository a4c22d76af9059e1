// The logo phase and the painter's fonts.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Global.h"
#include "gfx/ZelkFont.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "shell/input.h"
#include "shell/shell.h"

namespace {

class Logo : public GLTest {
  protected:
    // The first frame makes the shared font and the painter.
    Global& start() {
        _execute_frame();
        EXPECT_NE(instance, nullptr);
        return *instance;
    }

    static std::vector<FeedbackPrimitive> logoAt(Global& g, int ticks) {
        zktoolkit::_ticks = ticks;
        return captureInFrame([&] { g.drawLogo(); });
    }

    static bool isBright(const FeedbackPrimitive& p) {
        return std::abs(p.vertices[0].a - 0.7f) < 0.01f;
    }
    static bool isFaint(const FeedbackPrimitive& p) {
        const FeedbackVertex& v = p.vertices[0];
        return std::abs(v.a - 0.02f) < 0.005f && v.r > 0.99f && std::abs(v.g - 0.9f) < 0.01f &&
               v.b < 0.01f;
    }

    // The centre x of the first and of the last primitive of the bright
    // copy: a piece of its V and a piece of its X.
    static std::vector<float> brightEnds(const std::vector<FeedbackPrimitive>& prims) {
        std::vector<float> centres;
        for (const auto& p : prims) {
            if (!isBright(p)) continue;
            float sum = 0;
            for (const auto& v : p.vertices)
                sum += v.x;
            centres.push_back(sum / p.vertices.size());
        }
        if (centres.size() < 2) return {};
        return {centres.front(), centres.back()};
    }

    static void expectSamePicture(const std::vector<FeedbackPrimitive>& a,
                                  const std::vector<FeedbackPrimitive>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); i++) {
            ASSERT_EQ(a[i].vertices.size(), b[i].vertices.size());
            for (size_t k = 0; k < a[i].vertices.size(); k++) {
                ASSERT_NEAR(a[i].vertices[k].x, b[i].vertices[k].x, 0.05) << i;
                ASSERT_NEAR(a[i].vertices[k].y, b[i].vertices[k].y, 0.05) << i;
            }
        }
    }
};

TEST_F(Logo, ThePainterLoadsScriptThenStencil) {
    Global& g = start();
    ASSERT_EQ(g.fonts.size(), 2u);
    const char* names[] = {"DancingScript", "Allerta-Stencil"};
    for (int i = 0; i < 2; i++) {
        ASSERT_NE(g.fonts[i]->face, nullptr) << i;
        EXPECT_EQ(std::string(FT_Get_Postscript_Name(g.fonts[i]->face)), names[i]);
        EXPECT_EQ(g.fonts[i]->size, 80);
        EXPECT_NE(g.fonts[i]->glyphTexture[(int)'V'], 0u); // bitmap mode
    }
    ASSERT_NE(zktoolkit::getFont(), nullptr);
    EXPECT_EQ(zktoolkit::getFont()->size, 160);
    EXPECT_EQ(std::string(FT_Get_Postscript_Name(zktoolkit::getFont()->face)), "DejaVuSans-Bold");
    g.releaseFonts();
    EXPECT_TRUE(g.fonts.empty());
}

TEST_F(Logo, FourHundredCopiesOneBright) {
    Global& g = start();
    auto prims = logoAt(g, 0);
    int bright = 0, faint = 0;
    for (const auto& p : prims) {
        bright += isBright(p);
        faint += isFaint(p);
    }
    EXPECT_EQ(bright + faint, (int)prims.size()); // nothing else
    EXPECT_EQ(bright, 6);                         // V, U and X, two triangles each
    EXPECT_GT(faint, 6 * 100);
    int depth = 0;
    zgl::getIntegerv(zgl::MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);

    // Unrotated at tick 0: the bright word reads left to right around the
    // window's centre.
    std::vector<float> x = brightEnds(prims);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_LT(x[0], x[1]);
    EXPECT_NEAR((x[0] + x[1]) / 2, 720, 200);
}

TEST_F(Logo, TurnsOneDegreePerTick) {
    Global& g = start();
    auto at0 = logoAt(g, 0);
    // Half a turn: the word is seen from behind, so it reads right to left.
    std::vector<float> x = brightEnds(logoAt(g, 180));
    ASSERT_EQ(x.size(), 2u);
    EXPECT_GT(x[0], x[1]);
    // A full turn, from any angle, gives the same picture; one degree does not.
    expectSamePicture(logoAt(g, 360), at0);
    expectSamePicture(logoAt(g, 390), logoAt(g, 30));
    auto at1 = logoAt(g, 1);
    ASSERT_FALSE(at1.empty());
    EXPECT_GT(std::abs(at1[0].vertices[0].x - at0[0].vertices[0].x), 0.5f);
}

TEST_F(Logo, IsDrawnBeforeTheStrokesSoTheyCoverIt) {
    Global& g = start();
    keyboardDown('l', 0, 0);
    mouseFunc(0, 0, 600, 450);
    for (int i = 0; i < 3; i++) {
        mouseMotionFunc(600 + 60 * i, 450 + 20 * i);
        _execute_frame();
    }
    mouseFunc(0, 1, 760, 490);
    auto prims = captureInFrame([&] { g.loop(); });
    size_t lastLogo = 0, firstOther = prims.size();
    for (size_t i = 0; i < prims.size(); i++) {
        if (isBright(prims[i]) || isFaint(prims[i]))
            lastLogo = i;
        else if (firstOther == prims.size())
            firstOther = i;
    }
    ASSERT_LT(firstOther, prims.size()); // the stroke and its stamps were drawn
    EXPECT_LT(lastLogo, firstOther);
}

TEST_F(Logo, WithAFontThatDidNotOpenDrawsNothing) {
    Global& g = start();
    delete zktoolkit::font;
    testing::internal::CaptureStdout();
    zktoolkit::font = new ZelkFont("media/missing.ttf", 160, 1, 1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error opening font: 1\n");
    EXPECT_TRUE(logoAt(g, 10).empty());
    g.showLogo = true;
    _execute_frame();
    EXPECT_EQ(zgl::getError(), (zgl::Enum)zgl::NO_ERROR);
    delete zktoolkit::font;
    zktoolkit::font = nullptr;
}

} // namespace
