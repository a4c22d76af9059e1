/*
 * Pins down the motion of a single mass: a step adds the velocity to the position, then adds
 * gravity to the velocity and scales the sum by friction. Springs and forces change the velocity
 * alone, so the position follows at the next step. Gravity and friction belong to the class, so a
 * test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include "sim/ZMass.h"
#include "tests/support/ExpectPoint.h"

namespace {

TEST(ZMass, StartsAtRestWithTagZero) {
    ZMass a(1, 2, 3);
    ZMass b(ZPoint(4, 5, 6));
    expectPoint(a, 1, 2, 3);
    expectPoint(b, 4, 5, 6);
    expectPoint(a.velocity, 0, 0, 0);
    expectPoint(b.velocity, 0, 0, 0);
    EXPECT_EQ(a.tag, 0);
    EXPECT_EQ(b.tag, 0);
}

TEST(ZMass, FirstTwoStepsMoveByTheOldVelocity) {
    ZMass m(0, 0, 0);
    m.step();
    expectPoint(m, 0, 0, 0);
    expectPoint(m.velocity, 0, 0.99f, 0);
    m.step();
    expectPoint(m, 0, 0.99f, 0);
    expectPoint(m.velocity, 0, (0.99f + 1) * 0.99f, 0);
}

// The limit solves v = (v + 1) * 0.99, so v = 99. The gap to it shrinks by 1% a step, which 3000
// steps make negligible.
TEST(ZMass, FallingSpeedTendsToNinetyNine) {
    ZMass m(0, 0, 0);
    for (int i = 0; i < 3000; i++)
        m.step();
    EXPECT_NEAR(m.velocity.y, 99, 1e-2);
}

TEST(ZMass, SpringToPullsInProportionWithoutMoving) {
    ZMass m(0, 0, 0);
    m.springTo(ZPoint(10, 0, 0), 0.1f);
    expectPoint(m.velocity, 1, 0, 0);
    expectPoint(m, 0, 0, 0);
    m.springTo(ZPoint(0, -4, 2), 0.5f); // adds to what is there
    expectPoint(m.velocity, 1, -2, 1);
    m.applyForce(ZPoint(0.5f, 0.5f, 0.5f));
    expectPoint(m.velocity, 1.5f, -1.5f, 1.5f);
}

TEST(ZMass, ClassWideConstantsActOnEveryMass) {
    const ZPoint savedGravity = ZMass::gravity, savedFriction = ZMass::friction;
    expectPoint(ZMass::gravity, 0, 1, 0);
    expectPoint(ZMass::friction, 0.99f, 0.99f, 0.99f);
    ZMass a(0, 0, 0), b(5, 5, 5);
    b.velocity = ZPoint(2, 2, 2);
    ZMass::gravity = ZPoint(1, 0, -1);
    ZMass::friction = ZPoint(0.5f, 1, 1);
    a.step();
    // b moves by its old velocity, 5 + 2 = 7; its x velocity then becomes (2 + 1) * 0.5 = 1.5.
    b.step();
    ZMass::gravity = savedGravity;
    ZMass::friction = savedFriction;
    expectPoint(a.velocity, 0.5f, 0, -1);
    expectPoint(b, 7, 7, 7);
    expectPoint(b.velocity, 1.5f, 2, 1);
}

} // namespace
