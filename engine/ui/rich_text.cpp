/*
 * Splits text in one pass from left to right, gathering plain bytes until a well-formed tag closes
 * the run. A '<' that starts no such tag is copied as text and the scan goes on at the next byte,
 * so "<sprite=<sprite=3>" gives the text "<sprite=" and sprite 3.
 */
#include "engine/ui/rich_text.h"

namespace engine {

namespace {

constexpr std::string_view kOpen = "<sprite=";
constexpr std::size_t kMaxDigits = 6;

// The index of a well-formed tag at `at`, setting `end` past it; -1 when there is none.
int SpriteTag(std::string_view text, std::size_t at, std::size_t& end) {
    if (text.substr(at, kOpen.size()) != kOpen) return -1;
    std::size_t i = at + kOpen.size();
    int index = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        // A seventh digit rejects the tag, so index stays at most 999999 and cannot overflow.
        if (digits == kMaxDigits) return -1;
        index = index * 10 + (text[i] - '0');
    }
    if (digits == 0 || i >= text.size() || text[i] != '>') return -1;
    end = i + 1;
    return index;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) runs.push_back({std::move(pending), -1});
        // A moved-from string has an unspecified value, so it is emptied before reuse.
        pending.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = 0;
        if (text[i] == '<') {
            if (int index = SpriteTag(text, i, end); index >= 0) {
                flush();
                runs.push_back({{}, index});
                i = end;
                continue;
            }
        }
        pending.push_back(text[i++]);
    }
    flush();
    return runs;
}

}  // namespace engine
