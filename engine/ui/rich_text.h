#pragma once
// Interface text may carry inline pictures as <sprite=N> tags (N: a decimal index into the
// text's sprite sheet). Parsing splits a text into runs of plain text and sprites; anything
// that is not a well-formed tag ("<sprite=>", "<sprite=x>", an unclosed "<sprite=3", other
// tags) stays as text.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;  // UTF-8; empty for a sprite
    int sprite = -1;   // index into the sprite sheet; -1 for text
    bool operator==(const TextRun&) const = default;
};

// Adjacent text is merged into one run; an empty text gives no runs.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace engine
