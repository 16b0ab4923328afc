/*
 * Decodes, encodes, counts and trims UTF-8, with one decoding step shared by all the readers.
 * Malformed input becomes U+FFFD and each step consumes at least one byte, so loops over damaged
 * text still end.
 */
#include "engine/ui/utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The codepoint starting at text[i]; advances i past it (one byte for a malformed one).
char32_t Next(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int extra;
    char32_t cp;
    char32_t least;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte's high bits give the number of continuation bytes, and `least` is the smallest
    // value that needs that length. C3 A9 starts with 3 and becomes E9.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, least = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        // Only the lead byte is skipped, so a valid character after a broken sequence survives: E2
        // 41 gives U+FFFD, then "A".
        if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    // Overlong forms and surrogates are consumed whole: C0 80 yields one U+FFFD, not two.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A codepoint takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 02 and 2C, giving E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

void PopUtf8(std::string& text) {
    if (text.empty()) return;
    // Back over continuation bytes to a lead byte, at most three of them.
    std::size_t i = text.size() - 1;
    // For "a" followed by C3 A9 this stops at C3, whose decoding reaches the end, so both bytes
    // go.
    for (int k = 0; k < 3 && i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++k) --i;
    std::size_t j = i;
    Next(text, j);
    // A malformed tail decodes byte by byte: remove only the last byte then.
    text.resize(j == text.size() ? i : text.size() - 1);
}

}  // namespace engine
