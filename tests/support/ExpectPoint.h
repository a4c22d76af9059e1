// Checks a point's coordinates, float for float.
#pragma once

#include <gtest/gtest.h>

#include "geom/ZPoint.h"

inline void expectPoint(const ZPoint& p, float x, float y, float z) {
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
    EXPECT_FLOAT_EQ(p.z, z);
}

// The same for a point handed out by pointer, which must not be null.
inline void expectPoint(const ZPoint* p, float x, float y, float z) {
    ASSERT_NE(p, nullptr);
    expectPoint(*p, x, y, z);
}
