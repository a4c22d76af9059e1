// Messages from elsewhere made one short line.
#include <gtest/gtest.h>

#include <string>

#include "draw/messages.h"

namespace {

using zktoolkit::kMessageBytes;
using zktoolkit::shortLine;

// Each line break or control character becomes one space, so "\r\n" leaves two; a tab is kept.
// Spaces at the end stay here, and a text of exactly kMessageBytes is not cut.
TEST(ShortLine, KeepsAShortMessageOnOneLine) {
    struct Case {
        std::string text, line;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"two\nlines\r\n", "two lines  "},
        {"form\ffeed\vtab\tkept \x1b[2Jcleared\x7f", "form feed tab\tkept  [2Jcleared "},
        {std::string(kMessageBytes, 'x'), std::string(kMessageBytes, 'x')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortLine(c.text), c.line) << c.text;
}

// Past kMessageBytes: cut, never inside a character, spaces at the cut
// dropped, the size said.
TEST(ShortLine, CutsALongOneAtACharactersStart) {
    // The size is that of the whole text before cutting. The last two cases reach 2000 only while
    // kMessageBytes is 1000: 999 + 2 + 999 and 998 + 1002.
    const std::string tail = " ... (2000 bytes in all)";
    struct Case {
        const char* what;
        std::string text, line;
    } cases[] = {
        {"plain", std::string(2000, 'x'), std::string(kMessageBytes, 'x') + tail},
        {"a two-byte character across the cut",
         std::string(kMessageBytes - 1, 'x') + "\xc3\xa9" + std::string(999, 'x'),
         std::string(kMessageBytes - 1, 'x') + tail},
        {"line breaks at the cut", std::string(kMessageBytes - 2, 'x') + std::string(1002, '\n'),
         std::string(kMessageBytes - 2, 'x') + tail},
    };
    // In the second case a cut at 1000 would split the two-byte character, so it goes entirely and
    // 999 bytes remain.
    for (const Case& c : cases)
        EXPECT_EQ(shortLine(c.text), c.line) << c.what;
}

} // namespace
