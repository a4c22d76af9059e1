#include <gtest/gtest.h>

#include "geom/ZColor.h"

namespace {

void expectColor(const ZColor& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST(ZColor, ConstructorsDefaultToOpaque) {
    expectColor(ZColor(), 0, 0, 0, 1);
    expectColor(ZColor(0.7f), 0.7f, 0.7f, 0.7f, 1);
    expectColor(ZColor(0.1f, 0.2f, 0.3f), 0.1f, 0.2f, 0.3f, 1);
    expectColor(ZColor(0.1f, 0.2f, 0.3f, 0.4f), 0.1f, 0.2f, 0.3f, 0.4f);
}

TEST(ZColor, ContrastMovesEachChannelTowardsItsNearerExtreme) {
    struct Case {
        ZColor in;
        float k;
        ZColor out;
    } cases[] = {
        {ZColor(0.2f, 0.6f, 0.5f), 0.4f, ZColor(0.12f, 0.76f, 0.3f, 1)},
        {ZColor(0.51f, 0.5f, 0.49f, 0.9f), 1, ZColor(1, 0, 0, 1)},
        {ZColor(0.3f, 0.6f, 0.9f, 0.2f), 0, ZColor(0.3f, 0.6f, 0.9f, 0.2f)},
        {ZColor(0.8f, 0.8f, 0.8f, 1), 2, ZColor(1.2f, 1.2f, 1.2f, 1)},  // unclamped
        {ZColor(0.8f, 0.2f, 0.5f, 1), -1, ZColor(0.6f, 0.4f, 1.0f, 1)}, // 0.5 counts as low
    };
    for (auto& c : cases) {
        ZColor got = c.in;
        got.contrast(c.k);
        SCOPED_TRACE(testing::Message() << "k=" << c.k);
        expectColor(got, c.out.r, c.out.g, c.out.b, c.out.a);
    }
}

} // namespace
