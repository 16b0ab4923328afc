/*
 * Queues quads in call order until TakeQuads hands them over; text is rendered to a texture and
 * queued as one more quad.
 */
#include "engine/platform/sdl/gui_2d.h"

#include <utility>

namespace engine {

void Gui2D::DrawQuad(Rect rect, TexturePtr texture, Color color, Rect uv) {
    quads_.push_back({rect, std::move(texture), color, uv});
}

Vec2 Gui2D::DrawText(std::string_view text, Vec2 position, int size, Color color) {
    TexturePtr glyphs = text_.Render(text, size);
    // Without a texture nothing is queued, but the caller still gets the measured box.
    if (!glyphs) return text_.Measure(text, size);
    Vec2 box{static_cast<float>(glyphs->width()), static_cast<float>(glyphs->height())};
    DrawQuad({position.x, position.y, box.x, box.y}, std::move(glyphs), color);
    return box;
}

std::vector<GuiQuad> Gui2D::TakeQuads() {
    text_.EndFrame();
    return std::exchange(quads_, {});
}

}  // namespace engine
