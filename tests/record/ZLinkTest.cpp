// Links that hold a recording: made and read back byte for byte, and every
// damaged or oversized link refused with one line.
#include <gtest/gtest.h>

#include <string>

#include <zlib.h>

#include "record/ZLink.h"
#include "tests/support/TextFile.h"

namespace {

std::string allBytes() {
    std::string s;
    for (int i = 0; i < 256 * 3; i++)
        s += char(i * 7 % 256);
    return s;
}

std::string repeated(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += piece;
    return s;
}

// "r=" and text raw-deflated in base64url: a link of any text, as a page of
// another make could write it.
std::string rawLink(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&z, text.size()), '\0');
    z.next_in = (Bytef*)text.data();
    z.avail_in = (uInt)text.size();
    z.next_out = (Bytef*)&packed[0];
    z.avail_out = (uInt)packed.size();
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out = "r=";
    unsigned v = 0;
    int bits = 0;
    for (unsigned char c : packed) {
        v = v << 8 | c;
        for (bits += 8; bits >= 6; bits -= 6)
            out += digits[v >> (bits - 6) & 63];
    }
    if (bits) out += digits[v << (6 - bits) & 63];
    return out;
}

// A link whose data is the compact text with these lines.
std::string compactLink(const std::string& lines) {
    return rawLink("vux-link 1\n" + lines);
}

std::string readBack(const std::string& link) {
    std::string out, error;
    EXPECT_TRUE(ZLink::read(link, &out, &error)) << error;
    return out;
}

TEST(ZLink, ARecordingComesBackByteForByte) {
    const std::string gallery = fileText(VUX_SOURCE_DIR "/docs/recordings/flow.txt");
    ASSERT_FALSE(gallery.empty());
    // Lengths of every remainder modulo 3 (base64url has no padding), line
    // ends of both kinds, every byte value.
    for (const std::string& text :
         {std::string("vux-recording 1\n"), std::string("vux-recording 1\r\n0 reshape 64 48\r\n"),
          std::string("vux-recording 1\n2 key 32 0 1 1\n"), allBytes(), gallery, std::string(),
          // Lines the compact text keeps as they are, or numbers it cannot
          // write as differences, next to ones it can.
          std::string("vux-recording 1\n007 motion 1 2\n3 motion -0 5\n3 motion 1 2\r\n"
                      "4 motion 1  2\n4 passive 1 2 \n1000000000 motion 1 2\n"
                      "5 passive 999999999 -999999999\n2 motion -999999999 999999999\n"
                      "-3 motion 1 1\n3\n3 \n3 motion\n=x\n# a comment\n\n6 motion 0 0"),
          std::string("\n\n=\n0 passive 0 0\n\xc3\xa9 9 motion 1 1\n")}) {
        std::string fragment = ZLink::fragment(text);
        EXPECT_EQ(fragment.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 2),
                  std::string::npos);
        EXPECT_EQ(readBack(fragment), text);
        EXPECT_EQ(readBack(ZLink::make("https://example.org/vux/index.html", text)), text);
    }
    // Compressed: the gallery's 8 KB recording makes a link of a few.
    EXPECT_LT(ZLink::fragment(gallery).size(), gallery.size() / 2);
    // A link of the recording's own text, deflated, is read as well.
    EXPECT_EQ(readBack(rawLink(gallery)), gallery);
}

TEST(ZLink, TheBaseKeepsItsAddressAndLosesItsOwnFragment) {
    std::string f = ZLink::fragment("vux-recording 1\n");
    EXPECT_EQ(ZLink::make("http://127.0.0.1:8080/", "vux-recording 1\n"),
              "http://127.0.0.1:8080/#" + f);
    EXPECT_EQ(ZLink::make("http://h/p/index.html?x=1#r=old", "vux-recording 1\n"),
              "http://h/p/index.html?x=1#" + f);
}

TEST(ZLink, LinksAndFragmentsAreToldFromFileNames) {
    struct Case {
        const char* text;
        bool link;
    } cases[] = {
        {"http://127.0.0.1:8080/#r=abc", true}, {"#r=abc", true},     {"r=abc", true},
        {"recording.txt", false},               {"dir/r=abc", false}, {"a#b.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZLink::isLink(c.text), c.link) << c.text;
}

TEST(ZLink, ADamagedLinkIsRefusedWithOneLine) {
    std::string good = ZLink::fragment(fileText(VUX_SOURCE_DIR "/docs/recordings/zigzag.txt"));
    std::string changed = good;
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        std::string link;
        const char* reason;
    } cases[] = {
        {"http://h/#r=", "holds no \"#r=\""},
        {"http://h/", "holds no \"#r=\""},
        {"r=abc$def", "characters or a length no link has"},
        {"r=abc%20def", "characters or a length no link has"},
        {"r=abcde", "characters or a length no link has"},
        {good.substr(0, good.size() / 2), "not a compressed recording"},
        {good + "AAAA", "not a compressed recording"},
        {changed, ""}, // either refused or another text: never a crash
        {"r=" + std::string(ZLink::kMaxDataChars + 1, 'A'), "longer than 4 MB"},
        // 17 MB of spaces inflate past the largest recording.
        {ZLink::fragment(std::string(17u << 20, ' ')), "more than 16 MB"},
        // Compact texts that are no link's.
        {compactLink("x"), "not a compressed recording"},
        {compactLink("5m1"), "not a compressed recording"},
        {compactLink("5m1,2,3"), "not a compressed recording"},
        {compactLink("5q1,2"), "not a compressed recording"},
        {compactLink("5"), "not a compressed recording"},
        {compactLink("-1 key 32 0 1 1"), "not a compressed recording"},
        {compactLink("999999999 key 32 0 1 1\n1 key 32 0 1 1"), "not a compressed recording"},
        {compactLink("0m999999999,0\n0m1,0"), "not a compressed recording"},
        {compactLink("12345678901m1,1"), "not a compressed recording"},
        // 6 MB of compact text that would come to 21 MB.
        {compactLink("999999999p0,0" + repeated("\n0p0,0", 1000000)), "more than 16 MB"},
    };
    for (const Case& c : cases) {
        std::string out, error;
        bool ok = ZLink::read(c.link, &out, &error);
        if (!*c.reason) continue;
        EXPECT_FALSE(ok) << c.reason;
        EXPECT_EQ(error.rfind("the link's recording cannot be read: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

} // namespace
