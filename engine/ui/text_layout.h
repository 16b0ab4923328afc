#pragma once
// Lays out runs of text and inline sprites in a box, with metrics from a GlyphSource. Pixels
// here are the glyph source's (screen pixels at `pixelSize`), measured from the box's top left
// corner, y down. Lines break at "\n" and, with wrap, between words that would pass the box's
// width (a word wider than the box keeps a line of its own). Each inline sprite is as tall as
// the line, as wide as its aspect gives, and sits in line with the glyphs.
#include <span>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/math/rect.h"
#include "engine/ui/glyph_source.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextStyle {
    int pixelSize = 32;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = false;
};

// One placed glyph bitmap or sprite; blanks place nothing.
struct PlacedGlyph {
    Rect rect{};      // box pixels, origin top left, y down
    Rect uv{};        // the glyph in the atlas; unused for sprites
    int sprite = -1;  // sprite sheet index, -1: a glyph
};

struct TextLayout {
    std::vector<PlacedGlyph> items;  // in reading order
    int lineCount = 0;
    float width = 0;   // of the widest line
    float height = 0;  // lineCount line heights
};

// `sprites` gives the inline sprites' aspects; an index it lacks is laid out square (and the
// drawing shows nothing there).
TextLayout LayoutText(std::span<const TextRun> runs, const TextStyle& style, Vec2 box, GlyphSource& glyphs,
                      std::span<const SpritePtr> sprites);

}  // namespace engine
