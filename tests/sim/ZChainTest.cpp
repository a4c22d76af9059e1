/*
 * Checks that a chain's step turns the spring pulls between neighbours into velocity, and that its
 * draw emits a line strip from start through the masses to end. The step tests compare velocities
 * worked out by hand and show that positions stay put, so the masses are not moved by the chain's
 * step. The drawing tests read the emitted segments back through the GL fixture, in frame pixels.
 */
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include "sim/ZChain.h"
#include "tests/support/ExpectPoint.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "shell/shell.h"

namespace {

TEST(ZChain, OneMassIsPulledToBothAnchors) {
    ZMass m(2, 0, 0);
    ZChain chain(0.5f);
    // The chain holds the address of m, so the mass must outlive the chain's use of it. Both ends
    // start at the origin, so each pulls by (0 - 2) * 0.5 = -1, which adds up to -2.
    chain.masses.push_back(&m);
    chain.step();
    expectPoint(m.velocity, -2, 0, 0);
    expectPoint(m, 2, 0, 0);
}

TEST(ZChain, ForwardThenBackwardPassFromThePositionsBeforeTheStep) {
    ZMass a(1, 0, 0), b(3, 0, 0);
    ZChain chain(1);
    chain.masses = {&a, &b};
    *chain.end = ZPoint(4, 0, 0);
    chain.step();
    expectPoint(a.velocity, 1, 0, 0);  // -1 towards start, +2 towards b
    expectPoint(b.velocity, -1, 0, 0); // -2 towards a, +1 towards end

    // Unequal pulls: start (0, 0), end (10, 0), strength 0.5.
    ZMass c(1, 0, 0), d(3, 0, 0);
    ZChain other({&c, &d}, 0.5f);
    *other.end = ZPoint(10, 0, 0);
    other.step();
    expectPoint(c.velocity, 0.5f, 0, 0); // (0 - 1) / 2 + (3 - 1) / 2
    expectPoint(d.velocity, 2.5f, 0, 0); // (1 - 3) / 2 + (10 - 3) / 2
    expectPoint(c, 1, 0, 0);
    expectPoint(d, 3, 0, 0);
    EXPECT_EQ(other.masses[0], &c); // shared, not copied
}

TEST(ZChain, WithoutMassesStepDoesNothing) {
    ZChain chain(1);
    *chain.start = ZPoint(1, 2, 3);
    chain.step();
    expectPoint(*chain.start, 1, 2, 3);
    expectPoint(*chain.end, 0, 0, 0);
}

class ZChainDraw : public GLTest {
  protected:
    // One unit per pixel, origin top-left, y down, as inside a frame.
    static std::vector<FeedbackPrimitive> drawInFrame(const ZChain& chain) {
        return captureInFrame([&] { chain.draw(); });
    }
};

TEST_F(ZChainDraw, StripRunsFromStartThroughTheMassesToEnd) {
    ZMass a(200, 300, 0), b(400, 100, 0);
    ZChain chain({&a, &b}, 1);
    *chain.start = ZPoint(100, 100, 0);
    *chain.end = ZPoint(500, 500, 0);
    auto prims = drawInFrame(chain);
    ASSERT_EQ(prims.size(), 3u);
    const float xs[] = {100, 200, 400, 500}, ys[] = {100, 300, 100, 500};
    // Segment i joins points i and i + 1, so inner points occur twice: segment 1 runs from (200,
    // 300) to (400, 100).
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(prims[i].kind, FeedbackPrimitive::Line);
        for (int k = 0; k < 2; k++) {
            EXPECT_NEAR(prims[i].vertices[k].x, xs[i + k], 0.01);
            EXPECT_NEAR(prims[i].vertices[k].y, ys[i + k], 0.01);
        }
    }

    // With no masses the strip shrinks to one segment, from start to end.
    ZChain empty(1);
    *empty.start = ZPoint(10, 20, 0);
    *empty.end = ZPoint(30, 40, 0);
    auto single = drawInFrame(empty);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_NEAR(single[0].vertices[0].x, 10, 0.01);
    EXPECT_NEAR(single[0].vertices[1].y, 40, 0.01);
}

} // namespace
