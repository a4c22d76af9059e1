// The styled shapes: each the picture of its drawX call in the fill colour
// and its outline call over it in the stroke colour and weight, parts off
// left out, GL's current colour and the drawX calls untouched by the style.
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "gfx/ZStyle.h"
#include "gfx/shapes.h"
#include "tests/support/GLFixture.h"

namespace {

using namespace zktoolkit;

// Checks styled drawing by comparing whole frames. A table of shapes pairs each styled call with
// the explicit calls that should give the same picture; one test crosses it with a table of style
// settings, drawing the expected frame first and the styled one after it. Every frame goes through
// picture(), which fixes background, blending and current colour, so only the drawing and the
// style can differ. The style is state outside the fixture, so it is put back to its default
// around each test. Two further tests read back the stored colours and check that explicit calls
// disregard them.
const ZColor kFill(1, 0.5f, 0, 1), kStroke(0, 0.25f, 1, 0.5f);
// The half-transparent stroke over an opaque fill makes the order visible: where they overlap,
// stroke last gives (0.5, 0.375, 0.5), while fill last would leave plain (1, 0.5, 0).
const float kWeight = 7;

class StyledShapesTest : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        useSize(320, 240);
        setStyle(ZStyle());
    }
    void TearDown() override {
        // The style outlives the test object, so without this a later test would start with the
        // last colours and weight set here.
        setStyle(ZStyle());
        GLTest::TearDown();
    }
    // The picture of draw on black, blending by alpha as the shell does.
    static std::vector<uint8_t> picture(const std::function<void()>& draw) {
        zgl::clearColor(0, 0, 0, 1);
        zgl::clear(zgl::COLOR_BUFFER_BIT);
        zgl::enable(zgl::BLEND);
        zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
        // Opaque green differs from the fill and stroke colours used in the picture comparisons,
        // so a call that wrongly draws in the current colour, or leaves its own colour behind,
        // shows up.
        zgl::color4f(0, 1, 0, 1);
        inFrame(draw);
        return readRGB();
    }
};

// One row of the comparison. The styled call and its parts must repeat the same geometry, or the
// frames differ for reasons unrelated to the style. An empty fillPart marks a shape that has only
// a stroke.
struct Shape {
    const char* name;
    std::function<void()> styled, fillPart;
    std::function<void(float)> strokePart;
};

// When closed, the last edge runs along y = x and crosses the middle edge near (92, 92), so the
// polygon and closed polyline rows also cover a self-crossing outline.
const std::vector<ZPoint> kZigzag = {{20, 20}, {150, 40}, {60, 120}, {200, 200}};

std::vector<Shape> shapes() {
    return {
        {"circle", [] { circle(160, 120, 60); }, [] { drawCircle(160, 120, 60); },
         [](float w) { drawCircleOutline(160, 120, 60, w); }},
        {"ellipse", [] { ellipse(160, 120, 100, 40, 24); },
         [] { drawEllipse(160, 120, 100, 40, 24); },
         [](float w) { drawEllipseOutline(160, 120, 100, 40, w, 24); }},
        {"arc", [] { arc(160, 120, 90, 70, 0.5f, 4); }, [] { drawArc(160, 120, 90, 70, 0.5f, 4); },
         [](float w) { drawArcOutline(160, 120, 90, 70, 0.5f, 4, w); }},
        {"regularPolygon", [] { regularPolygon(160, 120, 80, 5, 0.3f); },
         [] { drawRegularPolygon(160, 120, 80, 5, 0.3f); },
         [](float w) { drawRegularPolygonOutline(160, 120, 80, 5, 0.3f, w); }},
        {"polygon", [] { polygon(kZigzag); }, [] { drawPolygon(kZigzag); },
         [](float w) { drawPolygonOutline(kZigzag, w); }},
        {"rect", [] { rect(40, 30, 200, 150); }, [] { drawRect(40, 30, 200, 150); },
         [](float w) { drawRectOutline(40, 30, 200, 150, w); }},
        {"roundedRect", [] { roundedRect(40, 30, 200, 150, 30); },
         [] { drawRoundedRect(40, 30, 200, 150, 30); },
         [](float w) { drawRoundedRectOutline(40, 30, 200, 150, 30, w); }},
        {"line", [] { line(20, 30, 280, 200); }, nullptr,
         [](float w) { drawLine(ZPoint(20, 30), ZPoint(280, 200), w); }},
        {"line of points", [] { line(ZPoint(20, 30), ZPoint(280, 200)); }, nullptr,
         [](float w) { drawLine(ZPoint(20, 30), ZPoint(280, 200), w); }},
        {"polyline", [] { polyline(kZigzag); }, nullptr, [](float w) { drawPolyline(kZigzag, w); }},
        {"closed polyline", [] { polyline(kZigzag, true); }, nullptr,
         [](float w) { drawPolyline(kZigzag, w, true); }},
    };
}

