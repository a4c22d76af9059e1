// getScreenPixel's colour keeps the values the painter has always been given:
// those of the image library's RGB colour made from the same fractions.
#include <gtest/gtest.h>

#include <Magick++.h>

#include "shell/ZScreenColor.h"

namespace {

TEST(ZScreenColor, ChannelsAreTheLibrarysForEveryByteAndForMeans) {
    std::vector<double> values;
    for (int v = 0; v < 256; v++)
        values.push_back(v / 255.0);
    // Means of 2, 3 and 4 pixels, as a denser buffer's read gives.
    for (int sum = 0; sum < 4 * 256; sum += 7)
        for (int n : {2, 3, 4})
            if (sum <= 255 * n) values.push_back(sum / (double)n / 255.0);
    for (double v : values) {
        Magick::ColorRGB library(v, 1 - v, v / 2);
        ZScreenColor c(v, 1 - v, v / 2);
        ASSERT_EQ(c.red(), library.red()) << v;
        ASSERT_EQ(c.green(), library.green()) << v;
        ASSERT_EQ(c.blue(), library.blue()) << v;
    }
    EXPECT_EQ(ZScreenColor().red(), 0.0);
    EXPECT_EQ(ZScreenColor(1, 1, 1).blue(), 1.0);
}

} // namespace
