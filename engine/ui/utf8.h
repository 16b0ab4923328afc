#pragma once
// The little UTF-8 handling interface text needs. Malformed bytes decode as U+FFFD.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
// Codepoints in `text`.
std::size_t Utf8Length(std::string_view text);
// Removes the last codepoint of `text` (nothing when empty).
void PopUtf8(std::string& text);

}  // namespace engine
