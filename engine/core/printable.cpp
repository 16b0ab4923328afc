/*
 * Turns arbitrary bytes into displayable text in one pass: each position is decoded as UTF-8, then
 * copied whole or escaped byte by byte.
 */
#include "engine/core/printable.h"

#include <cstdint>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t at, std::uint32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead < 0x80) return code = lead, 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // it.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not valid text.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length: E0 80 AF decodes to 0x2F, below the 0x800 a three-byte form needs, so it
    // is refused and each byte is escaped alone.
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

void Escape(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

}  // namespace

std::string Printable(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && i < limit) {
        std::uint32_t code = 0;
        const std::size_t length = SequenceLength(text, i, code);
        if (length == 0) {
            Escape(out, static_cast<unsigned char>(text[i++]));
            continue;
        }
        // The limit counts input bytes, not output. With limit 4, "abc" and a two-byte character
        // stop at i = 3, giving "abc... (5 bytes)".
        if (i + length > limit) break;
        const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0);
        if (control) {
            // A C1 control is two bytes in UTF-8: both shown.
            for (std::size_t k = 0; k < length; ++k) Escape(out, static_cast<unsigned char>(text[i + k]));
        } else if (code == '\\' && i + 1 < text.size() && text[i + 1] == 'x') {
            // Only the backslash is consumed; the x follows in the next round. Literal \x41 comes
            // out as \\x41, distinct from an escaped byte, while \n typed as two characters stays
            // unchanged.
            out += "\\\\";
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
