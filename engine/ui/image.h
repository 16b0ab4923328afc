#pragma once
// A picture or a plain colour filling its rect; optionally filled from the left up to
// fillAmount (progress bars).
#include <string>

#include "engine/graphics/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Cloneable<Image, Graphic> {
public:
    SpritePtr sprite;             // null: a plain rectangle of `color`
    bool filled = false;          // draw only the left fillAmount of the rect (and of the picture)
    float fillAmount = 1;         // 0..1, used when filled
    bool preserveAspect = false;  // fit the sprite's shape inside the rect, centred

    void AppendQuads(const UiFrame& frame, GlyphSource& glyphs, std::vector<UiQuad>& out) const override;
};

}  // namespace engine
