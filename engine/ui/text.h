#pragma once
// A text label: UTF-8 with inline <sprite=N> tags (see rich_text.h), a size in reference
// pixels, alignment in its rect and optional word wrap. The sprites come from the text's own
// sheet or, when that is empty, from the process-wide default sheet (the coin icon is 0).
// Inline sprites are drawn in their own colours with the text's alpha.
#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Text : public Cloneable<Text, Graphic> {
public:
    Text() = default;
    explicit Text(std::string s) : text(std::move(s)) {}

    std::string text;
    float fontSize = 36;  // reference pixels
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = false;
    std::vector<SpritePtr> spriteSheet;  // empty: the default sheet
    // An edge drawn round every letter (not the sprites), so the text reads over any
    // background; none while the width is 0. Its alpha is multiplied by the text's.
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;  // reference pixels

    static void SetDefaultSpriteSheet(std::vector<SpritePtr> sheet);
    static const std::vector<SpritePtr>& DefaultSpriteSheet();
    const std::vector<SpritePtr>& sprites() const {
        return spriteSheet.empty() ? DefaultSpriteSheet() : spriteSheet;
    }

    // The parsed text (parsed again only when `text` changed).
    const std::vector<TextRun>& runs() const;

    void AppendQuads(const UiFrame& frame, GlyphSource& glyphs, std::vector<UiQuad>& out) const override;

private:
    mutable std::string parsedText_;
    mutable std::vector<TextRun> runs_;
    mutable bool parsed_ = false;
};

}  // namespace engine
