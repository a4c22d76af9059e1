/*
 * Checks the helpers that measure, read and write whole files, and two that trim and quote text,
 * against real files in a temporary directory. Each fixture test gets its directory before it runs
 * and loses it with everything inside afterwards, so no file passes from one test to the next.
 * Input files are made and results read back with plain standard streams, not with the helpers
 * under test, so a fault in one helper cannot hide another's. The text helpers need no files and
 * are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "draw/files.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
  protected:
    fs::path dir;

    void SetUp() override { dir = makeTempDir("zkfiles"); }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }

    std::string write(const char* name, const std::string& bytes) const {
        std::string p = path(name);
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before its path is returned. Binary mode keeps line ends as given.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    static std::string contents(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Null, missing and empty all give 0, so the size alone cannot tell them apart. The last file has
// an explicit length of 5 because a plain literal would end at its NUL.
TEST_F(FilesTest, GetFileSize) {
    EXPECT_EQ(getFileSize(nullptr), 0);
    EXPECT_EQ(getFileSize(path("missing").c_str()), 0);
    EXPECT_EQ(getFileSize(write("empty", "").c_str()), 0);
    EXPECT_EQ(getFileSize(write("five", std::string("ab\0\nc", 5)).c_str()), 5);
}

// The number is an upper limit: of a 3-byte file, a limit of 6 copies 3 bytes and a limit of 2
// copies 2. No NUL is added, and a missing file leaves the buffer alone; the x filling shows any
// byte written beyond that.
TEST_F(FilesTest, GetFileFillsOnlyWhatTheFileHolds) {
    std::string p = write("short", "abc");
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    getFile(p.c_str(), buffer, 6);
    EXPECT_EQ(std::string(buffer, 8), "abcxxxxx");
    std::memset(buffer, 'x', sizeof buffer);
    getFile(p.c_str(), buffer, 2);
    EXPECT_EQ(std::string(buffer, 8), "abxxxxxx");
    std::memset(buffer, 'x', sizeof buffer);
    getFile(path("missing").c_str(), buffer, 6);
    EXPECT_EQ(std::string(buffer, 8), "xxxxxxxx");
}

// The result is an array the caller must release with delete[]. Each comparison reads one byte
// more than the file holds, to see the added NUL: 4 for "abc", 7 for the six bytes below.
TEST_F(FilesTest, StringFromFileAddsANulAndKeepsEveryByte) {
    char* s = stringFromFile(write("abc", "abc").c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s, 4), std::string("abc\0", 4));
    delete[] s;

    const std::string bytes("a\0b\r\n\0", 6); // NULs and a CR LF stay as they are
    s = stringFromFile(write("nul", bytes).c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s, 7), bytes + '\0');
    delete[] s;
}

// An empty file gives null too, not an empty string, so callers have to check before use.
TEST_F(FilesTest, StringFromFileIsNullForNothingToRead) {
    EXPECT_EQ(stringFromFile(nullptr), nullptr);
    EXPECT_EQ(stringFromFile(write("empty", "").c_str()), nullptr);
    EXPECT_EQ(stringFromFile(path("missing").c_str()), nullptr);
}

TEST_F(FilesTest, FileFromStringWritesExactlyTheBytes) {
    std::string p = path("out");
    // Five bytes, of which four are passed: the x must stay out of the file, and the NUL must not
    // end the writing early.
    const char data[] = {'h', 0, 'i', '\n', 'x'};
    zktoolkit::fileFromString((unsigned char*)p.data(), (char*)data, 4);
    EXPECT_EQ(contents(p), std::string("h\0i\n", 4));
    zktoolkit::fileFromString((unsigned char*)p.data(), (char*)data, 0); // truncates
    EXPECT_TRUE(fs::exists(p));
    EXPECT_EQ(fs::file_size(p), 0u);
}

TEST_F(FilesTest, FileFromStringThatCannotOpenWritesNothing) {
    std::string p = path("no/such/dir/out");
    char data[] = "abc";
    zktoolkit::fileFromString((unsigned char*)p.data(), data, 3);
    // Not even the first missing directory of the path is created.
    EXPECT_FALSE(fs::exists(dir / "no"));
    std::string d = dir.string(); // a directory cannot be opened for writing
    zktoolkit::fileFromString((unsigned char*)d.data(), data, 3);
    EXPECT_TRUE(fs::is_directory(dir));
}

// Only a regular file within the bound is read; a FIFO (which would block
// an open for reading) and a directory are refused without being opened.
TEST_F(FilesTest, ReadRegularFileReadsOnlyRegularFilesWithinTheBound) {
    std::string fifo = path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The bound is inclusive: 4 bytes pass a limit of 4, and 5 are refused. An empty file succeeds
    // with no bytes, unlike in stringFromFile.
    struct Case {
        const char* what;
        std::string path;
        size_t maxBytes;
        bool ok;
        std::string result; // the bytes, or the reason
    } cases[] = {
        {"a file", write("a", std::string("ab\0c", 4)), 4, true, std::string("ab\0c", 4)},
        {"an empty file", write("empty", ""), 4, true, ""},
        {"one byte over", write("b", "abcde"), 4, false, "larger than 4 bytes"},
        {"missing", path("missing"), 4, false, "No such file or directory"},
        {"a directory", dir.string(), 4, false, "not a regular file"},
        {"a FIFO", fifo, 4, false, "not a regular file"},
        {"a device", "/dev/zero", 4, false, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A starting value that no case expects as content, so a refused read can be seen to leave
        // the output untouched.
        std::string bytes = "kept", reason;
        bool ok = zktoolkit::readRegularFile(c.path, c.maxBytes, &bytes, &reason);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(ok ? bytes : reason, c.result);
        if (!ok) {
            EXPECT_EQ(bytes, "kept");
        }
    }
}

// The text is moved to the front of its own buffer and that same pointer comes back, so the
// argument must be writable. Form feed and vertical tab stay, although isspace counts them as
// space.
TEST(TrimLeft, RemovesOnlyLeadingSpaceTabCarriageReturnAndLineFeed) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {" \t\r\nab c ", "ab c "}, {"ab c", "ab c"}, {" \t\r\n \n", ""},   {"", ""},
        {"\fab", "\fab"},          {"\vab", "\vab"}, {"  a\t b", "a\t b"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.in << "\"");
        // Large enough for the longest input and its NUL; strcpy does not check, so a longer case
        // needs a larger buffer.
        char buffer[32];
        std::strcpy(buffer, c.in);
        EXPECT_EQ(trimLeft(buffer), buffer);
        EXPECT_STREQ(buffer, c.out);
    }
}

// Quotes and backslashes get a backslash; bytes outside printable ASCII become \x and two
// lowercase hex digits, one by one even within a UTF-8 character. The limit counts input bytes: 40
// are shown whole, 41 as 40 and three dots inside the quotes.
TEST(Quoted, ShowsEveryByteAsPrintableTextAndCutsLongText) {
    using namespace std::string_literals;
    struct Case {
        std::string in;
        const char* out;
    } cases[] = {
        {"", "\"\""},
        {"motion", "\"motion\""},
        {"a b\"c\\d", "\"a b\\\"c\\\\d\""},
        {"vux\0rec\t\r\n"s, "\"vux\\x00rec\\x09\\x0d\\x0a\""},
        {"\x7f\xff\xc3\xa9", "\"\\x7f\\xff\\xc3\\xa9\""},
        {std::string(40, 'x'), "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\""},
        {std::string(41, 'x'), "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zktoolkit::quoted(c.in), c.out);
}

} // namespace
