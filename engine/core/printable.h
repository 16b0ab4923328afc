#pragma once
// Text from outside (a script's line, a save's column names, a JSON file's words) as it may be
// shown on a terminal or in a log line: escape sequences and other control bytes must not reach
// the terminal, and a line of input of any length must not become an error line as long.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// What a quoted piece of input is cut to.
inline constexpr std::size_t kQuotedBytes = 300;

// `text` with every byte outside printable text escaped: control characters (C0, DEL, C1) and
// bytes that are not valid UTF-8 as \xNN, the backslash itself as \\ only where it would read as
// an escape. Longer than `limit` bytes, it is cut there (never inside a character) and ends with
// "... (N bytes)".
std::string Printable(std::string_view text, std::size_t limit = std::string_view::npos);

// Printable cut to kQuotedBytes: for input quoted in an error line.
inline std::string Quoted(std::string_view text) {
    return Printable(text, kQuotedBytes);
}

}  // namespace engine
