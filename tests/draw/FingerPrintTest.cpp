// The style tables against a re-seeded generator: which draw lands in which
// entry decides the look of every painting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "draw/FingerPrint.h"
#include "draw/utils.h"
#include "tests/support/RandomDraws.h"

namespace {

TEST(FingerPrint, FirstReadDrawsEveryMissingEntryInIndexOrder) {
    auto d = draws(11, 8);
    FingerPrint table;
    EXPECT_EQ(table[5], d[5]);
    ASSERT_EQ(table.entries.size(), 6u);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(table.entries[i], d[i]);
    // Known entries draw nothing: the next fresh read takes draw 6.
    EXPECT_EQ(table[2], d[2]);
    EXPECT_EQ(table[5], d[5]);
    EXPECT_EQ(table.entries.size(), 6u);
    EXPECT_EQ(table[6], d[6]);
    // Emptying the table gives the index a new value: the next draw.
    table.entries.clear();
    EXPECT_EQ(table[0], d[7]);
    EXPECT_EQ(table.entries.size(), 1u);
}

TEST(FingerPrint, TablesReadAlternatelyInterleaveTheGenerator) {
    auto d = draws(3, 6);
    FingerPrint a, b;
    a[0];
    b[1]; // draws 1 and 2
    a[2]; // draws 3 and 4
    b[1];
    b[2]; // draw 5
    EXPECT_EQ(a.entries, (std::deque<float>{d[0], d[3], d[4]}));
    EXPECT_EQ(b.entries, (std::deque<float>{d[1], d[2], d[5]}));
}

TEST(ColorFingerPrint, ColourIIsEntries3ITo3IPlus2LessAHalf) {
    auto d = draws(5, 9);
    ColorFingerPrint palette;
    ZColor c = palette[1];
    ASSERT_EQ(palette.table.entries.size(), 6u);
    EXPECT_EQ(c.r, d[3] - 0.5f);
    EXPECT_EQ(c.g, d[4] - 0.5f);
    EXPECT_EQ(c.b, d[5] - 0.5f);
    EXPECT_EQ(c.a, 1.0f);
    ZColor c0 = palette[0];
    EXPECT_EQ(c0.r, d[0] - 0.5f);
    EXPECT_EQ(c0.b, d[2] - 0.5f);
    palette.reset();
    EXPECT_TRUE(palette.table.entries.empty());
    EXPECT_EQ(palette[0].r, d[6] - 0.5f);
}

TEST(FingerPoints, PointIIsScaledEntries3ITo3IPlus2LessAHalf) {
    auto d = draws(9, 12);
    FingerPoints points;
    EXPECT_EQ(points._scale, 1.0f);
    points.scale(2.5f);
    ZPoint p = points[1];
    ASSERT_EQ(points.table.entries.size(), 6u);
    // Formed in double precision, then stored as float.
    EXPECT_EQ(p.x, (float)(((double)d[3] - 0.5) * 2.5));
    EXPECT_EQ(p.y, (float)(((double)d[4] - 0.5) * 2.5));
    EXPECT_EQ(p.z, (float)(((double)d[5] - 0.5) * 2.5));
    points.reset();
    EXPECT_TRUE(points.table.entries.empty());
    EXPECT_EQ(points[0].x, (float)(((double)d[6] - 0.5) * 2.5));
}

} // namespace
