/*
 * Checks drips one at a time, through their colour, growth and drawing, and then the painter's
 * spawning, stepping and deletion of them. Randomness is pinned in two ways: a drip's table
 * entries are set by hand before its first step, or the generator is seeded and the values drawn
 * are counted and replayed. The spawn tests depend on that count, since it shows how many tries
 * were made even when no drip appears. Screen contents matter as well, because a new drip takes
 * its colour from the pixel under it, so tests paint the screen before making drips whose colour
 * they check.
 */
#include <gtest/gtest.h>

#include "zgl/zgl.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/Drip.h"
#include "app/Global.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/GLFixture.h"
#include "shell/pixels.h"
#include "shell/shell.h"
#include "draw/utils.h"

namespace {

class DripsTest : public GLTest {
  protected:
    static void fillAll(float r, float g, float b) { fillRect(0, 0, 1440, 900, r, g, b); }

    // Makes the painter without running a frame, so no drip exists yet. Construction seeds the
    // generator itself, so a test must seed after this call.
    Global* painter() { return instance = new Global(); }
};

// How many values fn draws from the generator, starting from seed.
int drawsMade(unsigned seed, const std::function<void()>& fn) {
    srand(seed);
    fn();
    // The value after fn's last one serves as a marker: replaying from the same seed, its index is
    // the count. If fn draws three values, the marker is the fourth and the loop returns n = 3.
    int next = rand();
    srand(seed);
    for (int n = 0; n < 100000; n++)
        if (rand() == next) return n;
    return -1;
}

// A seed whose first value passes (or fails) the spawn's 0.1 test.
unsigned seedWhereFirstDraw(bool passes) {
    // The search has consumed the seed's first value by the time it returns, so callers must seed
    // again.
    for (unsigned seed = 1;; seed++) {
        srand(seed);
        if (((double)randomFloat() > 0.1) == passes) return seed;
    }
}

TEST_F(DripsTest, NewDripTakesTheScreenColourAtItsAnchor) {
    fillAll(0, 0, 0);
    // Only pixel (10, 20) is coloured, so rounding 10.7 and 20.9 up instead of truncating would
    // read black. A channel of 0.2 is stored as 51, hence 51 / 255 below.
    fillRect(10, 20, 1, 1, 0.2f, 0.4f, 0.6f);
    vux::Drip d(10.7f, 20.9f, 3);
    EXPECT_FLOAT_EQ(d.x, 10.7f);
    EXPECT_FLOAT_EQ(d.y, 20.9f);
    EXPECT_FLOAT_EQ(d.z, 3);
    EXPECT_EQ(d.r, (float)(51 / 255.0));
    EXPECT_EQ(d.g, (float)(102 / 255.0));
    EXPECT_EQ(d.b, (float)(153 / 255.0));
    EXPECT_EQ(d.a, 1.0f);
    EXPECT_EQ(d.length, 0.0f);
    EXPECT_EQ(d.age, 0.0f);
    EXPECT_FALSE(d.done);
    EXPECT_TRUE(d.table.entries.empty()) << "nothing drawn before the first step";
}

TEST_F(DripsTest, GrowsAtItsSpeedUntilItsLifetimeEnds) {
    const struct {
        float p0, p1;
        int growingSteps;
        float finalLength;
    } cases[] = {
        {0.5f, 0.5f, 49, 122.5f},  // 2.5 a frame for ages 1 to 49, done at 50
        {0.0f, 0.005f, 0, 0.0f},   // done at the first step, never shows
        {1.0f, 1.0f, 99, 396.0f},  // 4 a frame, the longest life
        {0.0f, 0.123f, 12, 12.0f}, // 12.3 > age for ages 1 to 12
    };
    for (const auto& c : cases) {
        vux::Drip d(0, 0, 0);
        // Entries already present are used instead of random ones. The cases fit a speed of 1 + 3
        // * p0 and a lifetime of 100 * p1: 0.5 and 0.5 give 2.5 a frame and 50 frames.
        d.table.entries = {c.p0, c.p1};
        for (int i = 1; i <= c.growingSteps; i++) {
            d.step();
            ASSERT_FALSE(d.done) << "p1 = " << c.p1 << ", step " << i;
        }
        EXPECT_FLOAT_EQ(d.length, c.finalLength) << "p1 = " << c.p1;
        // The step that ends the life still advances the age but adds no length: 49 steps of 2.5
        // leave 122.5, and the 50th only sets done.
        d.step();
        EXPECT_TRUE(d.done) << "p1 = " << c.p1;
        EXPECT_EQ(d.age, (float)(c.growingSteps + 1));
        for (int i = 0; i < 5; i++)
            d.step();
        EXPECT_EQ(d.age, (float)(c.growingSteps + 1)) << "a done drip keeps its shape";
        EXPECT_FLOAT_EQ(d.length, c.finalLength);
    }
}

TEST_F(DripsTest, FirstStepDrawsSpeedAndLifetimeFirstDrawDrawsTheWidening) {
    vux::Drip d(0, 0, 0);
    srand(5);
    float e0 = randomFloat(), e1 = randomFloat(), e2 = randomFloat(), e3 = randomFloat();
    srand(5);
    // The table fills on first use, so stepping before drawing decides which random values become
    // speed and lifetime.
    d.step();
    ASSERT_EQ(d.table.entries.size(), 2u);
    EXPECT_EQ(d.table.entries[0], e0);
    EXPECT_EQ(d.table.entries[1], e1);
    captureInFrame([&] { d.draw(); });
    ASSERT_EQ(d.table.entries.size(), 4u);
    EXPECT_EQ(d.table.entries[2], e2);
    EXPECT_EQ(d.table.entries[3], e3);
}

TEST_F(DripsTest, DrawsATriangleFadingToItsTip) {
    fillAll(0, 0, 0);
    fillRect(300, 100, 1, 1, 0.2f, 0.4f, 0.6f);
    vux::Drip d(300.5f, 100.5f, 0);
    d.table.entries = {0.5f, 0.5f, 0.9f, 0.25f};
    // Sixty steps outlast the lifetime of 50, so this also shows that a done drip is still drawn,
    // at its final length.
    for (int i = 0; i < 60; i++)
        d.step();
    ASSERT_FLOAT_EQ(d.length, 122.5f);
    // Half the width at the top: 0.5 + 122.5 * 0.01 * 0.25 = 0.80625, with 0.25 from the fourth
    // entry.
    const float w = (float)(0.5 + 122.5 * 0.01 * 0.25);

    std::vector<FeedbackPrimitive> prims = captureInFrame([&] { d.draw(); });
    ASSERT_EQ(prims.size(), 1u);
    ASSERT_EQ(prims[0].vertices.size(), 3u);
    const float expected[3][3] = {
        {300.5f + w, 100.5f, 1}, {300.5f - w, 100.5f, 1}, {300.5f, 100.5f + 122.5f, 0}};
    for (int i = 0; i < 3; i++) {
        const FeedbackVertex& v = prims[0].vertices[i];
        EXPECT_NEAR(v.x, expected[i][0], 2e-3) << i;
        EXPECT_NEAR(v.y, expected[i][1], 2e-3) << i;
        EXPECT_NEAR(v.r, 0.2f, 1e-3) << i;
        EXPECT_NEAR(v.g, 0.4f, 1e-3) << i;
        EXPECT_NEAR(v.b, 0.6f, 1e-3) << i;
        EXPECT_EQ(v.a, expected[i][2]) << i;
    }
}

TEST_F(DripsTest, BlackScreenSpawnsNothingAndMakesEveryTry) {
    Global* g = painter();
    fillAll(0, 0, 0);
    // One value for the 0.1 test plus two coordinates for each of 100 tries makes 201.
    EXPECT_EQ(drawsMade(seedWhereFirstDraw(true), [&] { g->spawnDrip(); }), 201);
    EXPECT_EQ(drawsMade(seedWhereFirstDraw(false), [&] { g->spawnDrip(); }), 1);
    EXPECT_TRUE(g->drips.empty());
}

TEST_F(DripsTest, HeldButtonSuppressesSpawning) {
    Global* g = painter();
    fillAll(1, 1, 1);
    g->drawing = true;
    // The held button is tested inside each try, not ahead of them, so even a white screen uses up
    // all 201 values.
    EXPECT_EQ(drawsMade(seedWhereFirstDraw(true), [&] { g->spawnDrip(); }), 201);
    EXPECT_TRUE(g->drips.empty());
}

TEST_F(DripsTest, NoTriesOnceMaxDripsLive) {
    Global* g = painter();
    fillAll(1, 1, 1);
    g->maxDrips = 3;
    for (int i = 0; i < 3; i++)
        g->drips.push_back(new vux::Drip(1, 1, 0));
    // The first value is drawn before the number of drips is compared, so a full list still costs
    // one draw.
    EXPECT_EQ(drawsMade(seedWhereFirstDraw(true), [&] { g->spawnDrip(); }), 1);
    EXPECT_EQ(g->drips.size(), 3u);
}

TEST_F(DripsTest, PaintedPixelGetsTheDripOnTheFirstTry) {
    Global* g = painter();
    fillAll(1, 0.5f, 0);
    unsigned seed = seedWhereFirstDraw(true);
    srand(seed);
    // Skips the value spent on the 0.1 test; the next two are x and then y.
    randomFloat();
    float x = 1440.0f * randomFloat();
    float y = 900.0f * randomFloat();
    EXPECT_EQ(drawsMade(seed, [&] { g->spawnDrip(); }), 3);
    ASSERT_EQ(g->drips.size(), 1u);
    vux::Drip* d = g->drips.back();
    EXPECT_EQ(d->x, x) << "untruncated";
    EXPECT_EQ(d->y, y);
    EXPECT_EQ(d->z, 0.0f);
    EXPECT_EQ(d->r, 1.0f);
    EXPECT_EQ(d->g, (float)(128 / 255.0));
    EXPECT_EQ(d->b, 0.0f);
}

// The tries as a list of steps: the same draws, one read per try.
bool referenceSpawn(Global& g, float& outX, float& outY) {
    // The draw stands left of && so that it happens even when the list is full.
    if (!((double)randomFloat() > 0.1 && (int)g.drips.size() < g.maxDrips)) return false;
    for (int i = 0; i < 100; i++) {
        float x = (float)zktoolkit::width() * randomFloat();
        float y = (float)zktoolkit::height() * randomFloat();
        ZScreenColor c = getScreenPixel((int)x, (int)y);
        if (!g.drawing && (c.red() != 0 || c.green() != 0 || c.blue() != 0)) {
            outX = x;
            outY = y;
            return true;
        }
    }
    return false;
}

TEST_F(DripsTest, SparselyPaintedScreenFindsThePaintLikeTheTries) {
    Global* g = painter();
    fillAll(0, 0, 0);
    fillRect(100, 100, 200, 150, 0, 0, 1.0f / 255); // the faintest blue counts
    fillRect(900, 600, 300, 100, 0.5f, 0, 0);
    for (unsigned seed = 1; seed <= 40; seed++) {
        float x = -1, y = -1;
        bool spawned = false;
        // The reference runs first, while the list still has the size that spawnDrip will see;
        // both start from the same seed.
        int expectedDraws = drawsMade(seed, [&] { spawned = referenceSpawn(*g, x, y); });
        size_t before = g->drips.size();
        EXPECT_EQ(drawsMade(seed, [&] { g->spawnDrip(); }), expectedDraws) << "seed " << seed;
        ASSERT_EQ(g->drips.size(), before + (spawned ? 1 : 0)) << "seed " << seed;
        if (spawned) {
            EXPECT_EQ(g->drips.back()->x, x);
            EXPECT_EQ(g->drips.back()->y, y);
        }
    }
    EXPECT_GT(g->drips.size(), 5u) << "the fixture should let several seeds succeed";
}

TEST_F(DripsTest, LogoHidesTheDripsButTheyKeepGrowing) {
    Global* g = painter();
    fillAll(1, 1, 1);
    for (int i = 0; i < 3; i++) {
        g->drips.push_back(new vux::Drip(100.0f + 100 * i, 100, 0));
        g->drips.back()->table.entries = {0.5f, 0.5f, 0.5f, 0.5f};
    }
    g->showLogo = true;
    g->stepDrips();
    EXPECT_TRUE(captureInFrame([&] { g->drawDrips(); }).empty());
    g->stepDrips();
    g->showLogo = false;
    EXPECT_EQ(captureInFrame([&] { g->drawDrips(); }).size(), 3u);
    // Two steps at 2.5 make 5, so the step taken under the logo counted.
    for (vux::Drip* d : g->drips)
        EXPECT_FLOAT_EQ(d->length, 5.0f);
}

TEST_F(DripsTest, KillAllDropsDeletesEveryDrip) {
    Global* g = painter();
    for (int i = 0; i < 5; i++)
        g->drips.push_back(new vux::Drip(1, 1, 0));
    // A null entry must not upset the deletion.
    g->drips.push_back(nullptr);
    g->killAllDrops();
    EXPECT_TRUE(g->drips.empty());
}

TEST_F(DripsTest, FramesSpawnDripsThatRunDownFromPaint) {
    // The three phases over a painted band, frame after frame: drips appear
    // on paint (the band, or older drips below it) and run down.
    Global* g = painter();
    for (int frame = 0; frame < 30; frame++) {
        fillAll(0, 0, 0);
        fillRect(0, 300, 1440, 40, 1, 1, 1);
        inFrame([&] {
            g->stepDrips();
            g->drawDrips();
            // Spawning comes last so that it can read the band and the drips just drawn; the next
            // frame's fill wipes both.
            g->spawnDrip();
        });
    }
    ASSERT_GT(g->drips.size(), 10u);
    float longest = 0;
    for (vux::Drip* d : g->drips) {
        // The band starts at y = 300 and drips extend towards larger y, so no paint lies above it.
        EXPECT_GE(d->y, 300.0f);
        EXPECT_GT(d->r + d->g + d->b, 0.0f);
        longest = std::max(longest, d->length);
    }
    EXPECT_GT(longest, 20.0f);
}

} // namespace
