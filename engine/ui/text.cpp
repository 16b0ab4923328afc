/*
 * Turns a label into screen quads: its string is parsed into runs, laid out in a box of screen
 * pixels, then emitted as outline copies first and letters and sprites after. The parse is kept
 * between calls, while the layout is done afresh on each one.
 */
#include "engine/ui/text.h"

#include <array>
#include <cmath>

#include "engine/ui/reference_space.h"

namespace engine {

namespace {
// A local static is built on first use, so labels and setup code may reach it in any order.
std::vector<SpritePtr>& DefaultSheet() {
    static std::vector<SpritePtr> sheet;
    return sheet;
}
}  // namespace

void Text::SetDefaultSpriteSheet(std::vector<SpritePtr> sheet) {
    DefaultSheet() = std::move(sheet);
}

const std::vector<SpritePtr>& Text::DefaultSpriteSheet() {
    return DefaultSheet();
}

const std::vector<TextRun>& Text::runs() const {
    // Comparing the whole string catches direct writes to the public `text`, which has no setter
    // that could mark the cache stale.
    if (!parsed_ || parsedText_ != text) {
        runs_ = ParseRichText(text);
        parsedText_ = text;
        parsed_ = true;
    }
    return runs_;
}

void Text::AppendQuads(const UiFrame& frame, GlyphSource& glyphs, std::vector<UiQuad>& out) const {
    // Glyphs are asked for at their size on the screen, so scaled text stays sharp.
    const int px = static_cast<int>(std::lround(fontSize * std::abs(frame.space.scale.y) * ReferenceScale()));
    if (px <= 0 || text.empty()) return;
    const Rect box = ReferenceRectToScreen(frame.world());
    const TextStyle style{px, alignment, verticalAlignment, wrap};
    const std::vector<SpritePtr>& sheet = sprites();
    const TextLayout layout = LayoutText(runs(), style, {box.width, box.height}, glyphs, sheet);
    if (layout.items.empty()) return;

    const TexturePtr& atlas = glyphs.Atlas();  // after the layout: finding glyphs may grow it
    const Color glyphColor = drawColor();
    const Color spriteColor = Multiply({1, 1, 1, color.a}, stateColor());
    // Whole pixels keep glyph bitmaps crisp.
    auto placed = [&](const PlacedGlyph& item) {
        const float x = std::round(box.x + item.rect.x);
        // Layout measures y down from the box's top while the screen's y runs up, hence the
        // subtraction. With yMax 500, an item at y 12.3 and 20 high gets its top at 488 and its
        // bottom at 468.
        const float top = std::round(box.yMax() - item.rect.y);
        return Rect{x, top - item.rect.height, item.rect.width, item.rect.height};
    };
    const float edge = outlineWidth * std::abs(frame.space.scale.y) * ReferenceScale();
    if (edge > 0 && outlineColor.a > 0) {
        // Eight copies round each letter, all drawn before any letter so no edge covers a
        // neighbour's face.
        const Color edgeColor{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * glyphColor.a};
        // The factor is about one over the square root of two, which keeps diagonal copies roughly
        // as far out as straight ones: an edge of 3 gives e = 3 and d = 2.
        const float d = std::round(edge * 0.7071f), e = std::round(edge);
        const std::array<Vec2, 8> offsets{
            {{e, 0}, {-e, 0}, {0, e}, {0, -e}, {d, d}, {d, -d}, {-d, d}, {-d, -d}}};
        for (const PlacedGlyph& item : layout.items) {
            if (item.sprite >= 0) continue;
            const Rect at = placed(item);
            for (const Vec2 o : offsets)
                Emit(out, {{at.x + o.x, at.y + o.y, at.width, at.height}, atlas, item.uv, edgeColor});
        }
    }
    for (const PlacedGlyph& item : layout.items) {
        const Rect screen = placed(item);
        if (item.sprite < 0) {
            Emit(out, {screen, atlas, item.uv, glyphColor});
        } else if (item.sprite < static_cast<int>(sheet.size()) && sheet[item.sprite]) {
            const Sprite& s = *sheet[item.sprite];
            Emit(out, {screen, s.texture, s.UvRect(), spriteColor});
        }
    }
}

}  // namespace engine