// The explicit calls of each part, in the part's colour, as one would draw
// a filled and outlined shape before the style.
std::function<void()> byParts(const Shape& s, bool fillOn, bool strokeOn) {
    // Captures by value, so the returned function holds its own copy of the shape and doesn't
    // depend on the caller's reference.
    return [=] {
        // Calling an empty std::function throws, hence the test for the line rows; strokePart
        // needs none because every row sets it.
        if (fillOn && s.fillPart) {
            kFill.glColor();
            s.fillPart();
        }
        if (strokeOn) {
            kStroke.glColor();
            s.strokePart(kWeight);
        }
    };
}

TEST_F(StyledShapesTest, DrawAsTheirFillThenTheirOutline) {
    struct Style {
        const char* name;
        std::function<void()> set;
        bool fillOn, strokeOn;
    } styles[] = {
        {"fill and stroke", [] {}, true, true},
        {"noFill", [] { noFill(); }, false, true},
        {"noStroke", [] { noStroke(); }, true, false},
        {"strokeWeight 0", [] { strokeWeight(0); }, true, false},
        {"strokeWeight NaN", [] { strokeWeight(std::numeric_limits<float>::quiet_NaN()); }, true,
         false},
        {"noFill and noStroke",
         [] {
             noFill();
             noStroke();
         },
         false, false},
    };
    for (const Shape& s : shapes())
        for (const Style& st : styles) {
            SCOPED_TRACE(std::string(s.name) + ", " + st.name);
            std::vector<uint8_t> expected = picture(byParts(s, st.fillOn, st.strokeOn));
            // Each pass sets both colours and the weight again, since the previous one may have
            // left a part off or the weight at 0 or NaN. The style's own change must come after
            // these, or they would undo it.
            fill(kFill);
            stroke(kStroke);
            strokeWeight(kWeight);
            st.set();
            std::vector<uint8_t> got = picture(s.styled);
            EXPECT_TRUE(got == expected);
            float colour[4];
            // Reads the colour left after the styled drawing; picture() set it to green just
            // before, and 0 and 1 are exact as floats, so plain equality works.
            zgl::getFloatv(zgl::CURRENT_COLOR, colour);
            EXPECT_EQ(std::vector<float>(colour, colour + 4), std::vector<float>({0, 1, 0, 1}))
                << "GL's current colour is kept";
        }
}

TEST_F(StyledShapesTest, TheColourFormsMeanOneColour) {
    struct Case {
        const char* name;
        std::function<void()> set;
        ZColor fillWanted, strokeWanted;
    } cases[] = {
        {"a grey",
         [] {
             fill(0.25f);
             stroke(0.75f);
         },
         ZColor(0.25f), ZColor(0.75f)},
        {"a grey and alpha",
         [] {
             fill(0.25f, 0.5f);
             stroke(1, 0.1f);
         },
         ZColor(0.25f, 0.25f, 0.25f, 0.5f), ZColor(1, 1, 1, 0.1f)},
        {"rgb",
         [] {
             fill(1, 0, 0.5f);
             stroke(0, 1, 0);
         },
         ZColor(1, 0, 0.5f), ZColor(0, 1, 0)},
        {"rgba",
         [] {
             fill(1, 0, 0.5f, 0.3f);
             stroke(0, 1, 0, 0.6f);
         },
         ZColor(1, 0, 0.5f, 0.3f), ZColor(0, 1, 0, 0.6f)},
        {"a colour turns the part back on",
         [] {
             noFill();
             noStroke();
             fill(ZColor(0.1f, 0.2f, 0.3f));
             stroke(ZColor(0.4f, 0.5f, 0.6f));
         },
         ZColor(0.1f, 0.2f, 0.3f), ZColor(0.4f, 0.5f, 0.6f)},
    };
    // Compares exactly: a colour rounded to bytes on its way into the style would fail, as 0.25
    // would come back as 64/255, about 0.251.
    auto same = [](const ZColor& a, const ZColor& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the default keeps one case's colours from satisfying the next.
        setStyle(ZStyle());
        c.set();
        EXPECT_TRUE(currentStyle().filled && currentStyle().stroked);
        EXPECT_TRUE(same(currentStyle().fillColor, c.fillWanted));
        EXPECT_TRUE(same(currentStyle().strokeColor, c.strokeWanted));
    }
}

// The drawX calls draw in GL's current colour whatever the style says.
TEST_F(StyledShapesTest, TheExplicitCallsIgnoreTheStyle) {
    // Sets no colour itself, so it draws in the green picture() makes current.
    auto draw = [] {
        drawCircle(100, 100, 40);
        drawRectOutline(180, 60, 100, 80, 5);
        drawLine(ZPoint(10, 200), ZPoint(300, 220), 3);
    };
    std::vector<uint8_t> before = picture(draw);
    // Red, blue and 12 all differ from the green and the explicit weights 5 and 3, so any use of
    // the style would change pixels.
    fill(1, 0, 0);
    stroke(0, 0, 1);
    strokeWeight(12);
    EXPECT_TRUE(picture(draw) == before);
}

} // namespace
