/*
 * Builds one quad in reference pixels: the rect is fitted to the sprite's shape, then cut to the
 * fill, then converted to the screen.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/reference_space.h"

namespace engine {

void Image::AppendQuads(const UiFrame& frame, GlyphSource&, std::vector<UiQuad>& out) const {
    Rect r = frame.world();
    Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
    // A 100 x 50 sprite in a 300 x 300 rect has aspect 2: height becomes 150 and y moves by 75.
    // Both heights are divisors, so zero skips the fit.
    if (preserveAspect && sprite && sprite->rect.height > 0 && r.height > 0) {
        const float aspect = sprite->rect.width / sprite->rect.height;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) / 2;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) / 2;
            r.height = h;
        }
    }
    if (filled) {
        const float f = std::clamp(fillAmount, 0.f, 1.f);
        r.width *= f;
        // Cut by the same factor as the rect, so the picture is cropped and not squeezed.
        uv.width *= f;
    }
    Emit(out, {ReferenceRectToScreen(r), sprite ? sprite->texture : nullptr, uv, drawColor()});
}

}  // namespace engine
