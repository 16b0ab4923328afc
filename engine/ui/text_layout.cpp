/*
 * Places text in two passes. Pieces flattens the runs into glyphs, sprites, blanks and line breaks
 * with their advances; LayoutText then moves a pen over them word by word, opening lines and
 * noting the line of each placed item. Alignment comes last, since a line's width is known only
 * after its last word. Positions are pixels from the box's top left, y down.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

enum class Kind { Glyph, Sprite, Space, Newline };

struct Piece {
    Kind kind;
    float advance = 0;
    Glyph glyph{};    // Kind::Glyph; a copy, as the source may move its glyphs when it grows
    int sprite = -1;  // Kind::Sprite
};

float Aspect(std::span<const SpritePtr> sprites, int index) {
    // A missing sprite counts as square, so its tag still takes up one line height of width.
    if (index < 0 || index >= static_cast<int>(sprites.size()) || !sprites[index]) return 1;
    const Rect& r = sprites[index]->rect;
    return r.height > 0 ? r.width / r.height : 1;
}

std::vector<Piece> Pieces(std::span<const TextRun> runs, int px, float lineHeight, GlyphSource& glyphs,
                          std::span<const SpritePtr> sprites) {
    std::vector<Piece> out;
    for (const TextRun& run : runs) {
        if (run.sprite >= 0) {
            // Sprites are as high as the line: a 32 x 16 one in a line of 40 advances by 80.
            out.push_back({Kind::Sprite, lineHeight * Aspect(sprites, run.sprite), {}, run.sprite});
            continue;
        }
        for (char32_t cp : DecodeUtf8(run.text)) {
            if (cp == U'\n') {
                out.push_back({Kind::Newline});
            } else if (cp == U'\r') {
                // Dropped, so "\r\n" makes one line break.
                continue;
            } else {
                const bool blank = cp == U' ' || cp == U'\t';
                // A tab is measured as a single space.
                const Glyph g = glyphs.Find(blank ? U' ' : cp, px);
                out.push_back({blank ? Kind::Space : Kind::Glyph, g.advance, g});
            }
        }
    }
    return out;
}

float AlignFactor(HorizontalAlignment a) {
    return a == HorizontalAlignment::Left ? 0.f : a == HorizontalAlignment::Center ? 0.5f : 1.f;
}

float AlignFactor(VerticalAlignment a) {
    return a == VerticalAlignment::Top ? 0.f : a == VerticalAlignment::Middle ? 0.5f : 1.f;
}

}  // namespace

TextLayout LayoutText(std::span<const TextRun> runs, const TextStyle& style, Vec2 box, GlyphSource& glyphs,
                      std::span<const SpritePtr> sprites) {
    TextLayout layout;
    if (runs.empty() || style.pixelSize <= 0) return layout;
    const int px = style.pixelSize;
    const float lineHeight = glyphs.LineHeight(px);
    const float ascent = glyphs.Ascent(px);
    const std::vector<Piece> pieces = Pieces(runs, px, lineHeight, glyphs, sprites);

    std::vector<int> itemLine;      // the line of each placed item
    std::vector<float> lineWidths;  // without trailing blanks
    float pen = 0;
    bool lineHasWord = false;
    auto newLine = [&] {
        // The entry is added when the line opens, so size() - 1 is the current line. The call
        // before the loop ensures one line exists, which max_element below relies on.
        lineWidths.push_back(0);
        pen = 0;
        lineHasWord = false;
    };
    newLine();
    for (std::size_t i = 0; i < pieces.size();) {
        const Piece& p = pieces[i];
        if (p.kind == Kind::Newline) {
            newLine();
            ++i;
            continue;
        }
        if (p.kind == Kind::Space) {
            // Only the pen moves; the line's width is updated by the next word, so trailing blanks
            // do not shift the alignment.
            pen += p.advance;
            ++i;
            continue;
        }
        // A word: everything up to the next blank or line break.
        std::size_t end = i;
        float wordWidth = 0;
        // Run borders do not end a word, so a sprite wraps together with the text it touches.
        for (; end < pieces.size() && (pieces[end].kind == Kind::Glyph || pieces[end].kind == Kind::Sprite);
             ++end)
            wordWidth += pieces[end].advance;
        // In a box 100 wide, a word of 40 at pen 70 moves to a new line. A word wider than the box
        // stays whole, and lineHasWord prevents an empty line before it. The small margin absorbs
        // float rounding.
        if (style.wrap && lineHasWord && pen + wordWidth > box.x + 1e-3f) newLine();
        const float top = static_cast<float>(lineWidths.size() - 1) * lineHeight;
        for (; i < end; ++i) {
            const Piece& w = pieces[i];
            if (w.kind == Kind::Sprite) {
                layout.items.push_back({{pen, top, w.advance, lineHeight}, {}, w.sprite});
                itemLine.push_back(static_cast<int>(lineWidths.size() - 1));
            } else if (w.glyph.size.x > 0 && w.glyph.size.y > 0) {
                const Glyph& g = w.glyph;
                // top + ascent is the baseline and the bearing reaches up from it: ascent 30 and
                // bearing 20 put the glyph 10 below the line's top.
                layout.items.push_back(
                    {{pen + g.bearing.x, top + ascent - g.bearing.y, g.size.x, g.size.y}, g.uv, -1});
                itemLine.push_back(static_cast<int>(lineWidths.size() - 1));
            }
            pen += w.advance;
        }
        lineWidths.back() = pen;
        lineHasWord = true;
    }

    layout.lineCount = static_cast<int>(lineWidths.size());
    layout.width = *std::max_element(lineWidths.begin(), lineWidths.end());
    layout.height = static_cast<float>(layout.lineCount) * lineHeight;
    // Negative when the text is higher than the box: Middle then overflows at both ends, Bottom at
    // the top.
    const float dy = (box.y - layout.height) * AlignFactor(style.verticalAlignment);
    const float fx = AlignFactor(style.alignment);
    for (std::size_t k = 0; k < layout.items.size(); ++k) {
        // Each line shifts by its own free space: a line of 60 in a box of 100 moves 20 when
        // centred.
        layout.items[k].rect.x += (box.x - lineWidths[itemLine[k]]) * fx;
        layout.items[k].rect.y += dy;
    }
    return layout;
}

}  // namespace engine
