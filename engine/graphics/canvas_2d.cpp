#include "engine/graphics/canvas_2d.h"

#include <unordered_map>

namespace engine {

namespace {

// Keyed by engine so that tests running several engines in one process do not share a canvas.
std::unordered_map<const Engine*, Canvas2D*>& Canvases() {
    static std::unordered_map<const Engine*, Canvas2D*> canvases;
    return canvases;
}

}  // namespace

void Canvas2D::DrawTextCentred(std::string_view text, Rect box, int sizePixels, Color color) {
    const Vec2 size = MeasureText(text, sizePixels);
    const Vec2 corner{box.x + (box.width - size.x) * 0.5f, box.y + (box.height - size.y) * 0.5f};
    DrawText(text, corner, sizePixels, color);
}

Canvas2D* Canvas2D::Of(const Engine& engine) {
    auto it = Canvases().find(&engine);
    return it == Canvases().end() ? nullptr : it->second;
}

void Canvas2D::Attach(const Engine& engine, Canvas2D& canvas) {
    Canvases()[&engine] = &canvas;
}

void Canvas2D::Detach(const Engine& engine) {
    Canvases().erase(&engine);
}

}  // namespace engine
