// Outside input shown in a line: control bytes escaped, invalid UTF-8 escaped, text kept, and a
// long input cut on a character boundary with its length said.
#include "engine/core/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Printable, EscapesWhatIsNotPrintableTextAndKeepsTheRest) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain text, 42", "plain text, 42"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {"tab\there\nnew line\r", "tab\\x09here\\x0anew line\\x0d"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"C1 \xc2\x9b"
         "31m",
         "C1 \\xc2\\x9b31m"},                                      // U+009B, the one-byte CSI
        {"caf\xc3\xa9 \xe2\x9c\x95", "caf\xc3\xa9 \xe2\x9c\x95"},  // é and ✕ stay
        {"bad \xff\xc3 end", "bad \\xff\\xc3 end"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"a path\\x1b", "a path\\\\x1b"},  // an escape's look-alike cannot pass for one
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Printable(c.in), c.out) << c.out;
}

TEST(Printable, QuotedInputIsCutToAFewHundredBytesOnACharacterBoundary) {
    // Built by append: GCC 12 at -O1 warns falsely on a temporary string + literal.
    const auto text = [](std::size_t as, const char* tail) { return std::string(as, 'a').append(tail); };
    EXPECT_EQ(engine::Quoted(std::string(300, 'a')), std::string(300, 'a'));
    EXPECT_EQ(engine::Quoted(std::string(2'000'000, 'a')), text(300, "... (2000000 bytes)"));
    // 299 bytes, then an é that would straddle the cut: it goes whole or not at all.
    EXPECT_EQ(engine::Quoted(text(299, "\xc3\xa9z")), text(299, "... (302 bytes)"));
}

}  // namespace
