/*
 * Checks ZColor as a value of four float channels: how it is built, pushed by contrast, converted
 * to and from hue, saturation and brightness, and read from and written to hex text. The
 * conversions are tested against known results and again as round trips, so two errors that cancel
 * each other on the way back still show in the known results. The tests share two comparison
 * helpers but no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "geom/ZColor.h"

namespace {

// EXPECT_FLOAT_EQ allows four units in the last place, a margin that shrinks with the value, so a
// wanted 0 has to come out as almost exactly 0.
void expectColor(const ZColor& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

// Within single-precision rounding of the channels' values.
void expectNearColor(const ZColor& c, const ZColor& want) {
    // The margin here is absolute, so a channel meant to be 0 may come out as 1e-8, which
    // expectColor would reject.
    EXPECT_NEAR(c.r, want.r, 1e-6);
    EXPECT_NEAR(c.g, want.g, 1e-6);
    EXPECT_NEAR(c.b, want.b, 1e-6);
    EXPECT_NEAR(c.a, want.a, 1e-6);
}

TEST(ZColor, ConstructorsDefaultToOpaque) {
    expectColor(ZColor(), 0, 0, 0, 1);
    expectColor(ZColor(0.7f), 0.7f, 0.7f, 0.7f, 1);
    expectColor(ZColor(0.1f, 0.2f, 0.3f), 0.1f, 0.2f, 0.3f, 1);
    expectColor(ZColor(0.1f, 0.2f, 0.3f, 0.4f), 0.1f, 0.2f, 0.3f, 0.4f);
}

TEST(ZColor, ContrastMovesEachChannelTowardsItsNearerExtreme) {
    // The expected values follow c - c * k for a low channel and c + (1 - c) * k for a high one:
    // with k = 0.4, 0.2 gives 0.12 and 0.6 gives 0.76. Alpha follows the same rule, so the second
    // case takes 0.9 to 1.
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
        // contrast() changes the colour it is called on, so it works on a copy.
        ZColor got = c.in;
        got.contrast(c.k);
        SCOPED_TRACE(testing::Message() << "k=" << c.k);
        expectColor(got, c.out.r, c.out.g, c.out.b, c.out.a);
    }
}

TEST(ZColor, FromHSBKnownColours) {
    // For (0.75, 0.5, 0.8) the lowest channel is 0.8 * (1 - 0.5) = 0.4. The hue, 0.75 * 6 = 4.5,
    // lies halfway from blue to magenta, so red is halfway from 0.4 to 0.8, at 0.6. A NaN hue has
    // to act as hue 0.
    struct Case {
        float h, s, b;
        ZColor rgb;
    } cases[] = {
        {0, 1, 1, ZColor(1, 0, 0)},
        {1.0f / 6, 1, 1, ZColor(1, 1, 0)},
        {1.0f / 3, 1, 1, ZColor(0, 1, 0)},
        {0.5f, 1, 1, ZColor(0, 1, 1)},
        {2.0f / 3, 1, 1, ZColor(0, 0, 1)},
        {5.0f / 6, 1, 1, ZColor(1, 0, 1)},
        {1.0f / 12, 1, 1, ZColor(1, 0.5f, 0)}, // orange: between red and yellow
        {0.75f, 0.5f, 0.8f, ZColor(0.6f, 0.4f, 0.8f)},
        {0.3f, 0, 0.25f, ZColor(0.25f)},   // no saturation: grey, whatever the hue
        {0.6f, 1, 0, ZColor(0)},           // no brightness: black
        {1.25f, 1, 1, ZColor(0.5f, 1, 0)}, // the hue wraps
        {-0.75f, 1, 1, ZColor(0.5f, 1, 0)},
        {NAN, 1, 1, ZColor(1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hsb " << c.h << " " << c.s << " " << c.b);
        expectNearColor(ZColor::fromHSB(c.h, c.s, c.b), c.rgb);
    }
    expectNearColor(ZColor::fromHSV(1.0f / 3, 1, 0.5f, 0.25f), ZColor(0, 0.5f, 0, 0.25f));
}

TEST(ZColor, HSBRoundTrips) {
    for (int i = 0; i < 1000; i++) {
        // 37, 11 and 13 have no common factor, so the 1000 triples all differ. Saturation and
        // brightness start at 0.05 because at 0 the hue would be lost and could not come back.
        float h = (i % 37) / 37.0f, s = 0.05f + (i % 11) / 11.0f * 0.95f,
              b = 0.05f + (i % 13) / 13.0f * 0.95f;
        ZColor c = ZColor::fromHSB(h, s, b, 0.5f);
        SCOPED_TRACE(testing::Message() << "hsb " << h << " " << s << " " << b);
        ASSERT_NEAR(c.hue(), h, 2e-5);
        ASSERT_NEAR(c.saturation(), s, 2e-5);
        ASSERT_NEAR(c.brightness(), b, 2e-6);
        ASSERT_EQ(c.a, 0.5f);
        ZColor back = ZColor::fromHSB(c.hue(), c.saturation(), c.brightness());
        ASSERT_NEAR(back.r, c.r, 1e-5);
        ASSERT_NEAR(back.g, c.g, 1e-5);
        ASSERT_NEAR(back.b, c.b, 1e-5);
    }
    // Greys and black have no hue or saturation.
    EXPECT_EQ(ZColor(0.4f).hue(), 0);
    EXPECT_EQ(ZColor(0.4f).saturation(), 0);
    EXPECT_EQ(ZColor().saturation(), 0);
    // Red is highest and green - blue is -0.5, a sixth of which is -1/12 of a turn; adding a whole
    // turn gives 11/12.
    EXPECT_NEAR(ZColor(1, 0, 0.5f).hue(), 11.0f / 12, 1e-6); // just short of a whole turn
}

TEST(ZColor, FromHexInEveryForm) {
    struct Case {
        const char* text;
        ZColor rgba;
    } cases[] = {
        {"#ff8800", ZColor(1, 0x88 / 255.0f, 0)},
        {"#FF8800", ZColor(1, 0x88 / 255.0f, 0)},
        {"#f80", ZColor(1, 0x88 / 255.0f, 0)},
        {"#ff880080", ZColor(1, 0x88 / 255.0f, 0, 0x80 / 255.0f)},
        {"#f808", ZColor(1, 0x88 / 255.0f, 0, 0x88 / 255.0f)},
        {"#000000", ZColor(0, 0, 0)},
        {"#0a0B0c", ZColor(10 / 255.0f, 11 / 255.0f, 12 / 255.0f)},
    };
    // In the short forms each digit stands for a doubled one, so f80 reads as ff8800 and a fourth
    // digit 8 as alpha 0x88.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expectColor(ZColor::fromHex(c.text), c.rgba.r, c.rgba.g, c.rgba.b, c.rgba.a);
    }
    // Back to text: alpha only when it is not 1; channels clamped.
    EXPECT_EQ(ZColor::fromHex("#ff8800").toHex(), "#ff8800");
    EXPECT_EQ(ZColor::fromHex("#0a0b0c7f").toHex(), "#0a0b0c7f");
    EXPECT_EQ(ZColor::fromHex("#f80").toHex(), "#ff8800");
    // 0.5 * 255 is 127.5, which has to round up to 128, or 80 in hex.
    EXPECT_EQ(ZColor(1.5f, -0.5f, 0.5f).toHex(), "#ff0080");
    EXPECT_EQ(ZColor(1, 1, 1, 0).toHex(), "#ffffff00");
    for (int v = 0; v < 256; v++) {
        // Room for the #, eight digits and the closing null.
        char text[10];
        snprintf(text, sizeof text, "#%02x%02x%02x%02x", v, 255 - v, (v * 7) % 256, v);
        // At v = 255 the alpha is 1 and toHex() leaves it out, so only the # and six digits are
        // expected.
        std::string expected = v == 255 ? std::string(text, 7) : text;
        ASSERT_EQ(ZColor::fromHex(text).toHex(), expected);
    }
}

TEST(ZColor, BadHexIsATypedErrorNamingTheText) {
    // Some of these have an accepted length and fail only on a character: "#ff 800" has six after
    // the # and "# f80" has four.
    for (const char* bad : {"", "#", "ff8800", "#ff880", "#ff8800800", "#gg8800", "#ff 800",
                            "# f80", "#ff8800 ", "red", "0xff8800"}) {
        SCOPED_TRACE(std::string("\"") + bad + "\"");
        try {
            ZColor::fromHex(bad);
            // Reached only if fromHex() returns; an exception of another type passes the handler
            // below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const ZColor::HexError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("#rrggbb"), std::string::npos) << e.what();
        }
    }
    // A caller may catch it as the standard error it is.
    EXPECT_THROW(ZColor::fromHex("#12"), std::invalid_argument);
}

TEST(ZColor, WithAlphaKeepsTheColour) {
    expectColor(ZColor(0.1f, 0.2f, 0.3f, 0.4f).withAlpha(0.9f), 0.1f, 0.2f, 0.3f, 0.9f);
}

} // namespace
